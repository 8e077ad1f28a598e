// Starting the chosen game.
#include "launcher/game_start.h"

#include "platform/files/paths.h"
#include "platform/shell/shell.h"

namespace kz {

// The name has to match the mode that StartGame has just stored, as both are taken from the same
// value.
const char* GameProgramName(LaunchMode mode) {
    return mode == LaunchMode::Kelm ? "KELM.DLL" : "SORVO.DLL";
}

LaunchResult StartGame(const std::filesystem::path& working_folder, LaunchMode mode) {
    // A choice that cannot be stored ends the start here, so no game runs while Mode.dat still
    // holds another one.
    if (!WriteModeFile(working_folder, mode)) return LaunchResult::StayOpen;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(working_folder, ec);
    if (ec) return LaunchResult::StayOpen;
    std::filesystem::path program = ResolvePath(folder, GameProgramName(mode));
    if (program.empty() || !StartProgram(program, folder)) return LaunchResult::StayOpen;
    return LaunchResult::EndNow;
}

}  // namespace kz
