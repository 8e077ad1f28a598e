/*
 * Captures the whole form, scales the inside of the game view into a new surface, and uses that
 * one surface both as the control's picture and as the saved bitmap. The folder is made and a free
 * name sought before saving, and a message box tells the outcome. Failures to save give an empty
 * path, as does a missing `GameScreen` or form, which shows no message.
 */
#include "mainwindow/screenshot.h"

#include <memory>
#include <system_error>

#include "platform/core/random.h"
#include "platform/draw2d/picture.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "world/attribute_panel.h"

namespace kz {
namespace {

// The copied area: 721 by 448 pixels from the view's first pixel, stretched to 720 by 448.
constexpr int32_t kCopyWidth = 721, kCopyHeight = 448;
constexpr int32_t kShotWidth = 720, kShotHeight = 448;
constexpr int kNameTries = 200;

}  // namespace

std::string ScreenshotName(const LocalDateTime& t, double random) {
    // Without leading zeros different dates can give the same digits: 11 January and 1 November
    // 2024 both begin "2024111". A random number of 0.5 adds 49, from 49.5.
    return StrInt(t.year) + StrInt(t.month) + StrInt(t.day) + StrInt(t.hour) + StrInt(t.minute) +
           StrInt(t.second) + StrInt(Int(random * 99)) + ".bmp";
}

std::filesystem::path TakeScreenshot() {
    Control* screen = MainControl("GameScreen");
    if (!screen || !screen->form()) return {};
    screen->Picture = nullptr;
    const Surface window = CaptureForm(*screen->form());
    const Rect view = screen->FormRect();
    auto shot = std::make_shared<Surface>(kShotWidth, kShotHeight);
    // The source starts inside the control's border; only the width is scaled, from 721 to 720.
    StretchBlit(*shot, shot->bounds(), window,
                Rect{view.x + screen->BorderWidth(), view.y + screen->BorderWidth(), kCopyWidth,
                     kCopyHeight});
    screen->Picture = shot;

    // With an error code these file calls do not throw; a folder that could not be made shows up
    // later as a failed save.
    std::error_code ec;
    if (!FileExists(ProgramPath("Pic")) && !std::filesystem::is_directory(ProgramPath("Pic"), ec)) {
        std::filesystem::create_directories(ProgramPath("Pic"), ec);
        ClearPathCache();
    }
    const LocalDateTime now = Now();
    std::string name;
    std::filesystem::path file;
    // The time is fixed, so only the random part differs between tries. After 200 taken names the
    // last one is still in `file`, which is why its existence is tested again before saving.
    for (int i = 0; i < kNameTries; ++i) {
        name = ScreenshotName(now, Rnd());
        file = WorkingPath("pic\\" + name);
        if (!std::filesystem::exists(file, ec)) break;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (file.empty() || std::filesystem::exists(file, ec) || !SaveBmp(*shot, file, &error)) {
        // `error` stays empty when the name was taken, and the message then shows the name
        // instead.
        MsgBox("截图文件不能保存：" + (error.empty() ? name : error), MsgBoxButtons::Ok);
        return {};
    }
    ClearPathCache();
    MsgBox("截图文件名：" + name + "\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！",
           MsgBoxButtons::Ok);
    return file;
}

}  // namespace kz
