#include "world/monster_death.h"

#include <climits>

#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "platform/ui/controls.h"
#include "world/attribute_panel.h"
#include "world/ground_items.h"
#include "world/item_creation.h"
#include "world/level_up.h"
#include "world/monster_step.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kStoryJinMo = 30;     // the golden demon begs for his life
constexpr int32_t kStoryNiuMo = 33;     // the bull demon king falls
constexpr int32_t kDeathSoundStep = 4;  // the death cry on this animation step
constexpr int32_t kDropStep = 5;        // the drops on this animation step

// The potions a kind of that much HP may drop, with the chance (1 in n) of each.
struct PotionDrop {
    int32_t hp_from, hp_to;
    const char* hp_potion;
    const char* mp_potion;
    int32_t n;
};
constexpr PotionDrop kPotionDrops[] = {
    {1, 80, "金创药小", "魔法药小", 20},
    {81, 150, "金创药中", "魔法药中", 20},
    {201, INT32_MAX, "金创药大", "魔法药大", 15},
};

const MonKindRec* KindOf(const MonRec& mon) {
    if (mon.Kind < 1 || mon.Kind > MonKinds.Upper()) return nullptr;
    return &MonKinds[mon.Kind];
}

void ShowStory(const std::string& text) {
    GamePause = 1;
    if (Control* say = MainControl("LSay")) say->Caption = text;
    if (Control* box = MainControl("Pspt")) box->Visible = true;
}

}  // namespace

void RaiseStoryEvent(int32_t e) {
    if (e < 1 || e > kStoryFlagCount) return;
    Et[e] = 1;
    SaveGame();
    if (e == kStoryJinMo) {
        ShowStory(
            "“大侠，你饶了我吧！”金魔向你求饶\r\n"
            "“镇墓玉石在哪？”你问金魔\r\n"
            "“那石头被新月岛牛魔王拿去了啊”金魔很慌张\r\n"
            "“把你留在世上，只能给苍生带来灾难。”说罢你给金魔致命一击。之后心想：我应该去小渔村问以"
            "下新月岛的下落。");
    } else if (e == kStoryNiuMo) {
        ShowStory("你杀死了牛魔王，拿到了镇墓玉石。");
    }
}

bool StartMonsterDeath(int32_t n) {
    MonRec& mon = Mons[n];
    mon.State = "死亡";
    mon.StateFrame = 1;
    mon.AnimStep = 1;
    if (MgcLockTarget == n) MgcLockTarget = 0;
    if (const MonKindRec* kind = KindOf(mon)) {
        AddExperience(kind->Ex);
        RaiseStoryEvent(kind->Event);
    }
    CheckLevelUp();
    return MonsterDyingStep(n);
}

bool MonsterDyingStep(int32_t n) {
    MonRec& mon = Mons[n];
    const int32_t d = mon.Direction;
    if (mon.StateFrame == 1) {
        mon.AnimStep = 1;
        mon.Frame = d * 10 + 129;
    }
    bool end_step = false;
    if (mon.StateFrame % 4 == 0) {
        ++mon.AnimStep;
        mon.Frame = d * 10 + mon.AnimStep + 128;
        const MonKindRec* kind = KindOf(mon);
        if (mon.AnimStep == kDeathSoundStep && kind) PlayMonsterSound(kind->Wav, "-4");
        // The monsters' step ends once every name is placed; when the rings run out first,
        // the names left are lost and the scan goes on.
        if (mon.AnimStep == kDropStep)
            end_step = !kind || PlaceDrops(mon.X, mon.Y, RollDrops(*kind));
    }
    if (mon.StateFrame == kDeathLeaveFrame) {
        MapCells.Set(mon.X, mon.Y, "");
        Corpses.Set(mon.X, mon.Y, n);
    }
    return end_step;
}

std::vector<std::string> RollDrops(const MonKindRec& kind) {
    std::vector<std::string> names;
    int32_t count = ValInt(kind.Items[0]);
    if (count > kDropCount) count = kDropCount;
    for (int32_t j = 1; j <= count; ++j) {
        const std::string& name = kind.Items[j];
        if (name.empty()) continue;
        const int32_t chance = Int(Val(kind.Items[j + 31]));
        if (Int(Rnd() * chance) == 0) names.push_back(name);
    }
    for (const PotionDrop& p : kPotionDrops) {
        if (kind.Hp < p.hp_from || kind.Hp > p.hp_to) continue;
        if (Int(Rnd() * p.n) == 0) names.emplace_back(p.hp_potion);
        if (Int(Rnd() * p.n) == 0) names.emplace_back(p.mp_potion);
    }
    return names;
}

bool PlaceDrops(int32_t x, int32_t y, std::vector<std::string> names) {
    size_t next = 0;
    ForEachFreeCellAround(x, y, [&](int32_t cx, int32_t cy) {
        // A name the item table lacks gives nothing and leaves the cell to the next name.
        while (next < names.size()) {
            ItemRec item = MakeDropItem(names[next++]);
            if (item.Empty()) continue;
            PutGroundItem(cx, cy, item);
            break;
        }
        return next < names.size();
    });
    return next >= names.size();
}

}  // namespace kz
