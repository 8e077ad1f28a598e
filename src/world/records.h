// The game's records: the hero, an item, a monster kind, a monster, the spirit and the
// small records of messages, the return point and the pointed monster.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/checked.h"
#include "platform/core/fixed_text.h"

namespace kz {

constexpr int kItemSlotCount = 120;  // equipment 1-10, belt 11-16, bag 21-56, bank 61-120
constexpr int kSkillTextCount = 20;  // skills 1-15 are read, 16-20 only stored
constexpr int kDropCount = 30;       // names in one monster kind's drop list

// One item, never stacked. An empty `Name` marks an empty slot.
struct ItemRec {
    int32_t X = 0, Y = 0;  // the cell of an item lying on the ground
    std::string Name;
    int32_t Type = 0;
    FixedText<1> Type2;
    int32_t Pic1 = 0;  // icon
    int32_t Pic2 = 0;  // picture set when worn (weapon in slot 1, body in slot 5)
    int32_t Hp = 0, Mp = 0;
    int32_t Dc = 0, DcMax = 0, DcSpeed = 0;
    int32_t Mc = 0, McMax = 0;
    int32_t Df = 0, DfMax = 0;
    int32_t Mf = 0, MfMax = 0;
    int32_t Nb = 0, Acc = 0, Weight = 0;
    int32_t XiHP = 0, MaBi = 0, Luck = 0, zd = 0;
    int32_t dzlevel = 0;  // forge level 0-9
    int32_t Money = 0;    // sell price; -1 cannot be sold
    int32_t NdDc = 0, NdMc = 0, NdLevel = 0;
    int32_t SP = 0;  // skill raised by one level while worn, 0 none
    int32_t JP = 0;  // bonus score of the random extras
    int32_t Ex = 0;  // weapon experience

    bool Empty() const { return Name.empty(); }
};

// The colour in which the Kelm build draws the hero.
struct TintRec {
    int32_t R = 255, G = 255, B = 255, A = 255;
};

// The hero, and the copy of his own attributes kept while a transformation lasts.
struct HeroRec {
    std::string ID;     // name, also the save file's name
    std::string ZhiYe;  // profession: "战士", "道士" or "法师"
    int32_t HP = 0, HpMax = 0, Mp = 0, MpMax = 0;
    int32_t Dc = 0, DcMax = 0, Mc = 0, McMax = 0;
    int32_t Df = 0, DfMax = 0, Mf = 0, MfMax = 0;
    int32_t Nb = 0, Acc = 0, DcSpeed = 0;
    int32_t XiHP = 0, MaBi = 0, zd = 0, Luck = 0;
    int32_t Heavy = 0;  // carrying capacity
    int32_t Money = 0, Bank = 0;
    int32_t SP = 0;  // stored and saved back unchanged
    int32_t Ex = 0, Level = 0, LevelPoint = 0, SpPoint = 0;
    FixedText<3> ActState;  // "停", "走", "跑", "攻击", "魔法", "被攻击", "死亡", or blanks
    int32_t Direction = 0;  // 0 up, clockwise to 7
    int32_t ActFrame = 0;   // frames in the current action; -1 at an action's end
    int32_t ActStep = 0;    // animation step, counted from 1
    int32_t Paralysed = 0, Poisoned = 0;  // frames left
    int32_t HeroFrame = 0;                // picture 1-280 of body, head and weapon sets
    int32_t X = 0, Y = 0;                 // the 0-based cell read from the save
    CheckedArray<ItemRec, 1, kItemSlotCount> ItemSlots;
    CheckedArray<std::string, 1, kSkillTextCount> M;  // skill strings: key part + level digit
    int32_t NowMc = 0;     // skill the right button casts, 0 none
    uint64_t LastCast = 0; // tick of the last cast start
    uint8_t MapS = 0;      // highest town reached
    TintRec PlayerTint;
};

// One monster kind: a row of the difficulty's monster table.
struct MonKindRec {
    int32_t Pic = 0;
    std::string MonName;
    int32_t Type = 0;  // death animation set
    std::string Wav;   // sound stem
    int32_t Hp = 0;
    int32_t Dc = 0, DcMax = 0, Df = 0, DfMax = 0, Mf = 0, MfMax = 0;
    int32_t Nb = 0, MaBi = 0, XiHP = 0, zd = 0;
    int32_t ActType = 0;  // 0 melee, above 0 ranged and the effect shown on the hero
    int32_t DcSpeed = 0, StepSpeed = 0, DcSleep = 0;
    int32_t Ex = 0;   // experience given
    int32_t Eye = 0;  // sight in cells
    int32_t R = 0, G = 0, B = 0, A = 0;
    int32_t Event = 0;  // story flag raised at its death, 0 none
    // 0: the number of drops n as text; 1..n the names; j + 31 the chance text of name j.
    CheckedArray<std::string, 0, 61> Items;
};

// One monster, live on the current sub-map or a spawn template.
struct MonRec {
    int32_t X = 0, Y = 0;
    int32_t Kind = 0;  // index into MonKinds
    int32_t Pic = 0;
    int32_t Hp = 0;
    FixedText<3> State;  // "停", "移动", "追击", "攻击", "被攻击", "死亡", "间歇"
    int32_t HitFlag = 0;  // 1 = struck by a skill
    int32_t Direction = 0;
    int32_t StateFrame = 0;
    int32_t Paralysed = 0, Poisoned = 0;
    int32_t Frame = 0;  // picture 1-208 of the kind's set
    int32_t AnimStep = 0;
    int32_t OffX = 0, OffY = 0;  // pixel displacement while sliding into a cell
    uint64_t LastAction = 0;     // tick of its last aggression, blow or hurt
    int32_t R = 0, G = 0, B = 0, A = 0;
};

// The summoned spirit; `Level` 0 when none is summoned.
struct SpiritRec {
    int32_t Level = 0;
    int32_t X = 0, Y = 0;
    FixedText<2> State;  // "停止", "移动", "魔法"
    int32_t Direction = 0;
    int32_t StateFrame = 0;
    int32_t Frame = 0;  // picture of monster set 83
    int32_t AnimStep = 0;
    int32_t OffX = 0, OffY = 0;
    uint64_t LastCast = 0;
};

// One on-screen message line; `Life` 0 marks a free line.
struct MessageRec {
    int32_t R = 0, G = 0, B = 0;
    std::string Text;
    int32_t Life = 0;
};

// The hero's return point.
struct GoPointRec {
    int32_t GoMain = 0, GoSub = 0, GoX = 0, GoY = 0;
};

// The monster whose HP bar the status display shows.
struct PointedMonRec {
    int32_t Index = 0;
    int32_t Life = 0;  // frames left; 0 none
};

}  // namespace kz
