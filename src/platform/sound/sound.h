// The sounds of the game: one single voice and numbered channels, played through an
// installed sink (SDL_mixer in the programs, a recording one in tests).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The channel number a sink is told for the single voice.
constexpr int kVoiceChannel = -1;
// Channels 0 .. kMaxSoundChannels - 1 can be played on.
constexpr int kMaxSoundChannels = 16;

// Where the sounds go. Paths are files, never command texts; a file that cannot be played
// plays nothing and reports nothing.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // The single voice: a new sound cuts the one before; an empty path only stops it.
    virtual void PlayVoice(const std::filesystem::path& file) = 0;
    // Channel n: a new sound cuts what the channel still plays; an empty path only stops it.
    virtual void PlayChannel(int channel, const std::filesystem::path& file) = 0;
    // Stops the voice and every channel.
    virtual void StopAll() = 0;
};

// Installs the sink every call below goes to (nullptr: silence, the state at start). The
// sink stays owned by the caller and must outlive its installation.
void InstallSoundSink(SoundSink* sink);

// The single voice: the sound started last is cut by the next one.
void PlayWav(const std::filesystem::path& file);
void StopWav();

// A numbered channel; a channel outside 0 .. kMaxSoundChannels - 1 plays nothing.
void PlayChannel(int channel, const std::filesystem::path& file);
void StopChannel(int channel);

// Stops every sound.
void StopAllSounds();

// The wave file of a sound stem ("钱" for "Sound/钱.wav") in the folder Sound of the working
// folder, folder and file matched without regard to letter case. A stem holding "/", "\" or
// "..", or an empty one, is refused with an empty path (which plays nothing).
std::filesystem::path SoundFile(std::string_view stem);

// A sound call as a sink saw it: the channel (kVoiceChannel for the voice) and the path
// (empty for a stop).
struct SoundCall {
    int channel = 0;
    std::string path;
    bool operator==(const SoundCall&) const = default;
};

// Records every call, and what each channel plays now: a channel plays a file only when the
// file exists, as a real player would.
class RecordingSoundSink : public SoundSink {
public:
    void PlayVoice(const std::filesystem::path& file) override;
    void PlayChannel(int channel, const std::filesystem::path& file) override;
    void StopAll() override;

    std::vector<SoundCall> calls;
    // The channels that play (kVoiceChannel for the voice) and their files.
    std::map<int, std::string> playing;
    int stop_all_count = 0;

private:
    void Play(int channel, const std::filesystem::path& file);
};

// The SDL_mixer sink. The audio device is opened on the first sound; when it cannot be
// opened the game runs on without sound.
std::unique_ptr<SoundSink> MakeMixerSoundSink();

}  // namespace kz
