// The SDL_mixer sound sink: mixer channel 0 is the single voice, mixer channel n + 1 is
// channel n.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "platform/sound/sound.h"

namespace kz {
namespace {

// Plays sounds through SDL_mixer, opening the audio device on the first call that reaches Play,
// even one that only stops a channel. The voice and the numbered channels both go through Play,
// which halts the mixer channel, fetches the chunk and plays it once. A failed opening is
// remembered in failed_, so later calls return at once instead of trying again.
class MixerSoundSink : public SoundSink {
public:
    ~MixerSoundSink() override {
        if (!opened_) return;
        // Channels are halted before their chunks are freed, and chunks are freed before the mixer
        // closes.
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void PlayVoice(const std::filesystem::path& file) override { Play(0, file); }
    void PlayChannel(int channel, const std::filesystem::path& file) override {
        Play(channel + 1, file);
    }
    void StopAll() override {
        if (opened_) Mix_HaltChannel(-1);
    }

private:
    bool Open() {
        if (opened_ || failed_) return opened_;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failed_ = true;
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // Undone here because the destructor cleans up nothing while opened_ is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            failed_ = true;
            return false;
        }
        Mix_AllocateChannels(kMaxSoundChannels + 1);
        opened_ = true;
        return true;
    }

    // Sounds are few and short: each file is loaded once and kept until the end.
    Mix_Chunk* Chunk(const std::filesystem::path& file) {
        std::string key = file.string();
        auto it = chunks_.find(key);
        if (it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
        // A failed load is not kept, so the next call tries the file again.
        if (chunk != nullptr) chunks_.emplace(key, chunk);
        return chunk;
    }

    void Play(int mixer_channel, const std::filesystem::path& file) {
        if (!Open()) return;
        // Halting first makes an empty path a plain stop, and lets a file that fails to load still
        // cut the sound before it.
        Mix_HaltChannel(mixer_channel);
        if (file.empty()) return;
        if (Mix_Chunk* chunk = Chunk(file)) Mix_PlayChannel(mixer_channel, chunk, 0);
    }

    bool opened_ = false;
    bool failed_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<SoundSink> MakeMixerSoundSink() {
    return std::make_unique<MixerSoundSink>();
}

}  // namespace kz
