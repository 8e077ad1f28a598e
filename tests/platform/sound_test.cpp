// The sound calls through the recording sink, the sound files of the folder Sound, and the
// SDL_mixer sink on the dummy and on a missing audio device.
#include "platform/sound/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "mkdata/writers/wav.h"
#include "platform/files/paths.h"

namespace kz {
namespace {

namespace fs = std::filesystem;

// Sets SDL's audio driver for the life of the object, then puts the old setting back.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // An unset variable and one set to an empty text are different states, so a flag records
        // which it was. The value is copied before setenv, which may invalidate the pointer from
        // getenv.
        had_ = old != nullptr;
        if (had_) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (had_) {
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    bool had_ = false;
    std::string saved_;
};

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/kz-sound-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir_ = name;
        SetWorkingFolder(dir_);
        // Paths found for an earlier test's folder must not answer lookups in this one, so the
        // cache is cleared whenever the working folder changes.
        ClearPathCache();
        ASSERT_TRUE(WriteToneWav(dir_ / "SOUND" / "钱.WAV", 440, 3000));
        ASSERT_TRUE(WriteToneWav(dir_ / "SOUND" / "click.wav", 880, 3000));
        InstallSoundSink(&sink_);
    }
    void TearDown() override {
        // The sink is installed as a plain pointer to a member of this fixture, so it is taken out
        // before the fixture is destroyed.
        InstallSoundSink(nullptr);
        SetWorkingFolder({});
        ClearPathCache();
        fs::remove_all(dir_);
    }

    fs::path dir_;
    RecordingSoundSink sink_;
};

TEST_F(SoundTest, SoundFileFindsTheStemWithoutRegardToCase) {
    // The caller gives a stem without extension, and the result carries the spelling on disk, here
    // "SOUND" and ".WAV".
    EXPECT_EQ(SoundFile("钱"), dir_ / "SOUND" / "钱.WAV");
    EXPECT_EQ(SoundFile("CLICK"), dir_ / "SOUND" / "click.wav");
}

TEST_F(SoundTest, SoundFileRefusesStemsThatLeaveTheFolder) {
    // A refused stem yields an empty path. Two dots are refused even inside a word, as in "x..y",
    // and so are both kinds of slash.
    for (const char* stem : {"", "..", "../click", "a/b", "Sound\\click", "x..y", "/etc/passwd"}) {
        EXPECT_TRUE(SoundFile(stem).empty()) << stem;
    }
}

TEST_F(SoundTest, TheVoiceKeepsOnlyTheLastSound) {
    PlayWav(SoundFile("钱"));
    PlayWav(SoundFile("click"));
    EXPECT_EQ(sink_.playing, (std::map<int, std::string>{{kVoiceChannel, SoundFile("click")}}));
    StopWav();
    EXPECT_TRUE(sink_.playing.empty());
    // The recording sink notes a stop as a call with an empty file name.
    EXPECT_EQ(sink_.calls.back(), (SoundCall{kVoiceChannel, ""}));
}

TEST_F(SoundTest, AMissingFileCutsTheLastSoundAndPlaysNothing) {
    PlayWav(SoundFile("钱"));
    PlayWav(SoundFile("missing"));
    PlayWav(SoundFile("../click"));
    EXPECT_TRUE(sink_.playing.empty());
    // Each PlayWav reaches the sink even when there is nothing to play; that call is what cuts the
    // sound before it.
    EXPECT_EQ(sink_.calls.size(), 3u);
}

TEST_F(SoundTest, ChannelsPlaySideBySideAndEachCutsOnlyItself) {
    PlayChannel(1, SoundFile("钱"));
    PlayChannel(2, SoundFile("click"));
    PlayWav(SoundFile("click"));
    // Channel 1 changes from one sound to the other, while the voice and channel 2 keep theirs.
    PlayChannel(1, SoundFile("click"));
    EXPECT_EQ(sink_.playing, (std::map<int, std::string>{{kVoiceChannel, SoundFile("click")},
                                                         {1, SoundFile("click")},
                                                         {2, SoundFile("click")}}));
    StopChannel(2);
    EXPECT_EQ(sink_.calls.back(), (SoundCall{2, ""}));
    EXPECT_EQ(sink_.playing.count(2), 0u);
    StopAllSounds();
    EXPECT_TRUE(sink_.playing.empty());
}

TEST_F(SoundTest, ChannelsOutsideTheRangePlayNothing) {
    PlayChannel(-1, SoundFile("click"));
    PlayChannel(kMaxSoundChannels, SoundFile("click"));
    StopChannel(kMaxSoundChannels);
    PlayChannel(0, SoundFile("click"));
    PlayChannel(kMaxSoundChannels - 1, SoundFile("click"));
    // Valid channels run from 0 to kMaxSoundChannels - 1. Calls outside that range, the stop
    // included, never reach the sink, so just the two edge channels are recorded.
    EXPECT_EQ(sink_.calls, (std::vector<SoundCall>{{0, SoundFile("click")},
                                                   {kMaxSoundChannels - 1, SoundFile("click")}}));
}

TEST_F(SoundTest, WithoutASinkEverythingIsSilent) {
    InstallSoundSink(nullptr);
    PlayWav(SoundFile("click"));
    PlayChannel(3, SoundFile("click"));
    StopAllSounds();
    EXPECT_TRUE(sink_.calls.empty());
}

// The mixer sink plays the voice on mixer channel 0 and channel n on mixer channel n + 1.
TEST_F(SoundTest, MixerSinkPlaysFilesAndABrokenOneCutsAndPlaysNothing) {
    std::ofstream(dir_ / "SOUND" / "broken.wav") << "RIFF not really";
    // SDL reads the variable when audio is opened, so it is set before the mixer is made. Declared
    // first, it is also restored last, after the mixer is gone.
    ScopedAudioDriver driver("dummy");
    std::unique_ptr<SoundSink> mixer = MakeMixerSoundSink();
    InstallSoundSink(mixer.get());
    PlayWav(SoundFile("钱"));
    EXPECT_EQ(Mix_Playing(0), 1);
    PlayWav(SoundFile("broken"));
    EXPECT_EQ(Mix_Playing(0), 0);
    PlayWav(SoundFile("missing"));

    for (int n = 0; n < kMaxSoundChannels; ++n) PlayChannel(n, SoundFile("click"));
    // Mix_Playing(-1) counts all playing mixer channels. The voice is silent after the missing
    // file, so the count is exactly the numbered channels.
    EXPECT_EQ(Mix_Playing(-1), kMaxSoundChannels);
    // Sound channel 4 is mixer channel 5, cut by the broken file, and 5 is mixer channel 6,
    // stopped by the next line. Mixer channel 7, which is sound channel 6, must play on.
    PlayChannel(4, SoundFile("broken"));
    StopChannel(5);
    EXPECT_EQ(Mix_Playing(5), 0);
    EXPECT_EQ(Mix_Playing(6), 0);
    EXPECT_EQ(Mix_Playing(7), 1);
    StopAllSounds();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The mixer is destroyed at the end of this body, before TearDown runs, so it is taken out
    // here.
    InstallSoundSink(nullptr);
}

TEST_F(SoundTest, MixerSinkWithoutAnAudioDeviceStaysSilent) {
    ScopedAudioDriver driver("kz-no-such-driver");
    std::unique_ptr<SoundSink> mixer = MakeMixerSoundSink();
    InstallSoundSink(mixer.get());
    PlayWav(SoundFile("click"));
    PlayChannel(1, SoundFile("click"));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 while no audio is open, so the calls above ran without a device.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    StopAllSounds();
    InstallSoundSink(nullptr);
}

}  // namespace
}  // namespace kz
