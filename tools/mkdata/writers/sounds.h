// The sample wave files of the folder Sound: every sound the game names, and the four
// sounds of each sample monster kind ("<Wav>-1.wav" to "<Wav>-4.wav").
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// The stems of the game's own sounds.
std::vector<std::string> SampleSoundStems();

// Writes Sound/<stem>.wav for every stem and the monsters' sounds under the game folder.
bool WriteSounds(const std::filesystem::path& root);

}  // namespace kz
