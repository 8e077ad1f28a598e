// The rules and texts in which the Kelm build plays differently, one table run against both
// builds' start-up tables: the hero's and the monsters' paralysis marks, the monster tints,
// the spirit at 0 MP and its distances, the main window's texts, places and spirit upkeep,
// the trade window's busy lines and descriptions at opening, and the caption. The map-effect
// and skill runners' differences have their own tables (runner_variants_test.cpp and
// skill_variants_test.cpp), whose fixtures draw.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "mainwindow/game_program.h"
#include "mainwindow/main_window_fixture.h"
#include "mainwindow/skills_page.h"
#include "mainwindow/window_timers.h"
#include "platform/core/random.h"
#include "platform/net/socket.h"
#include "platform/ui/keys.h"
#include "trade/trade_chat.h"
#include "trade/trade_offers.h"
#include "trade/trade_window.h"
#include "variants/kelm_program.h"
#include "world/effect_slots.h"
#include "world/hero_combat.h"
#include "world/hero_move.h"
#include "world/hero_step.h"
#include "world/messages.h"
#include "world/monster_step.h"
#include "world/spirit_step.h"

namespace kz::test {
namespace {

// One build as its program's start-up table sets its rules and its caption.
struct Build {
    const char* name;
    const char* caption;
    void (*install)();
};
const Build kSorvo{"Sorvo", kSorvoCaption, UseSorvoRules};
const Build kKelm{"Kelm", kKelmCaption, InstallKelmRules};

class KelmRulesTest;

struct RuleCase {
    const char* name;
    std::string (*measure)(KelmRulesTest& w);
    std::string sorvo, kelm;
};

void PrintTo(const Build& b, std::ostream* os) {
    *os << b.name;
}
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// A control's place as the window holds it, in pixels: "left,top,width".
std::string Place(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w);
}

class KelmRulesBase : public MainWindowTest {
public:
    // The build's rules go in before the window is built, as each program's start-up does.
    void SetUp() override {
        build().install();
        caption_ = build().caption;
        MainWindowTest::SetUp();
        ResetEffectSlots();
        form_->Show();
        GameLevel = 1;
        // A 40 by 40 sub-map with the hero on (20, 20) and two monster kinds.
        MainMap = SubMap = 1;
        MapWidth[1] = MapHeight[1] = 40;
        MapCells.Clear();
        ViewLeft = ViewTop = 12;
        ViewColTo = 14;
        ViewRowTo = 13;
        MonKinds.Redim(2);
        MonKindCount = 2;
        Hero.HP = Hero.HpMax = 100;
        Hero.Mp = Hero.MpMax = 50;
        Hero.ActState = "停";
        Spirit = SpiritRec{};
        Spirit.State = "停止";
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        UseSorvoRules();
    }
    virtual const Build& build() const = 0;

    // A melee kind of the colour (10, 20, 30).
    MonKindRec& Kind(int32_t k) {
        MonKindRec& kind = MonKinds[k];
        kind.Hp = 1000;
        kind.Dc = kind.DcMax = 5;
        kind.DcSpeed = 5;
        kind.StepSpeed = 2;
        kind.DcSleep = 30;
        kind.Eye = 5;
        kind.R = 10;
        kind.G = 20;
        kind.B = 30;
        kind.A = 255;
        kind.Items[0] = "0";
        return kind;
    }
    // Monster 1 of kind 1 idle on the cell (dx, dy) from the hero, in its kind's colour.
    MonRec& Monster(int32_t dx, int32_t dy) {
        const MonKindRec& kind = Kind(1);
        MonRec& m = Mons[1];
        m = MonRec{};
        m.X = HeroCellX() + dx;
        m.Y = HeroCellY() + dy;
        m.Kind = 1;
        m.Hp = kind.Hp;
        m.State = "停";
        m.Frame = m.AnimStep = 1;
        m.R = kind.R;
        m.G = kind.G;
        m.B = kind.B;
        m.A = kind.A;
        MapCells.Set(m.X, m.Y, "M0001");
        return m;
    }
    // Monster 1 beside the hero at the blow of its swing.
    MonRec& Striking(int32_t act_type) {
        MonRec& m = Monster(1, 0);
        Kind(1).ActType = act_type;
        Kind(1).MaBi = 100;
        m.State = "攻击";
        m.StateFrame = 14;
        m.AnimStep = 3;
        m.LastAction = clock_.now();
        return m;
    }
    static int32_t Marks() {
        int32_t n = 0;
        for (const EffectSlotRec& e : EffectSlots) n += e.Kind == kEffectMark;
        return n;
    }
    static std::string TintOf(const MonRec& m) {
        return std::to_string(m.R) + "," + std::to_string(m.G) + "," + std::to_string(m.B);
    }
    // The spirit idle at (dx, dy) from the view's corner cell (the hero's cell is (1, 1))
    // takes its decision: "jump", "walk <direction>" or "stay".
    static std::string SpiritDecides(int32_t dx, int32_t dy) {
        Spirit.Level = 1;
        Spirit.X = ViewLeft + 7 + dx;
        Spirit.Y = ViewTop + 7 + dy;
        Spirit.Direction = 4;
        FixedRandom rnd({0.0});  // no monster picked, and a wander that does nothing
        SpiritTick();
        if (EffectSlots[1].Kind == kEffectTeleport) return "jump";
        if (Spirit.State == "移动") return "walk " + std::to_string(Spirit.Direction);
        return "stay";
    }
    // The last message line after the hot key of 精灵召唤 (level 1 on F1) was pressed
    // `times` times, its colour and the spirit's level.
    std::string SpiritKey(int32_t times) {
        Hero.M[9] = "F11";
        for (int32_t i = 0; i < times; ++i) Key(vk::kF1);
        const MessageRec& line = MessageLines[times];
        return line.Text + " " + std::to_string(line.R) + "," + std::to_string(line.G) + "," +
               std::to_string(line.B) + " L" + std::to_string(Spirit.Level);
    }
    // A linked trade with two messages waiting: the log after `act`, and how many wait then.
    static std::string BusyTrade(bool (*act)(TradeState& t)) {
        TradeState t;
        ResetTrade(t);
        t.Linked = true;
        QueueMessage(t, "SYa*", kChatTopic);
        QueueMessage(t, "SYb*", kChatTopic);
        t.Log.clear();
        act(t);
        return t.Log + " waiting " + std::to_string(t.SendList.size());
    }
    // The two description lines of a trade window just opened by a host.
    std::string TradeDescriptionsAtOpening() {
        TcpSocket probe;  // a port nobody uses
        EXPECT_TRUE(probe.Listen(0));
        const uint16_t port = probe.LocalPort();
        probe.Close();
        SetTradePort(port);
        Hero.ID = "甲";
        EXPECT_EQ(OpenTrade(TradeStart{true, "", "甲"}), "");
        const std::string lines = "[" + TradeWindow()->Get("ItemInf", 1).Caption + "][" +
                                  TradeWindow()->Get("ItemInf", 2).Caption + "]";
        CloseTrade();
        SetTradePort(0);
        return lines;
    }
    Control& Widget(const char* name) { return Get(name); }
    const std::string& WindowCaption() const { return form_->Caption; }

    ManualClock clock_;
};

class KelmRulesTest : public KelmRulesBase,
                      public ::testing::WithParamInterface<std::tuple<Build, RuleCase>> {
public:
    const Build& build() const override { return std::get<0>(GetParam()); }
};

TEST_P(KelmRulesTest, TheBuildsRuleDecides) {
    const auto& [b, c] = GetParam();
    EXPECT_EQ(c.measure(*this), b.install == kSorvo.install ? c.sorvo : c.kelm);
}

// --- What each case measures ---

// The hero's blow with MaBi 100 on a monster that survives it: its marks, its paralysis,
// and the life steal and poison drawn after the paralysis test (the draws: hit, no luck,
// the damage, the set, the defence, paralysis, life steal 0.1 and 0.7, poison 0.2 and 0.4).
std::string HeroBlowOnASurvivor(KelmRulesTest& w) {
    MonRec& m = w.Monster(1, 0);
    Hero.Direction = 2;
    Hero.Acc = 20;
    Hero.Dc = Hero.DcMax = 5;
    Hero.MaBi = 100;
    Hero.XiHP = 6;
    Hero.zd = 100;
    Hero.Luck = 1;
    FixedRandom rnd({0.5, 0.9, 0.0, 0.0, 0.0, 0.3, 0.1, 0.7, 0.2, 0.4});
    HeroBlow();
    return "marks " + std::to_string(KelmRulesTest::Marks()) + " paralysed " +
           std::to_string(m.Paralysed) + " heal " + std::to_string(HealPool) + " poisoned " +
           std::to_string(m.Poisoned);
}
// A blow of monster kind MaBi 100 on the hero (no poison, no life steal): his paralysis and
// the marks.
std::string BlowParalysesTheHero() {
    FixedRandom rnd({0.0, 0.0, 0.0, 0.0});
    MonsterTick();
    return "paralysed " + std::to_string(Hero.Paralysed) + " marks " +
           std::to_string(KelmRulesTest::Marks());
}
std::string MeleeBlowParalysesTheHero(KelmRulesTest& w) {
    w.Striking(0);
    return BlowParalysesTheHero();
}
std::string PoisonedMonsterTint(KelmRulesTest& w) {
    MonRec& m = w.Monster(3, 3);
    m.Poisoned = 100;
    FixedRandom rnd({0.9});
    MonsterTick();
    return KelmRulesTest::TintOf(m);
}
std::string ParalysedMonsterTint(KelmRulesTest& w) {
    MonRec& m = w.Monster(3, 3);
    m.Paralysed = 100;
    MonsterTick();
    return KelmRulesTest::TintOf(m);
}
std::string SpiritLevelAtZeroMp(KelmRulesTest&) {
    Spirit.Level = 2;
    Hero.Mp = 0;
    SpiritTick();
    return std::to_string(Spirit.Level);
}
std::string SpiritRight7(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(7, 0);
}
std::string SpiritLeft7(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(-7, 0);
}
std::string SpiritBelow5(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(0, 5);
}
std::string SpiritBelow7(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(0, 7);
}
std::string SpiritAbove5(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(0, -5);
}
std::string SpiritAbove7(KelmRulesTest&) {
    return KelmRulesTest::SpiritDecides(0, -7);
}
std::string SpiritSummonedByKey(KelmRulesTest& w) {
    return w.SpiritKey(1);
}
std::string SpiritDismissedByKey(KelmRulesTest& w) {
    return w.SpiritKey(2);
}
std::string CorpseDescription(KelmRulesTest&) {
    Hero.M[5] = "F21";
    return SkillDescription(5).Line1;
}
std::string SayWhileBusy(KelmRulesTest&) {
    return KelmRulesTest::BusyTrade([](TradeState& t) { return Say(t, "还有"); });
}
std::string ConfirmWhileBusy(KelmRulesTest&) {
    return KelmRulesTest::BusyTrade([](TradeState& t) {
        ClickConfirm(t, 1);
        return t.CMY == 0;
    });
}
std::string TradeDescriptionsAtOpening(KelmRulesTest& w) {
    return w.TradeDescriptionsAtOpening();
}
std::string LearnBoxPlace(KelmRulesTest& w) {
    return Place(w.Widget("Psplyn").rect());
}
std::string TradeTitlePlace(KelmRulesTest& w) {
    return Place(w.Widget("Lnet").rect());
}
std::string HostOptionPlace(KelmRulesTest& w) {
    return Place(w.Widget("O1").rect());
}
std::string JoinOptionPlace(KelmRulesTest& w) {
    return Place(w.Widget("O2").rect());
}
std::string SpiritUpkeepInterval(KelmRulesTest& w) {
    return std::to_string(w.Widget("BBTimer").Interval);
}
std::string Caption(KelmRulesTest& w) {
    return w.WindowCaption();
}

const RuleCase kRuleCases[] = {
    // The hero's blow: no mark in the Kelm build, every later draw where it was.
    {"HeroBlowOnASurvivor", HeroBlowOnASurvivor, "marks 1 paralysed 150 heal 2 poisoned 770",
     "marks 0 paralysed 150 heal 2 poisoned 770"},
    // A melee monster paralyses the hero without a mark (a ranged one marks him in both).
    {"MeleeBlowParalysesTheHero", MeleeBlowParalysesTheHero, "paralysed 120 marks 1",
     "paralysed 120 marks 0"},
    // The Kelm monster step keeps the tint it draws.
    {"PoisonedMonsterTint", PoisonedMonsterTint, "10,20,30", "0,255,0"},
    {"ParalysedMonsterTint", ParalysedMonsterTint, "10,20,30", "80,80,80"},
    // The spirit outlives the hero's MP, and keeps closer: (dx, dy) from the view's corner
    // cell, the hero's cell being (1, 1).
    {"SpiritLevelAtZeroMp", SpiritLevelAtZeroMp, "0", "2"},
    {"SpiritRight7", SpiritRight7, "walk 6", "jump"},
    {"SpiritLeft7", SpiritLeft7, "walk 2", "jump"},
    {"SpiritBelow5", SpiritBelow5, "stay", "walk 0"},
    {"SpiritBelow7", SpiritBelow7, "walk 0", "jump"},
    {"SpiritAbove5", SpiritAbove5, "walk 4", "stay"},
    {"SpiritAbove7", SpiritAbove7, "walk 4", "jump"},
    // The five texts: the hot key of 精灵召唤 (yellow in both), 炼尸咒's cost, and the
    // trade window's busy lines (nothing more is queued).
    {"SpiritSummonedByKey", SpiritSummonedByKey, "精灵召唤 255,255,0 L1", "精灵启动 255,255,0 L1"},
    {"SpiritDismissedByKey", SpiritDismissedByKey, "召唤停止 255,255,0 L0",
     "精灵关闭 255,255,0 L0"},
    {"CorpseDescription", CorpseDescription, "炼尸咒1级，下一级需要技能点：2点。 消耗MP：1",
     "炼尸咒1级，下一级需要技能点：2点。 消耗MP：2"},
    {"SayWhileBusy", SayWhileBusy, "\r\n■ 发送任务忙 请放慢发言速度 ■ waiting 2",
     "\r\n■ 任务忙 请放慢速度■ waiting 2"},
    {"ConfirmWhileBusy", ConfirmWhileBusy, "\r\n■ 任务忙 请不要按的太快 ■ waiting 2",
     "\r\n■ 任务忙 请放慢速度  ■ waiting 2"},
    // The trade window's descriptions are cleared at its load in the Kelm build.
    {"TradeDescriptionsAtOpening", TradeDescriptionsAtOpening, "[0][0]", "[][]"},
    // Places, given in twips. `Pnet` moves by 10 twips, less than a pixel: no row.
    {"LearnBoxPlace", LearnBoxPlace, Place(Twips(180, 1440, 2865, 915)),
     Place(Twips(150, 1440, 2865, 915))},
    {"TradeTitlePlace", TradeTitlePlace, Place(Twips(150, 210, 4725, 255)),
     Place(Twips(180, 210, 4635, 255))},
    {"HostOptionPlace", HostOptionPlace, Place(Twips(540, 870, 1455, 255)),
     Place(Twips(630, 840, 1455, 255))},
    {"JoinOptionPlace", JoinOptionPlace, Place(Twips(2760, 870, 1455, 255)),
     Place(Twips(2760, 840, 1455, 255))},
    // The spirit's MP drain, and the window's title.
    {"SpiritUpkeepInterval", SpiritUpkeepInterval, "2500", "2000"},
    {"Caption", Caption, "KZVelden SORVO模式", "KZVelden KELM模式"},
};

INSTANTIATE_TEST_SUITE_P(BothBuilds, KelmRulesTest,
                         ::testing::Combine(::testing::Values(kSorvo, kKelm),
                                            ::testing::ValuesIn(kRuleCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// --- The Kelm build alone ---

class KelmBuildTest : public KelmRulesBase {
public:
    const Build& build() const override { return kKelm; }
};

TEST_F(KelmBuildTest, APoisonedParalysedMonsterIsGreyThenGreenThenItsKindsColour) {
    MonRec& m = Monster(3, 3);
    m.Poisoned = 4;
    m.Paralysed = 1;
    FixedRandom rnd({0.9});
    MonsterTick();
    EXPECT_EQ(TintOf(m), "80,80,80");
    MonsterTick();
    EXPECT_EQ(TintOf(m), "0,255,0") << "the first frame after its paralysis ran out";
    MonsterTick();
    EXPECT_EQ(TintOf(m), "0,255,0");
    MonsterTick();
    EXPECT_EQ(m.Poisoned, 0);
    EXPECT_EQ(TintOf(m), "10,20,30") << "the frame in which its poison runs out";
    EXPECT_EQ(m.A, 255);
}

TEST_F(KelmBuildTest, ADeadMonsterBothPoisonedAndParalysedKeepsItsTint) {
    MonRec& m = Monster(3, 3);
    m.Poisoned = m.Paralysed = 50;
    m.R = 1;
    m.G = 2;
    m.B = 3;
    m.Hp = 0;
    m.State = "死亡";
    FixedRandom rnd({0.9});
    MonsterTick();
    EXPECT_EQ(TintOf(m), "1,2,3");
}

TEST_F(KelmBuildTest, ARangedMonsterStillMarksTheHeroItParalyses) {
    Striking(4);
    EXPECT_EQ(BlowParalysesTheHero(), "paralysed 120 marks 1");
}

TEST_F(KelmBuildTest, ASpiritAtZeroMpFreezesAndGoesOnWhereItStoodAndNeverTakesMpBelowZero) {
    Spirit.Level = 1;
    Spirit.X = ViewLeft + 8;
    Spirit.Y = ViewTop + 9;
    Spirit.State = "移动";
    Spirit.StateFrame = 4;
    Hero.Mp = 0;
    for (int32_t i = 0; i < 5; ++i) {
        SpiritTick();
        PaySpiritUpkeep();
    }
    EXPECT_EQ(Hero.Mp, 0);
    EXPECT_EQ(Spirit.Level, 1);
    EXPECT_EQ(Spirit.StateFrame, 4) << "it does nothing while the hero has no MP";
    EXPECT_EQ(Spirit.X, ViewLeft + 8);
    Hero.Mp = 1;
    SpiritTick();
    EXPECT_EQ(Spirit.StateFrame, 5);
    PaySpiritUpkeep();
    PaySpiritUpkeep();
    EXPECT_EQ(Hero.Mp, 0);
}

// The shared mends hold under the Kelm rules too: kinds of speed 0, a spirit of a level past
// 3, and cell codes that name no monster.
TEST_F(KelmBuildTest, TheSharedMendsHoldUnderTheKelmRules) {
    MonRec& m = Monster(1, 0);
    MonKinds[1].DcSpeed = MonKinds[1].StepSpeed = 0;
    m.State = "追击";
    MapCells.Set(HeroCellX() + 2, HeroCellY(), "M9999");
    MapCells.Set(HeroCellX() + 3, HeroCellY(), "M");
    Spirit.Level = 7;
    Spirit.X = HeroCellX();
    Spirit.Y = HeroCellY();
    Hero.HP = 5;
    FixedRandom rnd({0.1, 0.4, 0.7});
    for (int32_t f = 0; f < 200; ++f) {
        clock_.Advance(26);
        SpiritTick();
        MonsterTick();
        PlayerTick();
        PaySpiritUpkeep();
        if (Hero.HP < 1) Hero.HP = 5;
    }
    EXPECT_GE(Hero.Mp, 0);
    for (const FloatTextRec& f : FloatTexts) {
        EXPECT_NE(f.Text, "70") << "a spirit past level 3 heals as level 3";
    }
}

}  // namespace
}  // namespace kz::test
