/*
 * Builds the lines of comma-separated text files and writes the finished text to disk in GBK.
 */
#include "mkdata/writers/gbk_text.h"

#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {

bool WriteGbkText(const std::filesystem::path& path, std::string_view utf8) {
    // A bare file name has no parent, so there is no folder to make.
    if (path.has_parent_path() && !MakeFolders(path.parent_path())) return false;
    return WriteGbkTextFile(path, utf8);
}

std::string QuoteItem(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string ItemLine(const std::vector<std::string>& items) {
    std::string line;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) line += ',';
        line += items[i];
    }
    // An empty list still gives a line, holding just the CR LF.
    line += "\r\n";
    return line;
}

}  // namespace kz
