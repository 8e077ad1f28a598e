/*
 * Turns sound paths as the game writes them into wave files and plays them, on a single voice or
 * on a rotating set of channels. Both ways resolve the path through GameSoundFile and start
 * nothing when it comes back empty. SoundAlias holds the ring's position between calls.
 */
#include "display/sound_player.h"

#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/hooks.h"

namespace kz {

int32_t SoundChannels = 8;
int32_t SoundAlias = 0;

std::filesystem::path GameSoundFile(std::string_view game_path) {
    std::string_view stem = game_path;
    constexpr std::string_view kFolder = "sound", kExt = ".wav";
    // The length test comes first so that the separator's index, 5, exists. "Sound\hit.wav" loses
    // its folder and extension and leaves "hit".
    if (stem.size() > kFolder.size() + 1 &&
        EqualsIgnoreCase(stem.substr(0, kFolder.size()), kFolder) &&
        (stem[kFolder.size()] == '\\' || stem[kFolder.size()] == '/')) {
        stem.remove_prefix(kFolder.size() + 1);
        if (stem.size() <= kExt.size() ||
            !EqualsIgnoreCase(stem.substr(stem.size() - kExt.size()), kExt)) {
            return {};
        }
        stem.remove_suffix(kExt.size());
    }
    return SoundFile(stem);  // refuses separators, ".." and the empty stem
}

void PlayWav(std::string_view game_path) {
    const std::filesystem::path file = GameSoundFile(game_path);
    if (file.empty()) return;
    PlayWav(file);
}

void PlayWavMci(std::string_view game_path) {
    if (SoundChannels <= 0) SoundChannels = 1;
    // Channels run from 0 to SoundChannels inclusive, so the highest must stay below
    // kMaxSoundChannels. With 8, alias 8 steps to 9 and wraps to 0.
    if (SoundChannels >= kMaxSoundChannels) SoundChannels = kMaxSoundChannels - 1;
    ++SoundAlias;
    if (SoundAlias > SoundChannels) SoundAlias = 0;
    // Whatever the channel still plays ends first, as closing its alias did.
    StopChannel(SoundAlias);
    const std::filesystem::path file = GameSoundFile(game_path);
    if (file.empty() || !FileExists(file)) return;
    PlayChannel(SoundAlias, file);
}

void CloseAllMci() {
    // Covers the full range, since SoundChannels may have been lowered while a higher channel was
    // still playing.
    for (int32_t c = 0; c < kMaxSoundChannels; ++c) StopChannel(c);
}

void InstallSoundPlayer() {
    hooks().PlayWav = [](const std::string& stem) { PlayWav(std::string_view(stem)); };
    hooks().PlayWavMci = [](const std::string& stem) { PlayWavMci(std::string_view(stem)); };
}

void ResetSoundPlayer() {
    SoundChannels = 8;
    SoundAlias = 0;
}

}  // namespace kz
