#include "headless_game.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "display/display.h"
#include "mainwindow/game_program.h"
#include "mainwindow/main_window.h"
#include "platform/core/random.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "world/game_loop.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz::test {

HeadlessBuild SorvoBuild() {
    return HeadlessBuild{"KZVelden SORVO模式", SorvoDisplay(), InstallSorvoDisplay, ReleaseDisplay};
}

namespace {

// The sample folder with a build's own pictures, written once in the process and copied for
// each game: the writers flush every file to the disk, which a copy needs not.
const std::filesystem::path& SampleFolderOf(bool (*write_pictures)(const std::filesystem::path&)) {
    static std::map<bool (*)(const std::filesystem::path&), std::unique_ptr<TestFolder>> written;
    std::unique_ptr<TestFolder>& folder = written[write_pictures];
    if (!folder) {
        auto made = std::make_unique<TestFolder>("kz-sample");
        const std::filesystem::path& root = made->path();
        if (!WriteSampleFolder(root) || (write_pictures && !write_pictures(root))) {
            throw std::runtime_error("the sample folder could not be written");
        }
        folder = std::move(made);
    }
    return folder->path();
}

}  // namespace

HeadlessGame::HeadlessGame(uint32_t seed, HeadlessBuild build)
    : build_(std::move(build)), random_(seed) {
    std::filesystem::copy(SampleFolderOf(build_.write_pictures), folder_.path(),
                          std::filesystem::copy_options::recursive);
    SetRandomSource([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); });
    SetProcessEnd([](ExitStatus) { throw GameEnded{}; });
    SetMessageBoxHook([this](const MsgBoxRequest& r) {
        boxes_.push_back(r.text);
        return kMsgOk;
    });
    Start();
}

void HeadlessGame::Start() {
    ResetWorldState();
    ResetEvents();
    hooks() = Hooks{};
    InstallWindowHooks();
    InstallGameHooks();
    build_.install();
    // The full-view screens wait for Enter, which the player presses when asked to.
    hooks().KeyDown = [key_down = hooks().KeyDown, this](int vk) {
        return (answer_screens_ && vk == kVkReturn) || key_down(vk);
    };
    // The back end as the game program has it (its loaders and runners installed above);
    // the splash and the intro wait for a key that nobody presses here, so they are left out.
    DisplayBackEnd display = build_.display;
    display.ShowSplash = {};
    display.ShowIntroPicture = {};
    Program = GameProgram{build_.caption, "", display};
    window_ = &BuildMainWindow();
    window_->LoadForm();
}

void HeadlessGame::Restart() {
    build_.release();
    ResetMainWindow();
    DestroyAllForms();
    answer_screens_ = false;
    Start();
}

HeadlessGame::~HeadlessGame() {
    SetMessageBoxHook({});
    build_.release();
    ResetMainWindow();
    DestroyAllForms();
    SetProcessEnd({});
    SetRandomSource({});
    hooks() = Hooks{};
    ResetWorldState();
}

void HeadlessGame::CreateHero(const std::string& name, const std::string& zhiye) {
    Get("ID").SetText(name);
    Get("Cb").Text = zhiye;
    ClickControl(Get("Command1"));
}

void HeadlessGame::Continue(const std::string& name, int32_t level) {
    Control& list = Get("IdList");
    for (int32_t i = 0; i < list.ListCount(); ++i) {
        if (list.List[static_cast<size_t>(i)].rfind(name, 0) == 0) list.SetListIndex(i);
    }
    ClickControl(Get("Command2"));
    static const char* const kPictures[] = {"I_Nm", "I_Hd", "I_vHd"};
    Control& picture = Get(kPictures[level - 1]);
    // The main loop would start inside the release and never return; here it returns at
    // once and the frames are run by Frame().
    Running = 0;
    const Rect r = picture.FormRect();
    MouseDown(1, r.x + 5, r.y + 5);
    MouseUp(1, r.x + 5, r.y + 5);
}

void HeadlessGame::Frame() {
    clock_.Advance(kFrameMs);
    DoEvents();
    if (GamePause == 0) RunFrame();
}

void HeadlessGame::Play(uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += kFrameMs) Frame();
}

void HeadlessGame::MouseMove(int32_t x, int32_t y) {
    InputMouseMove(*window_, 0, x, y);
}

void HeadlessGame::MouseDown(int32_t button, int32_t x, int32_t y) {
    InputMouseMove(*window_, 0, x, y);
    InputMouseDown(*window_, button, 0, x, y);
}

void HeadlessGame::MouseUp(int32_t button, int32_t x, int32_t y) {
    InputMouseUp(*window_, button, 0, x, y);
}

void HeadlessGame::Click(int32_t x, int32_t y, int32_t button) {
    MouseDown(button, x, y);
    MouseUp(button, x, y);
}

void HeadlessGame::ClickControl(Control& control, int32_t button) {
    const Rect r = control.FormRect();
    Click(r.x + r.w / 2, r.y + r.h / 2, button);
}

void HeadlessGame::Key(int32_t key_code) {
    PressKey(*window_, key_code);
}

}  // namespace kz::test
