// The end after a picture the game cannot go on without, in both builds: the hero saved
// first while a game is loaded (and the message says so), nothing saved before that, the
// message telling what failed, and the process ending with the fatal status.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "display/picture_pack.h"
#include "kelm_window_fixture.h"
#include "mkdata/writers/bmp.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/save_template.h"
#include "platform/files/binary.h"
#include "world/save_file.h"

namespace kz {
namespace {

struct FatalCase {
    const char* name;
    // Puts the files in place (or spoils them) and installs the build's loaders.
    std::function<void(const std::filesystem::path& root)> prepare;
    std::function<void()> load;  // the first use of the picture, which fails
    // The message when the hero was saved and when he was not.
    std::function<std::string(bool saved)> message;
    bool whole_message;  // the message is exactly that; else it begins so
};

void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

std::function<std::string(bool)> KelmMessage(PictureFailure kind) {
    return [kind](bool saved) { return PictureFailureText(kind, saved, ""); };
}

class FatalPictureEndTest : public KelmWindowTest,
                            public ::testing::WithParamInterface<std::tuple<FatalCase, bool>> {};

TEST_P(FatalPictureEndTest, SavesWhileAGameIsLoadedSaysWhatFailedAndEndsFatally) {
    const auto& [c, in_game] = GetParam();
    Hero.ID = "张三";
    Hero.ZhiYe = "战士";
    WriteNewSaveFile(SaveFilePath(Hero.ID), Hero.ID, Hero.ZhiYe);
    const std::string before = *ReadWholeFile(SaveFilePath(Hero.ID));
    HeroSaveFile.clear();
    Hero.Money = 4321;
    if (in_game) MapWidth[1] = 20;  // the first sub-map is loaded
    c.prepare(root_);
    ClearPathCache();

    EXPECT_THROW(c.load(), KelmEnded);
    EXPECT_EQ(ended_, ExitStatus::Fatal);
    ASSERT_EQ(boxes_.size(), 1u);
    const std::string expected = c.message(in_game);
    if (c.whole_message) {
        EXPECT_EQ(boxes_[0], expected);
    } else {
        EXPECT_EQ(boxes_[0].rfind(expected, 0), 0u) << boxes_[0];
    }
    EXPECT_EQ(boxes_[0].find("游戏进度已保存") != std::string::npos, in_game) << boxes_[0];
    if (in_game) {
        EXPECT_EQ(LoadSaveFile(SaveFilePath("张三"), "张三").hero.Money, 4321);
    } else {
        EXPECT_EQ(*ReadWholeFile(SaveFilePath("张三")), before) << "nothing to save yet";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, FatalPictureEndTest,
    ::testing::Combine(
        ::testing::Values(
            FatalCase{"sorvo_record_that_is_no_picture",
                      [](const auto& root) {
                          UseSorvoLoaders();
                          WritePack(root / "date" / "floor", {std::string(80, 'x')});
                      },
                      [] { FloorTiles.Find(0, 1); },
                      [](bool saved) { return saved ? kConvertFailSavedText : kConvertFailText; },
                      true},
            FatalCase{"kelm_file_missing", [](const auto&) {}, [] { DeathFrames.Find(1, 1); },
                      KelmMessage(PictureFailure::Missing), false},
            FatalCase{"kelm_file_unreadable",
                      [](const auto& root) {
                          std::filesystem::create_directories(root / "date" / "Dead" / "1");
                          WriteFileAtomic(root / "date" / "Dead" / "1" / "1.tga", "no picture");
                      },
                      [] { DeathFrames.Find(1, 1); }, KelmMessage(PictureFailure::Unreadable),
                      false},
            FatalCase{"kelm_no_texture_memory",
                      [](const auto& root) {
                          WritePack(root / "date" / "Mon" / "1",
                                    {EncodeBmp24(Canvas(4, 4, Rgb(200, 60, 60)))});
                          SetTextureFailure([](TexturePool) { return true; });
                      },
                      [] { MonFrames.Find(1, 1); }, KelmMessage(PictureFailure::TextureMemory),
                      false}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_in_a_game" : "_before_a_game");
    });

}  // namespace
}  // namespace kz
