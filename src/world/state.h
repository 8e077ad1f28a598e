// The module-wide state of the game world: the hero, his items, the monsters, the maps,
// the view and the loop, alive for the whole process and used on the window thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/checked.h"
#include "platform/core/text_grid.h"
#include "world/map_grids.h"
#include "world/records.h"

namespace kz {

constexpr int kMonsterCount = 300;     // monsters of one sub-map
constexpr int kMessageLineCount = 21;  // 1..20 used, 21 always free
constexpr int kGroundItemCount = 50;   // ground item entries, at most 49 in use
constexpr int kStoryFlagCount = 40;    // story flags 1..40 are saved

using MonList = CheckedArray<MonRec, 1, kMonsterCount>;

// --- The hero ---
extern HeroRec Hero;        // the hero
extern HeroRec BaseHero;    // his own attributes while a transformation replaces them
extern GoPointRec GoPoint;  // the return point
extern CheckedArray<int32_t, 0, kStoryFlagCount>
    Et;  // story flags; 19 intro seen, 20 difficulty unlocked

// --- Monsters ---
extern CheckedVector<MonKindRec> MonKinds;              // kinds 1..MonKindCount; 0 stays empty
extern int32_t MonKindCount;                            // kinds in use
extern MonList Mons;                                    // live monsters of the current sub-map
extern CheckedArray<MonList, 0, kSubMapCount> MapMons;  // spawn templates of every sub-map
extern SpiritRec Spirit;                                // the summoned spirit
extern PointedMonRec PointedMon;                        // monster whose HP bar shows

// --- Map state of the loaded main map ---
extern int32_t MainMap;                                        // loaded main map
extern int32_t SubMap;                                         // current sub-map
extern MapLayerGrids MapLayers;                                // four layers of every cell
extern MapBlockGrids MapBlock;                                 // starting occupancy of every cell
extern CheckedArray<std::string, 0, kSubMapCount> MapNames;    // sub-map names
extern CheckedArray<std::string, 0, kSubMapCount> MapScripts;  // sub-map entry scripts
extern CheckedArray<int32_t, 0, kSubMapCount> MapWidth;        // sub-map widths in cells
extern CheckedArray<int32_t, 0, kSubMapCount> MapHeight;       // sub-map heights in cells

// --- State of the current sub-map ---
// Working occupancy: "" free, "1" blocked, "M" + four digits a monster. Off the map: blocked.
class CellCodes {
public:
    const std::string& Get(long x, long y) const { return cells_.Get(x, y, kBlocked); }
    void Set(long x, long y, const std::string& code) { cells_.Set(x, y, code); }
    void Clear() { cells_.Fill(std::string()); }
    static bool InRange(long x, long y) { return decltype(cells_)::InRange(x, y); }

private:
    static inline const std::string kBlocked = "1";
    CellGrid<std::string, kMapSize> cells_;
};

// Numbers per cell of the current sub-map; off the map every cell holds 0.
class CellNumbers {
public:
    int32_t Get(long x, long y) const { return cells_.Get(x, y, 0); }
    void Set(long x, long y, int32_t value) { cells_.Set(x, y, value); }
    void Clear() { cells_.Fill(0); }

private:
    CellGrid<int32_t, kMapSize> cells_;
};

extern CellCodes MapCells;       // working occupancy of the current sub-map
extern int32_t MapMonCount;      // monster codes at entry, +1 for each monster a script adds
extern CellNumbers Corpses;      // monster whose finished corpse lies on a cell, 0 none
extern CellNumbers GroundItems;  // ground entry on a cell, 0 none
extern CheckedArray<ItemRec, 1, kGroundItemCount> GroundItemList;  // items on the ground
extern int32_t GroundItemCount;                                    // entries in use

// --- View and input ---
extern int32_t ViewLeft,
    ViewTop;  // the view's origin; the hero stands on (ViewLeft + 8, ViewTop + 8)
extern int32_t ScrollX, ScrollY;  // pixel shift of the view while the hero steps
extern int32_t ViewColFrom, ViewColTo, ViewRowFrom, ViewRowTo;  // view cells drawn
extern int32_t MouseTileX, MouseTileY;                          // view cell under the cursor
extern int32_t MouseLeftHeld, MouseRightHeld;                   // 0 or 1
extern int32_t SelItemNo;                                       // slot held by the mouse, 0 none
extern uint64_t LastUseTick;  // tick of the last item use by key or click

// --- Hero rule state ---
extern int32_t HealPool, ManaPool;                     // HP and MP still to drip in
extern int32_t RecoverTime;                            // regeneration interval in ms
extern uint64_t RecoverTick, DripTick;                 // ticks of the last regeneration and drip
extern int32_t ZhenQiOn;                               // skill 4 switched on
extern int32_t ZhenQiSwing, ZhanKongSwing, CritSwing;  // what the current swing is
extern int32_t SpellTargetX, SpellTargetY;             // cell the current cast aims at
extern int32_t MgcLockTarget;                          // monster held by the magic lock, 0 none
extern int32_t SetLevel;                               // 5 while the worn items form a set
extern int32_t BodyLook, WeaponLook;                   // hero picture sets

// --- Loop, progress and settings ---
extern int32_t Running;         // the loop runs while set
extern int32_t GamePause;       // no frames while set
extern int32_t FrameInterval;   // ms between frame starts
extern uint64_t LastFrameTick;  // tick of the last frame start
extern int32_t FrameCount;      // frames since the frame-rate timer last read it
extern int32_t Fps;             // frames of the last whole second
extern uint8_t GameLevel;       // difficulty 1..3, 0 before a game
extern int32_t NpcFrame;        // NPC animation phase 0..3
extern int32_t Snowing;         // the snow skill runs
extern int32_t GameMusic, FullHP, FullItem, AutoItem, ActNumber, MgcLock, ShowMinMap;  // settings

// --- Message lines ---
extern CheckedArray<MessageRec, 1, kMessageLineCount> MessageLines;  // 1..20 shown, 21 free

// Puts every piece of world state back to its process-start value (for tests).
void ResetWorldState();

// --- Conversions every rule uses ---
inline int32_t HeroCellX() {
    return ViewLeft + 8;
}
inline int32_t HeroCellY() {
    return ViewTop + 8;
}
// The monster number of a cell: the value of the last four characters of an "M" code, else 0.
int32_t MonsterAt(long x, long y);
// The level digit of skill n: the numeric value of the last character of `M`(n).
int32_t SkillLevel(const HeroRec& hero, int n);
// The hot key 1..8 skill n is bound to ("F" and that digit in front of its text), 0 none.
int32_t SkillHotKey(const HeroRec& hero, int n);
// The key part of skill n's text as shown: its first two characters, but "??" for an "F"
// with a digit outside 1..8.
std::string SkillKeyPart(const HeroRec& hero, int n);
// Skill n's text becomes the key part and the level, kept to one digit 0..9.
void SetSkillText(HeroRec& hero, int n, const std::string& key_part, int32_t level);
// The hero is transformed while his body look is one of the shapes (100 or more).
inline bool IsTransformed() {
    return BodyLook >= 100;
}

// Unit steps by direction, rows growing downward.
constexpr int kDirDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

}  // namespace kz
