// Form1 of the launcher: its layout in twips, its colours and its events.
#include "launcher/launcher_form.h"

#include <memory>

#include "launcher/game_start.h"
#include "launcher/mode_file.h"
#include "platform/draw2d/font.h"
#include "platform/shell/help_page.h"
#include "platform/ui/text_fit.h"

namespace kz {
namespace {

// The face of the option buttons and of the two visible buttons.
constexpr Color kFaceColor = Rgb(218, 142, 67);

// The window's client area, in pixels. The hidden button C lies below it.
constexpr int32_t kClientWidth = 302;
constexpr int32_t kClientHeight = 311;

constexpr const char* kKelmText =
    "\u3000\u3000这个模式提供较好的画面效果，但它需要你有一块较好的3D显卡。在某些显卡上运行可能"
    "有问题，如果您使用这个模式有问题请选择SORVO模式。";
constexpr const char* kSorvoText =
    "\u3000\u3000这个模式提供较高的兼容性，它可以在绝大多数的机器上运行，但画面效果稍差，它需要"
    "一块较好的CPU。";

// The window's own background: warm paper under a banner with the program's name.
std::shared_ptr<Surface> BackgroundPicture() {
    auto picture = std::make_shared<Surface>(kClientWidth, kClientHeight);
    for (int32_t y = 0; y < kClientHeight; ++y) {
        int32_t shade = y * 40 / kClientHeight;
        FillRect(*picture, {0, y, kClientWidth, 1}, Rgb(250 - shade / 2, 238 - shade, 214 - shade));
    }
    for (int32_t y = 0; y < 84; ++y) {
        int32_t shade = y * 60 / 84;
        FillRect(*picture, {0, y, kClientWidth, 1},
                 Rgb(120 + shade, 58 + shade / 2, 22 + shade / 3));
    }
    FillRect(*picture, {0, 84, kClientWidth, 3}, kFaceColor);
    DrawRectOutline(*picture, {4, 92, kClientWidth - 8, kClientHeight - 96}, Rgb(201, 165, 122));
    const TextStyle title{22.0, true};
    const char* name = "KZVelden";
    int32_t x = (kClientWidth - TextWidth(name, title)) / 2;
    DrawText(*picture, x + 2, 24, name, Rgb(60, 26, 8), title);
    DrawText(*picture, x, 22, name, Rgb(255, 236, 200), title);
    return picture;
}

Control& AddOption(Form& form, const char* name, int32_t top, const char* caption) {
    Control& option =
        form.Add(ControlType::OptionButton, name, Twips(735, top, 3015, 180), caption);
    option.BackColor = kFaceColor;
    option.ForeColor = Rgb(255, 255, 255);
    option.FontSize = 10.5;
    option.FontBold = true;
    // Its place was made for a face whose line is 12 pixels high; ours needs more, so the
    // button grows about its middle and the caption stays whole.
    FitHeightToFont(option);
    return option;
}

void AddDescription(Form& form, int32_t index, int32_t top, int32_t height, const char* text) {
    Control& label =
        form.Add(ControlType::Label, "Label1", Twips(720, top, 3135, height), text, index);
    label.Transparent = true;
    label.WordWrap = true;
    // The descriptions were laid out for a 9-point face whose lines stand 12 pixels apart;
    // ours needs 15 at that size, so they take the size whose lines fit their boxes.
    label.FontSize = 7.5;
}

Control& AddButton(Form& form, const char* name, int32_t left, const char* caption) {
    Control& button =
        form.Add(ControlType::CommandButton, name, Twips(left, 4080, 1335, 420), caption);
    button.BackColor = kFaceColor;
    return button;
}

}  // namespace

Form& BuildLauncherForm(const LauncherFolders& folders) {
    Form& form = CreateForm("Form1", "KZVelden", kClientWidth, kClientHeight);
    form.SetPicture(BackgroundPicture());

    Control& o1 = AddOption(form, "O1", 1560, "KELM模式");
    Control& o2 = AddOption(form, "O2", 2760, "SORVO模式");
    o1.SetValue(1);
    AddDescription(form, 2, 1920, 735, kKelmText);
    AddDescription(form, 3, 3120, 615, kSorvoText);
    Control& help = AddButton(form, "Command2", 1695, "游戏帮助");
    Control& start = AddButton(form, "Command1", 3015, "开始游戏");
    // Takes the focus away from the others, so no focus mark shows on them.
    Control& c = form.Add(ControlType::CommandButton, "C", Twips(60, 4950, 255, 255), "Command3");

    o1.Click = [&c] { c.SetFocus(); };
    o2.Click = [&c] { c.SetFocus(); };
    form.Load = [&form, &o1, &o2, folders] {
        form.Show();
        (ModeAtLoad(folders.working) == LaunchMode::Kelm ? o1 : o2).SetValue(1);
    };
    help.Click = [&c, folders] {
        ShowHelpPage(folders.program);
        c.SetFocus();
    };
    start.Click = [&form, &o1, folders] {
        LaunchMode mode = o1.Value() != 0 ? LaunchMode::Kelm : LaunchMode::Sorvo;
        if (StartGame(folders.working, mode) == LaunchResult::EndNow) form.Close();
    };
    return form;
}

}  // namespace kz
