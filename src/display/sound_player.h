// The sound player: one voice that a new sound cuts (PlayWav) and a ring of numbered
// channels on which sounds overlap (PlayWavMci). Paths are written as the game writes them,
// "Sound\钱.wav", and only files inside the folder Sound of the working folder are played.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sound/sound.h"

namespace kz {

extern int32_t SoundChannels;  // highest channel of the ring (8: channels 0..8); 0 counts as 1
extern int32_t SoundAlias;     // the channel used last; 0 at start

// The wave file of a game path "Sound\<stem>.wav" (either separator, any letter case) or of
// a bare stem ("钱"), inside the folder Sound; an empty path, which plays nothing, for
// anything else (another folder, "..", a second separator).
std::filesystem::path GameSoundFile(std::string_view game_path);

// Plays the file alone, cutting the sound PlayWav started before. A missing file: silence.
void PlayWav(std::string_view game_path);
inline void PlayWav(const char* game_path) {
    PlayWav(std::string_view(game_path));
}
inline void PlayWav(const std::string& game_path) {
    PlayWav(std::string_view(game_path));
}

// Plays the file on the next channel of the ring (1, 2, ..., SoundChannels, 0, 1, ...),
// cutting what that channel still played. A missing file leaves the channel silent.
void PlayWavMci(std::string_view game_path);

// Stops every channel of the ring.
void CloseAllMci();

// Installs hooks().PlayWav and hooks().PlayWavMci (stems), through which the rules play.
void InstallSoundPlayer();

// SoundChannels 8 and SoundAlias 0 (the display's opening sets the 8).
void ResetSoundPlayer();

}  // namespace kz
