/*
 * Defines the shared world variables and the few functions that interpret their text codes. The
 * rules read and write these globals directly, so a value set by one rule is what the next one
 * sees. ResetWorldState returns them to their starting values. The other functions decode a cell's
 * occupancy code into a monster number, and split a skill's text into its key part in front and
 * its level digit at the end.
 */
#include "world/state.h"

#include <algorithm>

#include "platform/core/fixed_text.h"
#include "platform/text/text.h"

namespace kz {

HeroRec Hero;
HeroRec BaseHero;
GoPointRec GoPoint;
CheckedArray<int32_t, 0, kStoryFlagCount> Et;

CheckedVector<MonKindRec> MonKinds;
int32_t MonKindCount = 0;
MonList Mons;
CheckedArray<MonList, 0, kSubMapCount> MapMons;
SpiritRec Spirit;
PointedMonRec PointedMon;

int32_t MainMap = 0;
int32_t SubMap = 0;
MapLayerGrids MapLayers;
MapBlockGrids MapBlock;
CheckedArray<std::string, 0, kSubMapCount> MapNames;
CheckedArray<std::string, 0, kSubMapCount> MapScripts;
CheckedArray<int32_t, 0, kSubMapCount> MapWidth;
CheckedArray<int32_t, 0, kSubMapCount> MapHeight;

CellCodes MapCells;
int32_t MapMonCount = 0;
CellNumbers Corpses;
CellNumbers GroundItems;
CheckedArray<ItemRec, 1, kGroundItemCount> GroundItemList;
int32_t GroundItemCount = 0;

int32_t ViewLeft = 0, ViewTop = 0;
int32_t ScrollX = 0, ScrollY = 0;
int32_t ViewColFrom = 0, ViewColTo = 0, ViewRowFrom = 0, ViewRowTo = 0;
int32_t MouseTileX = 0, MouseTileY = 0;
int32_t MouseLeftHeld = 0, MouseRightHeld = 0;
int32_t SelItemNo = 0;
uint64_t LastUseTick = 0;

int32_t HealPool = 0, ManaPool = 0;
int32_t RecoverTime = 0;
uint64_t RecoverTick = 0, DripTick = 0;
int32_t ZhenQiOn = 0;
int32_t ZhenQiSwing = 0, ZhanKongSwing = 0, CritSwing = 0;
int32_t SpellTargetX = 0, SpellTargetY = 0;
int32_t MgcLockTarget = 0;
int32_t SetLevel = 0;
int32_t BodyLook = 0, WeaponLook = 0;

int32_t Running = 0;
int32_t GamePause = 0;
int32_t FrameInterval = 0;
uint64_t LastFrameTick = 0;
int32_t FrameCount = 0;
int32_t Fps = 0;
uint8_t GameLevel = 0;
int32_t NpcFrame = 0;
int32_t Snowing = 0;
int32_t GameMusic = 0, FullHP = 0, FullItem = 0, AutoItem = 0, ActNumber = 0, MgcLock = 0,
        ShowMinMap = 0;

CheckedArray<MessageRec, 1, kMessageLineCount> MessageLines;

// A variable added above needs its line here too, or its value carries over from one test to the
// next. The settings go to 0, not to kDefaultSettings, and state kept elsewhere, such as the
// spirit rules and HeroSaveFile, is left as it is.
void ResetWorldState() {
    Hero = HeroRec{};
    BaseHero = HeroRec{};
    GoPoint = GoPointRec{};
    Et.Fill(0);
    MonKinds.Redim(0);
    // Reset together with the vector, since the count says which of its entries are in use.
    MonKindCount = 0;
    Mons.Fill(MonRec{});
    for (auto& list : MapMons) list.Fill(MonRec{});
    Spirit = SpiritRec{};
    PointedMon = PointedMonRec{};
    MainMap = SubMap = 0;
    MapLayers.Clear();
    MapBlock.Clear();
    MapNames.Fill({});
    MapScripts.Fill({});
    MapWidth.Fill(0);
    MapHeight.Fill(0);
    // Cleared cells hold "" and so count as free; cells off the map still read as blocked.
    MapCells.Clear();
    MapMonCount = 0;
    Corpses.Clear();
    GroundItems.Clear();
    GroundItemList.Fill(ItemRec{});
    GroundItemCount = 0;
    ViewLeft = ViewTop = ScrollX = ScrollY = 0;
    ViewColFrom = ViewColTo = ViewRowFrom = ViewRowTo = 0;
    MouseTileX = MouseTileY = MouseLeftHeld = MouseRightHeld = SelItemNo = 0;
    LastUseTick = 0;
    HealPool = ManaPool = RecoverTime = 0;
    RecoverTick = DripTick = 0;
    ZhenQiOn = ZhenQiSwing = ZhanKongSwing = CritSwing = 0;
    SpellTargetX = SpellTargetY = MgcLockTarget = SetLevel = BodyLook = WeaponLook = 0;
    Running = GamePause = FrameInterval = FrameCount = Fps = 0;
    LastFrameTick = 0;
    GameLevel = 0;
    NpcFrame = Snowing = 0;
    GameMusic = FullHP = FullItem = AutoItem = ActNumber = MgcLock = ShowMinMap = 0;
    MessageLines.Fill(MessageRec{});
}

// "M0042" gives 42, while "M42" is too short and gives 0, as does the "1" read off the map. The
// result can reach 9999, far past the 300 entries of Mons, so check it with InRange before
// indexing, as the spirit's Attack does.
int32_t MonsterAt(long x, long y) {
    const std::string& code = MapCells.Get(x, y);
    if (code.size() < 5 || code[0] != 'M') return 0;
    int32_t n = 0;
    for (size_t i = code.size() - 4; i < code.size(); ++i) {
        if (code[i] < '0' || code[i] > '9') return 0;
        n = n * 10 + (code[i] - '0');
    }
    return n;
}

// For "F35" the level is 5. A skill number out of range, an empty text or a last character that is
// no digit gives 0, the same as a real level 0.
int32_t SkillLevel(const HeroRec& hero, int n) {
    if (!hero.M.InRange(n)) return 0;
    const std::string& text = hero.M[n];
    if (text.empty()) return 0;
    char last = text.back();
    return (last >= '0' && last <= '9') ? last - '0' : 0;
}

int32_t SkillHotKey(const HeroRec& hero, int n) {
    if (!hero.M.InRange(n)) return 0;
    const std::string& text = hero.M[n];
    // The length is tested first, so that both characters exist when they are read. "F35" gives
    // key 3; a bare level such as "3" gives 0.
    if (text.size() < 2 || text[0] != 'F' || text[1] < '1' || text[1] > '8') return 0;
    return text[1] - '0';
}

std::string SkillKeyPart(const HeroRec& hero, int n) {
    if (!hero.M.InRange(n)) return "";
    const std::string key = Left(hero.M[n], 2);
    if (key.starts_with("F") && SkillHotKey(hero, n) == 0) return "??";
    return key;
}

void SetSkillText(HeroRec& hero, int n, const std::string& key_part, int32_t level) {
    if (!hero.M.InRange(n)) return;
    // Key part "F3" with level 4 is stored as "F34", which SkillHotKey and SkillLevel read back as
    // 3 and 4. Without the clamp a level of 12 would become a character that is no digit, and
    // SkillLevel would read it as 0; with it, 12 is stored as 9.
    hero.M[n] = key_part + static_cast<char>('0' + std::clamp(level, 0, 9));
}

}  // namespace kz
