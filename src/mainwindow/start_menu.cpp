#include "mainwindow/start_menu.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "mainwindow/game_entry.h"
#include "mainwindow/hero_roster.h"
#include "mainwindow/main_window.h"
#include "mainwindow/stored_pictures.h"
#include "mainwindow/trade_setup.h"
#include "platform/shell/shell.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/text_fit.h"
#include "world/hero_list.h"
#include "world/hooks.h"
#include "world/save_file.h"

namespace kz {
namespace {

constexpr Color kButtonFace = Rgb(214, 142, 66);
constexpr int32_t kHelpTextMargin = 80;   // twips between the help box and its text
constexpr double kHelpTextPoints = 10.5;  // the description's size where it is whole
constexpr double kSmallestHelpTextPoints = 8.0;

InstanceLock g_instance;  // held for the life of the process once the start-up took it

struct ButtonPlace {
    const char* name;
    const char* caption;
    int32_t left, top, width, height;
};
constexpr ButtonPlace kMenuButtons[] = {
    {"Command1", "登记", 4200, 3000, 1095, 300},
    {"Command2", "故事继续", 480, 3510, 1240, 400},
    {"Command3", "自费武功", 1710, 3510, 1240, 400},
    {"Command4", "江湖买卖", 2940, 3510, 1240, 400},
    {"Command16", "暂隐江湖", 4170, 3510, 1300, 400},
};

// Runs on every mouse move over several controls, so it writes Visible only when the box is
// actually showing.
void HideHelp() {
    Form* form = MainWindow();
    if (!form) return;
    if (Control* help = form->Find("Phelp"); help && help->Visible) help->Visible = false;
}

Control::MouseHandler HideHelpOnMouse() {
    return [](int32_t, int32_t, int32_t, int32_t) { HideHelp(); };
}

}  // namespace

void PlayMenuSound() {
    CallHook(hooks().PlayWav, std::string("按键1"));
}

// Parents are added before their children, and the buttons are looked up by name for wiring only
// after the loop has created them.
void CreateStartMenu(Form& form) {
    Control& menu = form.Add(ControlType::PictureBox, "MainMeun", Rect{160, 40, 400, 290});
    menu.AutoSize = true;
    menu.SetPicture(MenuBackgroundPicture());
    menu.Visible = false;

    Control& list = menu.Add(ControlType::ListBox, "IdList", Twips(600, 1440, 4785, 1500));
    list.Visible = false;
    list.BorderStyle = 1;
    list.BackColor = Rgb(250, 246, 232);
    // A click that leaves no row selected stays silent.
    list.Click = [] {
        if (Form* f = MainWindow(); f && !f->Get("IdList").SelectedText().empty()) PlayMenuSound();
    };
    list.MouseDown = HideHelpOnMouse();
    list.MouseMove = HideHelpOnMouse();

    Control& id = menu.Add(ControlType::TextBox, "ID", Twips(1680, 3000, 975, 270));
    // Matches StartTrade, which takes the first four characters of a list entry as the trader's
    // name.
    id.MaxLength = 4;
    id.BorderStyle = 1;
    id.BackColor = Rgb(255, 255, 255);
    id.MouseMove = HideHelpOnMouse();

    Control& cb = menu.Add(ControlType::ComboBox, "Cb", Twips(3360, 3000, 720, 300));
    for (std::string_view p : kProfessions) cb.AddItem(std::string(p));
    // This prompt is not a profession, so ProfessionHelpText gives "" for it and no help box opens
    // until a real choice is made.
    cb.Text = "选择";
    cb.BackColor = Rgb(255, 255, 255);
    cb.Click = ShowProfessionHelp;

    for (const ButtonPlace& b : kMenuButtons) {
        Control& button = menu.Add(ControlType::CommandButton, b.name,
                                   Twips(b.left, b.top, b.width, b.height), b.caption);
        button.BackColor = kButtonFace;
    }
    form.Get("Command1").Click = CreateHeroClick;
    form.Get("Command1").MouseMove = HideHelpOnMouse();
    form.Get("Command2").Click = LoadSelectedHero;
    form.Get("Command3").Click = DeleteHeroClick;
    form.Get("Command4").Click = OpenTradeBox;
    // Closes the window instead of ending the program directly, so the unload still asks its quit
    // question.
    form.Get("Command16").Click = [] {
        if (Form* f = MainWindow()) f->Close();
    };

    Control& help = menu.Add(ControlType::PictureBox, "Phelp", Twips(1240, 1440, 3480, 1530));
    help.AutoSize = true;
    help.SetPicture(HelpBoxPicture());
    help.Visible = false;
    // Measured after SetPicture, because the box takes its size from the picture and the label
    // must follow that size.
    const Rect inside =
        Twips(100, 100, help.WidthTwips() - kHelpTextMargin, help.HeightTwips() - kHelpTextMargin);
    Control& text = help.Add(ControlType::Label, "HelpText", inside);
    text.Transparent = true;
    text.WordWrap = true;
    text.ForeColor = Rgb(0, 0, 0);
    text.FontSize = kHelpTextPoints;
    text.MouseMove = HideHelpOnMouse();
    // The box's size is its picture's, made for a face whose lines stand closer than ours:
    // the descriptions share the largest size at which the longest one is whole.
    for (std::string_view zhiye : kProfessions) {
        // FontSize is not reset between rounds, so a reduction one description needs carries over
        // to the next.
        text.Caption = ProfessionHelpText(zhiye);
        FitCaptionFont(text, kSmallestHelpTextPoints);
    }
    // The caption was there only for measuring; ShowProfessionHelp sets the real one.
    text.Caption.clear();
    // Keeps the label in step with the box when its size changes; the font size is not fitted
    // again here.
    help.Resize = [] {
        Form* f = MainWindow();
        if (!f) return;
        Control& box = f->Get("Phelp");
        Control& label = f->Get("HelpText");
        label.MoveTwips(label.LeftTwips(), label.TopTwips(), box.WidthTwips() - kHelpTextMargin,
                        box.HeightTwips() - kHelpTextMargin);
    };

    CreateTradeBox(menu);
}

void StartUp(Form& form) {
    if (!Program.instance_name.empty() && !g_instance.held() &&
        !g_instance.Acquire(Program.instance_name)) {
        RefuseSecondStart(g_instance);
        CallHook(hooks().CloseDisplay, ExitStatus::Refused);
        return;
    }
    form.Show();
    DoEvents();
    CallHook(Program.display.OpenDisplay, form);
    CallHook(Program.display.ShowSplash);
    CallHook(Program.display.LoadStartResources);
    RemoveStaleSaveCopies();
    ListSaves();
    if (Control* list = form.Find("IdList")) list->Visible = true;
}

void RefuseSecondStart(const InstanceLock& lock) {
    std::string holder =
        lock.holder() > 0 ? "process " + std::to_string(lock.holder()) : "a process";
    std::fprintf(stderr, "%s: the game is already running (%s holds %s); this start ends\n",
                 program_invocation_short_name, holder.c_str(), lock.path().c_str());
    MsgBox(kAlreadyRunning, MsgBoxButtons::Ok);
}

bool ConfirmQuit() {
    if (MsgBox("确实要退出游戏吗？", MsgBoxButtons::OkCancel) != kMsgOk) return false;
    CallHook(hooks().CloseDisplay, ExitStatus::Quit);
    return true;
}

// Matches the exact strings of kProfessions. A profession added there without a branch here gets
// "", which ShowProfessionHelp takes to mean that there is nothing to show.
std::string ProfessionHelpText(std::string_view zhiye) {
    if (zhiye == "战士") {
        return "　　战士起初拥有较强的攻击力和较多的体力，他有较强的物理防御能力。同时他能携带较"
               "多的道具，他能够学习到提高近战效率的技能，比较适合初学者使用。";
    }
    if (zhiye == "道士") {
        return "　　道士的能力界于战士和法师之间，通过技能的学习他能加速自身的恢复速度，加强自己"
               "的防御能力，并且还能学习到自动攻击和广域攻击技能，他将是一个多面手角色。";
    }
    if (zhiye == "法师") {
        return "　　法师起初拥有较强的魔法攻击力和较多的魔法值，他还有较强的魔法防御能力。他能够"
               "学习到远程攻击法术，但他不能携带太多道具。较少的体力使他很容易死亡，适合高级玩家"
               "使用。";
    }
    return "";
}

void ShowProfessionHelp() {
    Form* form = MainWindow();
    if (!form) return;
    const std::string text = ProfessionHelpText(form->Get("Cb").Text);
    // Returns before touching the box, so one that is already open keeps its text.
    if (text.empty()) return;
    // The text is set before the box is shown, so the previous profession's description never
    // appears.
    form->Get("HelpText").Caption = text;
    form->Get("Phelp").Visible = true;
}

}  // namespace kz
