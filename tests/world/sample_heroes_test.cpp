// The sample heroes of the sample folder: they load as the game reads a save, each has his
// profession's active skills on distinct hot keys, and enough MP for the dearest of them.
#include "mkdata/writers/sample_heroes.h"

#include <gtest/gtest.h>

#include <set>

#include "test_folder.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

TEST(SampleHeroesTest, LoadWithTheirSkillsOnHotKeys) {
    TestGameFolder folder("kz-heroes");
    ASSERT_TRUE(WriteSampleHeroes(folder.path()));
    std::set<std::string> professions;
    for (const SampleHero& sample : SampleHeroes()) {
        SCOPED_TRACE(sample.id);
        // The heroes a player makes in the sample folder's tests sort before them.
        EXPECT_LT(std::string("张三.kzs"), sample.id + ".kzs");
        const SavedHero saved = LoadSaveFile(SaveFilePath(sample.id), sample.id);
        const HeroRec& hero = saved.hero;
        professions.insert(hero.ZhiYe);
        EXPECT_EQ(hero.Level, 30);
        EXPECT_FALSE(hero.ItemSlots[1].Empty());
        EXPECT_FALSE(hero.ItemSlots[11].Empty());
        std::set<std::string> keys;
        int32_t learned = 0;
        for (int32_t n = 1; n <= 15; ++n) {
            if (SkillLevel(hero, n) == 0) continue;
            ++learned;
            const std::string key = hero.M[n].substr(0, 2);
            if (key != "??") {
                EXPECT_TRUE(keys.insert(key).second) << key;
            }
        }
        EXPECT_EQ(learned, 5);
        EXPECT_GE(hero.MpMax, hero.ZhiYe == "法师" ? 100 : 80);
    }
    EXPECT_EQ(professions.size(), 3u);
}

}  // namespace
}  // namespace kz
