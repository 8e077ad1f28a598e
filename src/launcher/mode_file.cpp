// Reading and writing Mode.dat.
#include "launcher/mode_file.h"

#include <string>

#include "platform/files/binary.h"
#include "platform/files/item_reader.h"
#include "platform/files/paths.h"

namespace kz {
namespace {

constexpr std::string_view kModeFileName = "Mode.dat";

}  // namespace

std::optional<LaunchMode> ParseModeText(std::string_view bytes) {
    // A blank text has to leave before the reader is asked: its missing item would not equal "1"
    // and would pass for a choice of Sorvo.
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    ItemReader reader{std::string(bytes)};
    // A first item 1, with or without quotes, gives Kelm; 0, 2 or a word gives Sorvo.
    return reader.ReadItem() == "1" ? LaunchMode::Kelm : LaunchMode::Sorvo;
}

std::optional<LaunchMode> ReadModeFile(const std::filesystem::path& working_folder) {
    std::filesystem::path file = ResolvePath(working_folder, kModeFileName);
    if (file.empty()) return std::nullopt;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return std::nullopt;
    return ParseModeText(*bytes);
}

LaunchMode ModeAtLoad(const std::filesystem::path& working_folder) {
    // A missing, an unreadable and a blank file all arrive here as nullopt, so each ends as Kelm.
    return ReadModeFile(working_folder).value_or(LaunchMode::Kelm);
}

std::string_view ModeFileBytes(LaunchMode mode) {
    // ParseModeText has to read both texts back as the mode they came from, so the two change
    // together.
    return mode == LaunchMode::Kelm ? "\"1\"\r\n" : "\"0\"\r\n";
}

bool WriteModeFile(const std::filesystem::path& working_folder, LaunchMode mode) {
    // An existing file of another spelling (MODE.DAT) is the one that is replaced.
    std::filesystem::path file = ResolvePath(working_folder, kModeFileName);
    if (file.empty()) return false;
    return WriteFileAtomic(file, ModeFileBytes(mode));
}

}  // namespace kz
