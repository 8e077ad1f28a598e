#include "mainwindow/system_menu.h"

#include "platform/files/binary.h"
#include "side_panel_fixture.h"
#include "world/settings_file.h"

namespace kz::test {
namespace {

class SettingsTest : public SidePanelTest {
protected:
    std::string File() { return ReadWholeFile(ConfigPath()).value_or("(none)"); }
    std::array<int32_t, 7> Flags() {
        return {GameMusic, FullHP, FullItem, AutoItem, ActNumber, MgcLock, ShowMinMap};
    }
    std::array<int32_t, 7> Boxes() {
        std::array<int32_t, 7> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = Get(SettingFields()[i].check_box).Value();
        }
        return values;
    }
};

TEST_F(SettingsTest, EachCheckBoxClickWritesTheFileAtOnce) {
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,0\r\n"));
    ReadConfig();
    std::array<int32_t, 7> expected = kDefaultSettings;
    for (size_t i = 0; i < expected.size(); ++i) {
        const SettingField& f = SettingFields()[i];
        expected[i] = 1 - expected[i];
        Get(f.check_box).SetValue(expected[i]);
        EXPECT_EQ(File(), ConfigText(expected)) << f.check_box;
        EXPECT_EQ(*f.flag, expected[i]) << f.check_box;
    }
    EXPECT_EQ(File(), "0,1,1,1,0,1,1\r\n");
    // Sound is switched off by the first click, so only the six others' sounds were silent.
    EXPECT_TRUE(sounds.empty());
    Get("LGameMusic").SetValue(1);
    EXPECT_EQ(sounds, std::vector<std::string>{"按键2"});
}

TEST_F(SettingsTest, TheMinimapBoxFollowsItsSetting) {
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,1\r\n"));
    ReadConfig();
    EXPECT_EQ(std::pair(Get("Pminimap").Left, Get("Pminimap").Top), std::pair(614, 8));
    Get("LlistMinMap").SetValue(0);
    EXPECT_EQ(ShowMinMap, 0);
    EXPECT_EQ(std::pair(Get("Pminimap").LeftTwips(), Get("Pminimap").TopTwips()),
              std::pair(10485, -1155));
    EXPECT_EQ(File(), "1,0,0,0,1,0,0\r\n");
    ReadConfig();  // the next game entry keeps it away
    EXPECT_EQ(Get("Pminimap").TopTwips(), -1155);
}

// A settings file as it may be found, and what the game makes of it.
struct ConfigCase {
    const char* name;
    const char* bytes;  // nullptr: no file
    std::array<int32_t, 7> values;
    const char* written;
};

class ReadConfigTable : public SettingsTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ReadConfigTable, GivesTheFlagsAndTheBoxesAndAFileOfNoughtsAndOnes) {
    const ConfigCase& c = GetParam();
    std::filesystem::remove(ConfigPath());
    if (c.bytes) {
        ASSERT_TRUE(WriteFileAtomic(ConfigPath(), c.bytes));
    }
    ReadConfig();
    EXPECT_EQ(Flags(), c.values);
    EXPECT_EQ(Boxes(), c.values);
    EXPECT_EQ(File(), c.written);
}

constexpr std::array<int32_t, 7> kDefaults = {1, 0, 0, 0, 1, 0, 0};
INSTANTIATE_TEST_SUITE_P(
    Files, ReadConfigTable,
    ::testing::Values(
        ConfigCase{"missing", nullptr, kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"empty", "", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"short", "0,1,1\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"garbled", "0,1,x,0,1,0,1\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"binary", "\xff\xfe\x01\x02", kDefaults, "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"all_on", "1,1,1,1,1,1,1\r\n", {1, 1, 1, 1, 1, 1, 1}, "1,1,1,1,1,1,1\r\n"},
        ConfigCase{"a_two_is_on", "0,1,2,0,1,0,1\r\n", {0, 1, 1, 0, 1, 0, 1}, "0,1,1,0,1,0,1\r\n"},
        ConfigCase{"negative_and_zero_padded",
                   "-1,00,0,0,1,0,0\r\n",
                   {1, 0, 0, 0, 1, 0, 0},
                   "1,0,0,0,1,0,0\r\n"},
        ConfigCase{"blanks_and_no_line_end",
                   " 0, 0,0,0,0,0,1",
                   {0, 0, 0, 0, 0, 0, 1},
                   "0,0,0,0,0,0,1\r\n"},
        ConfigCase{"extra_items", "1,0,0,0,1,0,0,7,8\r\n", kDefaults, "1,0,0,0,1,0,0\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFileThatMatchesTheBoxesChangesNothing) {
    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,1,0,0\r\n"));
    GameMusic = 1;
    ReadConfig();
    EXPECT_TRUE(sounds.empty());  // no box changed, so no click ran
    EXPECT_EQ(File(), "1,0,0,0,1,0,0\r\n");

    ASSERT_TRUE(WriteFileAtomic(ConfigPath(), "1,0,0,0,0,0,0\r\n"));
    ReadConfig();
    EXPECT_EQ(sounds, std::vector<std::string>{"按键2"});  // one box changed: one click
}

}  // namespace
}  // namespace kz::test
