/*
 * Checks which channel a sound goes to and which file names are accepted, with a recording sink in
 * place of real audio. PlayWavMci steps SoundAlias round a ring of channels, closing each before
 * it plays, while PlayWav keeps to one voice channel. Both end in the sink, whose call list and
 * map of playing channels the tests read. The player's state is global, so the fixture resets it
 * before installing the sink.
 */
#include "display/sound_player.h"

#include <gtest/gtest.h>

#include "display_data_fixture.h"
#include "platform/files/binary.h"
#include "world/hooks.h"

namespace kz {
namespace {

class SoundPlayerTest : public DisplayDataTest {
protected:
    void SetUp() override {
        DisplayDataTest::SetUp();
        std::filesystem::create_directories(root_ / "Sound");
        for (const char* stem : {"钱", "传送", "HP恢复"}) {
            // The content need not be playable: the sink only records, so a file that exists is
            // enough.
            ASSERT_TRUE(WriteFileAtomic(root_ / "Sound" / (std::string(stem) + ".wav"), "RIFF"));
        }
        ResetSoundPlayer();
        InstallSoundSink(&sink_);
    }
    void TearDown() override {
        // The sink is a member of the fixture, so the player must let go of it before it is
        // destroyed.
        InstallSoundSink(nullptr);
        DisplayDataTest::TearDown();
    }
    RecordingSoundSink sink_;
};

// The alias steps before playing, so the first sound gets channel 1 and channel 0 comes after 8.
TEST_F(SoundPlayerTest, TenSoundsGoRoundTheRingAndCutTheOldest) {
    std::vector<int> channels;
    for (int i = 0; i < 10; ++i) {
        PlayWavMci("Sound\\钱.wav");
        channels.push_back(SoundAlias);
    }
    EXPECT_EQ(channels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 1}));
    EXPECT_EQ(sink_.playing.size(), 9u);            // the tenth took the first one's channel
    EXPECT_EQ(sink_.calls[0], (SoundCall{1, ""}));  // each channel is closed before it plays
}

TEST_F(SoundPlayerTest, AMissingFileLeavesItsChannelSilent) {
    PlayWavMci("Sound\\钱.wav");
    PlayWavMci("Sound\\钱.wav");
    // Sends the next sound to channel 1, which is busy, to show that it is closed even when the
    // new file is missing.
    SoundAlias = 0;
    PlayWavMci("Sound\\没有.wav");
    EXPECT_EQ(SoundAlias, 1);
    EXPECT_EQ(sink_.playing.count(1), 0u);
    EXPECT_EQ(sink_.playing.count(2), 1u);
    PlayWavMci("Sound\\传送.wav");
    EXPECT_EQ(SoundAlias, 2);
    SoundChannels = 0;
    PlayWavMci("Sound\\钱.wav");  // a ring of 0 counts as 1: channels 0 and 1
    EXPECT_EQ(SoundAlias, 0);
    CloseAllMci();
    EXPECT_TRUE(sink_.playing.empty());
}

TEST_F(SoundPlayerTest, TheVoicePlaysOnlyTheLastSound) {
    PlayWav("Sound\\钱.wav");
    PlayWav("Sound\\传送.wav");
    ASSERT_EQ(sink_.playing.size(), 1u);
    EXPECT_NE(sink_.playing.at(kVoiceChannel).find("传送"), std::string::npos);
    InstallSoundPlayer();
    hooks().PlayWav("钱");
    EXPECT_NE(sink_.playing.at(kVoiceChannel).find("钱"), std::string::npos);
    hooks() = Hooks{};
}

TEST_F(SoundPlayerTest, OnlyFilesInsideSoundArePlayed) {
    const auto money = GameSoundFile("Sound\\钱.wav");
    EXPECT_FALSE(money.empty());
    EXPECT_EQ(GameSoundFile("sound/钱.WAV"), money);
    EXPECT_EQ(GameSoundFile("钱"), money);
    EXPECT_FALSE(GameSoundFile("Sound\\HP恢复.Wav").empty());
    // Refused are parent steps, other folders, subfolders, an empty name and other extensions.
    for (const char* bad :
         {"Sound\\..\\Save\\x.wav", "Save\\钱.wav", "Sound\\a\\b.wav", "..", "", "Sound\\钱.mp3"}) {
        EXPECT_TRUE(GameSoundFile(bad).empty()) << bad;
    }
}

}  // namespace
}  // namespace kz
