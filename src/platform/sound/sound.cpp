// The calls the game plays its sounds through, and the sound files of the folder Sound.
#include "platform/sound/sound.h"

#include "platform/files/paths.h"

namespace kz {
namespace {

// The sink every sound goes to; nullptr plays nothing.
SoundSink* g_sound_sink = nullptr;

}  // namespace

// Passes the game's sound calls on to the one installed sink, and drops them while none is
// installed. Stopping the voice or a channel travels as a play with an empty path, so a sink needs
// no separate stop for them. The recording sink logs the calls it gets and tracks what would be
// playing.
void InstallSoundSink(SoundSink* sink) {
    g_sound_sink = sink;
}

void PlayWav(const std::filesystem::path& file) {
    if (g_sound_sink != nullptr) g_sound_sink->PlayVoice(file);
}

void StopWav() {
    PlayWav({});
}

void PlayChannel(int channel, const std::filesystem::path& file) {
    // With 16 channels, 0 to 15 pass; kVoiceChannel (-1) is dropped, so the voice cannot be
    // reached from here.
    if (channel < 0 || channel >= kMaxSoundChannels) return;
    if (g_sound_sink != nullptr) g_sound_sink->PlayChannel(channel, file);
}

void StopChannel(int channel) {
    PlayChannel(channel, {});
}

void StopAllSounds() {
    if (g_sound_sink != nullptr) g_sound_sink->StopAll();
}

std::filesystem::path SoundFile(std::string_view stem) {
    // Keeps the stem a single name inside Sound: "a/b" and "..a" are both refused.
    if (stem.empty() || stem.find('/') != std::string_view::npos ||
        stem.find('\\') != std::string_view::npos || stem.find("..") != std::string_view::npos) {
        return {};
    }
    return WorkingPath("Sound/" + std::string(stem) + ".wav");
}

void RecordingSoundSink::PlayVoice(const std::filesystem::path& file) {
    Play(kVoiceChannel, file);
}

void RecordingSoundSink::PlayChannel(int channel, const std::filesystem::path& file) {
    Play(channel, file);
}

void RecordingSoundSink::StopAll() {
    ++stop_all_count;
    playing.clear();
}

void RecordingSoundSink::Play(int channel, const std::filesystem::path& file) {
    calls.push_back({channel, file.string()});
    // The old sound goes first, so a missing file leaves the channel silent.
    playing.erase(channel);
    if (!file.empty() && FileExists(file)) playing[channel] = file.string();
}

}  // namespace kz
