// The skill runners under each build's rules, as the start-up tables install them: the rules
// of 斩空, 炼尸咒, 回生术, 雷电术, 怒石 and 疾风奔驰 in which the Kelm build differs, one table
// run against both builds; and both builds' canvases drawing a skill sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>

#include "display/composer_scene.h"
#include "display/display.h"
#include "display/sorvo_painter.h"
#include "display3d/kelm_painter.h"
#include "effects/skill_fixture.h"
#include "platform/core/random.h"
#include "platform/sprite/device.h"
#include "platform/ui/window.h"
#include "test_sprite_driver.h"
#include "variants/kelm_program.h"
#include "world/hero_move.h"
#include "world/hero_step.h"

namespace kz {
namespace {

struct RulesOf {
    const char* name;
    SkillRules (*rules)();
};
const RulesOf kSorvoRules{"Sorvo", [] { return SkillRules{}; }};
const RulesOf kKelmRules{"Kelm", KelmSkillRules};

class SkillVariantsTest;

struct SkillVariantCase {
    const char* name;
    int32_t (*measure)(SkillVariantsTest& w);
    int32_t sorvo, kelm;
};

void PrintTo(const RulesOf& r, std::ostream* os) {
    *os << r.name;
}
void PrintTo(const SkillVariantCase& c, std::ostream* os) {
    *os << c.name;
}

class SkillVariantsTest
    : public testing::SkillWorld,
      public ::testing::WithParamInterface<std::tuple<RulesOf, SkillVariantCase>> {
public:
    void SetUp() override {
        SkillWorld::SetUp();
        SetSkillRules(std::get<0>(GetParam()).rules());
    }

    // A 斩空 swing at `speed` toward a monster two cells right of the hero: its strikes.
    int32_t ZhanKongStrikes(int32_t speed) {
        Hero.M[2] = "F13";
        Hero.Dc = Hero.DcMax = 5;
        Hero.DcSpeed = speed;
        Hero.Direction = 2;
        MonRec& m = Target(1, HeroCellX() + 2, HeroCellY());
        Hero.ActState = "攻击";
        Hero.ActFrame = 0;
        Hero.ActStep = 0;
        FixedRandom rnd({0.0});
        for (int32_t f = 0; f < 80 && !(f > 0 && Hero.ActState == kActIdle); ++f) {
            PlayerTick();
            Draw();
        }
        return (1000 - m.Hp) / 11;  // 5 + L 3 + 3 on the near cell
    }
    // A 雷电术 at a monster three right and two above the hero, with the lock on and monster
    // 2 locked; `chain` 1 for the spirit's. What monster 1 lost.
    int32_t BoltOnTheAimedMonster(int32_t chain) {
        Hero.M[11] = "F12";
        Hero.Luck = 5;
        Spirit.Level = 3;
        MgcLock = 1;
        MonRec& aimed = Target(1, HeroCellX() + 3, HeroCellY() - 2);
        Target(2, HeroCellX() + 6, HeroCellY());
        MgcLockTarget = 2;
        FixedRandom rnd({0.0});
        AddSpell(11, aimed.X, aimed.Y, 0, chain);
        DrawUntilFree();
        return 1000 - aimed.Hp;
    }
    using SkillWorld::Draw;
    using SkillWorld::DrawUntilFree;
    using SkillWorld::shown;
    using SkillWorld::ShownOf;
    using SkillWorld::SoundCount;
};

TEST_P(SkillVariantsTest, TheBuildsRuleDecides) {
    const auto& [build, c] = GetParam();
    EXPECT_EQ(c.measure(*this), build.rules == kSorvoRules.rules ? c.sorvo : c.kelm);
}

// --- What each case measures ---

int32_t ZhanKongAtSpeed6(SkillVariantsTest& w) {
    return w.ZhanKongStrikes(6);
}
int32_t ZhanKongAtSpeed0(SkillVariantsTest& w) {
    return w.ZhanKongStrikes(0);
}
int32_t ZhanKongAtSpeed9(SkillVariantsTest& w) {
    return w.ZhanKongStrikes(9);
}
int32_t CorpseShortOfMpSounds(SkillVariantsTest& w) {
    Hero.Mp = 1;
    AddSpell(5, 10, 10, 0, 0);
    w.Draw();
    return w.SoundCount("炼尸咒");
}
// The MP the spirit's 回生术 cost the hero, times 10, plus 1 when it filled the pool.
int32_t SpiritHealPaysAndHeals(SkillVariantsTest& w) {
    Hero.M[8] = "F11";
    AddSpell(8, 0, 0, 0, 1);
    w.DrawUntilFree();
    return (500 - Hero.Mp) * 10 + (HealPool > 0 ? 1 : 0);
}
// The hero's 回生术 with a weapon of 4000 experience: Luck 0 + 6 x 1 + 20, and the bonus 2.
int32_t HeroHealWithAWeapon(SkillVariantsTest& w) {
    Hero.M[8] = "F11";
    Hero.ItemSlots[1].Name = "木剑";
    Hero.ItemSlots[1].Ex = 4000;
    AddSpell(8, 0, 0, 0, 0);
    w.Draw();
    return HealPool;
}
// The hero's 回生术 with 5 MP: its pictures shown, times 10, plus the tick of a slot after it.
int32_t HeroHealShortOfMp(SkillVariantsTest& w) {
    Hero.Mp = 5;
    AddSpell(8, 0, 0, 0, 0);
    AddSpell(11, 10, 10, 0, 1);
    w.Draw();
    return static_cast<int32_t>(w.ShownOf(8).size()) * 10 + SpellSlots[2].Tick;
}
int32_t SpiritBoltOnTheAimedMonster(SkillVariantsTest& w) {
    return w.BoltOnTheAimedMonster(1);
}
int32_t HeroBoltOnTheAimedMonster(SkillVariantsTest& w) {
    return w.BoltOnTheAimedMonster(0);
}
int32_t LockAfterTheSpiritsBolt(SkillVariantsTest& w) {
    w.BoltOnTheAimedMonster(1);
    return MgcLockTarget;
}
// 1 when a 雷电术 aimed above the hero's row leaves rows out.
int32_t BoltAboveTheHeroIsCut(SkillVariantsTest& w) {
    Hero.M[11] = "F12";
    AddSpell(11, HeroCellX() + 3, HeroCellY() - 2, 0, 0);
    w.DrawUntilFree();
    int32_t cut = 0;
    for (const SkillSprite& s : w.ShownOf(11)) cut = std::max(cut, s.cut_top);
    return cut > 0 ? 1 : 0;
}
// The faded pictures (of sprite set `set`) of the last cell of a roll, times 1000, plus the
// alpha of the first.
int32_t LastCellFades(SkillVariantsTest& w, int32_t skill, int32_t set) {
    Hero.M[skill] = "F11";
    Hero.Direction = 2;
    AddSpell(skill, HeroCellX(), HeroCellY(), 2, 0);
    w.shown.clear();
    w.DrawUntilFree();
    int32_t faded = 0, first = 0;
    for (const SkillSprite& s : w.ShownOf(set)) {
        if (s.alpha < 255 && first == 0) first = s.alpha;
        faded += s.alpha < 255;
    }
    return faded * 1000 + first;
}
int32_t LastRockFades(SkillVariantsTest& w) {
    return LastCellFades(w, 12, 12);
}
int32_t LastWindFades(SkillVariantsTest& w) {
    return LastCellFades(w, 14, 13);  // the run's cells show the whirlwind
}

const SkillVariantCase kSkillVariants[] = {
    // 斩空 strikes once per swing at every speed in the Kelm build.
    {"ZhanKongAtSpeed6", ZhanKongAtSpeed6, 2, 1},
    {"ZhanKongAtSpeed0", ZhanKongAtSpeed0, 1, 1},
    {"ZhanKongAtSpeed9", ZhanKongAtSpeed9, 2, 1},
    // 炼尸咒 short of MP: the Kelm build's is silent.
    {"CorpseShortOfMpSounds", CorpseShortOfMpSounds, 1, 0},
    // 回生术: the spirit's is a picture only in the Kelm build; the hero's adds the weapon
    // bonus, and short of MP shows one picture while the slots after it still run.
    {"SpiritHealPaysAndHeals", SpiritHealPaysAndHeals, 101, 0},
    {"HeroHealWithAWeapon", HeroHealWithAWeapon, 26, 28},
    {"HeroHealShortOfMp", HeroHealShortOfMp, 0, 11},
    // 雷电术: the lock serves the hero's casts alone, and the spirit of level 3 strikes with
    // 45 (less the defence roll 0, plus the weapon bonus 0); its bolt is drawn whole.
    {"SpiritBoltOnTheAimedMonster", SpiritBoltOnTheAimedMonster, 0, 45},
    {"HeroBoltOnTheAimedMonster", HeroBoltOnTheAimedMonster, 0, 0},
    {"LockAfterTheSpiritsBolt", LockAfterTheSpiritsBolt, 2, 2},
    {"BoltAboveTheHeroIsCut", BoltAboveTheHeroIsCut, 1, 0},
    // 怒石 and 疾风奔驰: the last cell of a roll fades out in the Kelm build, 225 down to 15.
    {"LastRockFades", LastRockFades, 0, 8 * 1000 + 225},
    {"LastWindFades", LastWindFades, 0, 8 * 1000 + 225},
};

INSTANTIATE_TEST_SUITE_P(BothBuilds, SkillVariantsTest,
                         ::testing::Combine(::testing::Values(kSorvoRules, kKelmRules),
                                            ::testing::ValuesIn(kSkillVariants)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// --- The canvases: a skill sprite drawn by each build ---

class SkillCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());  // a GPU renderer needs the video driver
        SetSpriteDriver(TestSpriteDriver());
        ASSERT_TRUE(OpenSpriteDevice(kViewWidth, kViewHeight));
        ASSERT_EQ(SpriteDriverInUse(), TestSpriteDriver());
        EmptyAllCaches();
        scene::Put(SpellFrames, 12, 1, scene::Solid(10, 10, Rgb(200, 100, 50)));
        SpellFrames.RaiseSetFlag(12);
        SpellOffs.Set(12, 1, HotSpot{4, -2});
        BackBuffer = Surface(kBackBufferWidth, kBackBufferHeight, Rgb(10, 10, 10));
        ClearTarget(Tint{10, 10, 10, 255});
    }
    void TearDown() override {
        EmptyAllCaches();
        BackBuffer = Surface();
        CloseSpriteDevice();
        SetSpriteDriver("");
    }
    Color Kelm(int32_t x, int32_t y) {
        Surface view;
        EXPECT_TRUE(ReadBackTarget(view));
        return view.Pixel(x, y);
    }
    static Color Sorvo(int32_t x, int32_t y) { return BackBuffer.Pixel(x + 96, y + 64); }
};

TEST_F(SkillCanvasTest, BothCanvasesPlaceCutAndTheKelmOneFades) {
    const SkillSprite sprite{12, 1, 100, 50, true, 3, 120};  // cut 3 rows, alpha 120
    PainterSkillCanvas(SorvoPainter()).Draw(sprite);
    PainterSkillCanvas(KelmPainter()).Draw(sprite);
    // The anchor (100, 50) plus the hot spot (4, -2); the top 3 rows left out.
    EXPECT_EQ(Sorvo(104, 48 + 3), Rgb(200, 100, 50)) << "the Sorvo build has no alpha";
    EXPECT_EQ(Sorvo(104, 48 + 2), Rgb(10, 10, 10));
    const Color faded = Kelm(104, 48 + 3);
    EXPECT_NEAR(RedOf(faded), (200 * 120 + 10 * 135) / 255, 2);
    EXPECT_EQ(Kelm(104, 48 + 2), Rgb(10, 10, 10));
    EXPECT_EQ(Kelm(113, 57), faded) << "the rest of the picture in place";
    EXPECT_EQ(Kelm(114, 57), Rgb(10, 10, 10));
}

}  // namespace
}  // namespace kz
