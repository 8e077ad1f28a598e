// Starting the chosen game and opening the help page.
#include "launcher/game_start.h"

#include "platform/files/paths.h"
#include "platform/shell/shell.h"
#include "platform/ui/msgbox.h"

namespace kz {

const char* GameProgramName(LaunchMode mode) {
    return mode == LaunchMode::Kelm ? "KELM.DLL" : "SORVO.DLL";
}

LaunchResult StartGame(const std::filesystem::path& working_folder, LaunchMode mode) {
    if (!WriteModeFile(working_folder, mode)) return LaunchResult::StayOpen;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(working_folder, ec);
    if (ec) return LaunchResult::StayOpen;
    std::filesystem::path program = ResolvePath(folder, GameProgramName(mode));
    if (program.empty() || !StartProgram(program, folder)) return LaunchResult::StayOpen;
    return LaunchResult::EndNow;
}

bool OpenHelpPage(const std::filesystem::path& program_folder) {
    std::filesystem::path page = ResolvePath(program_folder, "Help/help.htm");
    if (page.empty() || !FileExists(page)) return false;
    return OpenDocument(page);
}

void ShowHelpPage(const std::filesystem::path& program_folder) {
    if (OpenHelpPage(program_folder)) return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(program_folder, ec);
    std::filesystem::path page = ResolvePath(folder, "Help/help.htm");
    if (page.empty() || !FileExists(page)) {
        MsgBox("找不到帮助页：" + (folder / "Help" / "help.htm").string());
        return;
    }
    MsgBox("没有能打开帮助页的程序，请用浏览器打开：\r\n" + page.string());
}

}  // namespace kz
