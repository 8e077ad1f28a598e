// Every sound the main window and the rules play, with sound effects on and off: each plays
// while they are on and none while they are off, but the few that sound regardless (the
// start menu's clicks, the dialogue's links and close, what scripts give and the gold picked
// up).
#include <functional>

#include "effects/map_effects.h"
#include "effects/skill_runner.h"
#include "mainwindow/hero_roster.h"
#include "mainwindow/item_panel.h"
#include "platform/core/random.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "script/script_runner.h"
#include "service_fixture.h"
#include "world/combat_fixture.h"
#include "world/effect_slots.h"
#include "world/ground_items.h"
#include "world/hero_combat.h"
#include "world/hero_step.h"
#include "world/item_use.h"
#include "world/monster_step.h"
#include "world/spirit_step.h"

namespace kz::test {
namespace {

using namespace item_names;

class SoundTable;

// One action: what it needs, the action itself, and the sounds it plays with sound effects
// on, on the single voice and on the channel ring.
struct SoundRow {
    const char* name;
    std::function<void(SoundTable&)> arrange;
    std::function<void(SoundTable&)> act;
    std::vector<std::string> wav = {}, mci = {};
    bool regardless = false;  // the same sounds with sound effects off
};

class SoundTable : public ServiceTest,
                   public ::testing::WithParamInterface<std::tuple<SoundRow, int32_t>> {
public:
    using ServiceTest::Click;
    using ServiceTest::Get;
    using ServiceTest::Hold;
    using ServiceTest::MakeSaveFile;
    using ServiceTest::Put;

    // Monster 1, of a melee kind whose sounds are "mon-1" to "mon-4", idle on (x, y).
    static MonRec& Monster(int32_t x, int32_t y) {
        MonKinds.Redim(1);
        MonKindCount = 1;
        return kz::testing::PlaceIdleMonster(1, x, y);
    }
    // The bank's entry 0 holding the item of bank slot 61, as the load writes it.
    void StoreInTheBank(const char* name) {
        Put(kBankFirst, name);
        Get("BankList").List[0] = name;
        Get("BankList").SetListIndex(0);
    }
    uint64_t Now() const { return clock.now(); }

protected:
    void SetUp() override {
        ServiceTest::SetUp();
        hooks().PlayWav = [this](const std::string& stem) { wav.push_back(stem); };
        hooks().PlayWavMci = [this](const std::string& stem) { mci.push_back(stem); };
        hooks().DoGive = [](const std::string&) {};
        hooks().DoMove = [](const std::string&) {};
        SetInputBoxHook([](const InputBoxRequest&) { return std::optional<std::string>("10"); });
        SetSkillCanvas(SkillCanvas{[](const SkillSprite&) {}});
        ResetEffectSlots();
        Hero.HP = Hero.HpMax = 100;
        Hero.Mp = Hero.MpMax = 100;
        Hero.McMax = 3;
        Hero.Money = 5000;
    }
    void TearDown() override {
        SetInputBoxHook({});
        SetSkillCanvas({});
        ResetEffectSlots();
        ServiceTest::TearDown();
    }

    std::vector<std::string> wav, mci;
};

void PrintTo(const SoundRow& row, std::ostream* os) {
    *os << row.name;
}

// A script run as the command box runs it.
std::function<void(SoundTable&)> Script(const char* text) {
    return [text](SoundTable&) { RunScript(text, 1); };
}
// A click on a control of the main window.
std::function<void(SoundTable&)> ClickOn(const char* name, int32_t index = kNoIndex) {
    return [name, index](SoundTable& t) { t.Click(name, index); };
}
// An item of the sample table used from bag slot 21.
std::function<void(SoundTable&)> PutToUse(const char* name) {
    return [name](SoundTable& t) {
        t.MakeSaveFile();
        t.Put(21, name);
    };
}
void UseBagSlot(SoundTable&) {
    UseItem(21);
}
// The weapon of bag slot 30 in the hand at the forge, with the ore and gold of its level.
std::function<void(SoundTable&)> AtTheForge(int32_t dzlevel) {
    return [dzlevel](SoundTable& t) {
        t.MakeSaveFile();
        RunScript("#WUP", 1);
        t.Put(30, kWoodSword).dzlevel = dzlevel;
        t.Hold(30);
        t.Put(40, kIronOre);
    };
}
// The hero in an action state from its first frame, and the frames he then runs.
std::function<void(SoundTable&)> HeroState(const char* state, int32_t direction = 2) {
    return [state, direction](SoundTable&) {
        Hero.ActState = state;
        Hero.ActFrame = 0;
        Hero.Direction = direction;
    };
}
std::function<void(SoundTable&)> Frames(int32_t n) {
    return [n](SoundTable&) {
        for (int32_t i = 0; i < n; ++i) PlayerTick();
    };
}
void WearTheSword(SoundTable& t) {
    SidePanelTest::Wear(1, kWoodSword);
    Hero.Direction = 2;
    (void)t;
}
// An item lying under the hero, who picks up what lies under him by himself.
std::function<void(SoundTable&)> Underfoot(const char* name) {
    return [name](SoundTable&) {
        AutoItem = 1;
        Hero.ActState = "停";
        Hero.ActFrame = 5;
        ItemRec item =
            std::string(name).starts_with("金币") ? ItemRec{} : SidePanelTest::Item(name);
        item.Name = name;
        PutGroundItem(ViewLeft + 8, ViewTop + 8, item);
    };
}

const SoundRow kSoundRows[] = {
    // The main window's panels.
    {"pick_up_a_bag_item",
     [](SoundTable& t) { t.Put(21, kHpPotionSmall); },
     [](SoundTable&) { SlotMouseDown(21, vk::kLeftButton); },
     {"选取"}},
    {"pick_a_shop_entry",
     Script("#BUY@金创药小@#ENDBUY"),
     [](SoundTable& t) { t.Get("BuyList").SetListIndex(0); },
     {"按键1"}},
    {"buy",
     [](SoundTable& t) {
         RunScript("#BUY@金创药小@#ENDBUY", 1);
         t.Get("BuyList").SetListIndex(0);
     },
     ClickOn("Command12"),
     {"按键1"}},
    {"sell",
     [](SoundTable& t) {
         RunScript("#SELL", 1);
         t.Put(25, kHpPotionSmall);
         t.Hold(25);
     },
     ClickOn("Command10"),
     {"按键1"}},
    {"store_in_the_bank",
     [](SoundTable& t) {
         RunScript("#BANK", 1);
         t.Put(25, kHpPotionSmall);
         t.Hold(25);
     },
     ClickOn("Command5"),
     {"按键1"}},
    {"take_from_the_bank",
     [](SoundTable& t) {
         RunScript("#BANK", 1);
         t.StoreInTheBank(kHpPotionSmall);
     },
     ClickOn("Command6"),
     {"按键1"}},
    {"deposit_gold", Script("#BANK"), ClickOn("Command7"), {"钱"}},
    {"withdraw_gold",
     [](SoundTable&) {
         RunScript("#BANK", 1);
         Hero.Bank = 100;
     },
     ClickOn("Command8"),
     {"钱"}},
    {"forge", AtTheForge(0), ClickOn("Command21"), {"升级成功"}},
    {"forge_with_extras",
     AtTheForge(3),
     [](SoundTable& t) {
         FixedRandom hits({0.0});
         t.Click("Command21");
     },
     {"升级成功", "升级成功"}},
    {"forge_and_fail",
     AtTheForge(1),
     [](SoundTable& t) {
         FixedRandom miss({0.99});
         t.Click("Command21");
     },
     {"升级失败"}},
    {"continue_from_the_menu", nullptr, ClickOn("Label2"), {"按键1"}},
    {"save_from_the_menu", [](SoundTable& t) { t.MakeSaveFile(); }, ClickOn("Label4"), {"按键1"}},
    {"tick_a_setting", nullptr, [](SoundTable& t) { t.Get("LAutoItem").SetValue(1); }, {"按键1"}},
    {"open_the_bag_page", nullptr, ClickOn("SysB3"), {"按键2"}},
    {"back_to_town_after_death",
     [](SoundTable&) { Hero.HP = 0; },
     ClickOn("Label17"),
     {},
     {"传送"}},
    {"revive_where_he_fell", [](SoundTable&) { Hero.HP = 0; }, ClickOn("Label11")},
    {"follow_a_link", Script("#B1 BYE OVER"), ClickOn("Lb", 1), {"按键1"}, {}, true},
    {"close_the_dialogue", Script("HELLO"), ClickOn("Lquit"), {"按键1"}, {}, true},
    {"create_a_hero_without_a_name",
     nullptr,
     [](SoundTable&) { CreateHeroClick(); },
     {"按键1"},
     {},
     true},
    // Items used.
    {"drink_a_potion", PutToUse(kHpPotionSmall), UseBagSlot, {}, {"药水"}},
    {"read_a_town_scroll", PutToUse("回城卷"), UseBagSlot, {}, {"传送"}},
    {"take_an_antidote", PutToUse("解毒药"), UseBagSlot, {}, {"药水"}},
    {"use_an_oil", PutToUse("祝福油"), UseBagSlot, {}, {"药水"}},
    // Map effects and skills.
    {"level_up_flash",
     [](SoundTable&) { AddEffect(kEffectLevelUp, 0, 0, 0); },
     [](SoundTable&) { AdvanceEffect(1); },
     {},
     {"升级"}},
    {"transformation",
     [](SoundTable&) { AddEffect(kEffectTransform, 0, 0, 1); },
     [](SoundTable&) {
         AdvanceEffect(1);
         AdvanceEffect(1);
     },
     {},
     {"变身"}},
    {"heal_skill",
     [](SoundTable&) {
         Hero.M[8] = "F11";
         AddSpell(kSkillHeal, 0, 0, 0, 0);
     },
     [](SoundTable&) {
         RunSpellEffects2();
         RunSpellEffects();
     },
     {},
     {"HP恢复"}},
    // The monsters, the spirit and the hero.
    {"monster_flinches",
     [](SoundTable& t) {
         MonRec& m = SoundTable::Monster(ViewLeft + 10, ViewTop + 10);
         m.Direction = 2;
         m.HitFlag = 1;
         m.StateFrame = 5;
         m.LastAction = t.Now();
     },
     [](SoundTable&) {
         FixedRandom still({0.0});
         for (int32_t f = 0; f < 11; ++f) MonsterTick();
     },
     {},
     {"mon-3"}},
    {"spirit_poisons_a_monster",
     [](SoundTable&) {
         SetSpiritRules(SpiritRules{});
         Spirit = SpiritRec{};
         Spirit.Level = 1;
         Spirit.State = "停止";
         Spirit.X = ViewLeft + 8;
         Spirit.Y = ViewTop + 8;
         SoundTable::Monster(ViewLeft + 4, ViewTop + 6);
     },
     [](SoundTable&) {
         FixedRandom pick({0.4});
         SpiritTick();
     },
     {},
     {"下毒", "精灵"}},
    {"hero_is_hit", HeroState("被攻击"), Frames(10), {}, {"被攻击"}},
    {"hero_dies",
     [](SoundTable&) {
         Hero.HP = 0;
         Hero.ActState = "攻击";
     },
     Frames(3),
     {},
     {"死亡"}},
    {"hero_walks", HeroState("走"), Frames(24), {"走", "走"}},
    {"hero_runs", HeroState("跑"), Frames(18), {"走", "走"}},
    {"swing_at_nothing", WearTheSword, [](SoundTable&) { HeroBlow(); }, {}, {"挥空"}},
    {"swing_bare_handed", nullptr, [](SoundTable&) { HeroBlow(); }, {}, {"徒手"}},
    {"blow_that_lands",
     [](SoundTable& t) {
         WearTheSword(t);
         SoundTable::Monster(ViewLeft + 9, ViewTop + 8);
     },
     [](SoundTable&) {
         FixedRandom hit({0.0});
         HeroBlow();
     },
     {},
     {"剑击"}},
    {"critical_swing",
     [](SoundTable& t) {
         WearTheSword(t);
         Hero.ActState = "攻击";
         Hero.ActStep = 2;
         Hero.ActFrame = 3 * SwingFramesPerPicture(Hero.DcSpeed);
         CritSwing = 1;
     },
     [](SoundTable&) { AttackState(); },
     {},
     {"会心一击"}},
    {"pick_up_clothes", Underfoot(kRobe), Frames(1), {"衣服"}},
    {"pick_up_gold", Underfoot("金币100"), Frames(1), {"钱"}, {}, true},
    // What scripts give and change.
    {"script_gives_an_item", nullptr, Script("#GIVE 金创药小 1"), {"衣服"}, {}, true},
    {"script_gives_gold", nullptr, Script("#GIVE 金币 5"), {"钱"}, {}, true},
    {"script_changes_gold", nullptr, Script("#CHANGE MONEY + 5"), {"钱"}, {}, true},
};

TEST_P(SoundTable, PlaysOnlyWhileSoundEffectsAreOn) {
    const auto& [row, music] = GetParam();
    if (row.arrange) row.arrange(*this);
    GameMusic = music;
    Get("LGameMusic").SetValue(music);
    wav.clear();
    mci.clear();
    row.act(*this);
    const bool plays = music == 1 || row.regardless;
    EXPECT_EQ(wav, plays ? row.wav : std::vector<std::string>{});
    EXPECT_EQ(mci, plays ? row.mci : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Actions, SoundTable,
                         ::testing::Combine(::testing::ValuesIn(kSoundRows),
                                            ::testing::Values(1, 0)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 1 ? "_on" : "_off");
                         });

}  // namespace
}  // namespace kz::test
