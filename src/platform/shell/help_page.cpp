// Opening the help page, and telling where it lies when it cannot be opened.
#include "platform/shell/help_page.h"

#include "platform/files/paths.h"
#include "platform/shell/shell.h"
#include "platform/ui/msgbox.h"

namespace kz {

// Builds an absolute path to the help page with a case-blind lookup, keeping the folder as given
// if it cannot be made absolute, and hands the page to the document opener. When opening fails,
// the path is built again and checked for existence to choose between the "missing" and the
// "nothing can open it" message.
std::filesystem::path HelpPagePath(const std::filesystem::path& program_folder) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(program_folder, ec);
    const std::filesystem::path page = ResolvePath(ec ? program_folder : folder, "Help/help.htm");
    // An empty lookup result falls back to the plain spelling, so the messages have a path to
    // name.
    return page.empty() ? program_folder / "Help" / "help.htm" : page;
}

bool OpenHelpPage(const std::filesystem::path& program_folder) {
    const std::filesystem::path page = HelpPagePath(program_folder);
    return FileExists(page) && OpenDocument(page);
}

void ShowHelpPage(const std::filesystem::path& program_folder) {
    if (OpenHelpPage(program_folder)) return;
    const std::filesystem::path page = HelpPagePath(program_folder);
    if (!FileExists(page)) {
        MsgBox("找不到帮助页：" + page.string());
        return;
    }
    MsgBox("没有能打开帮助页的程序，请用浏览器打开：\r\n" + page.string());
}

}  // namespace kz
