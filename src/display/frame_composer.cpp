#include "display/frame_composer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "display/display.h"
#include "display/picture_cache.h"
#include "display/status_display.h"
#include "platform/core/fixed_text.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kCellW = 48, kCellH = 32;
constexpr int32_t kHeroAnchorX = 432, kHeroAnchorY = 288;  // corner of view cell (7, 7)
constexpr int32_t kSpiritSet = 83;
constexpr Rect kTileRect{0, 0, kCellW, kCellH};
constexpr Rect kHeadRect{0, 0, 16, 16};
constexpr int32_t kMonBarLength = 38;
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlank = Rgb(0, 0, 0);  // the view's blank colour, as the screens blank it

// The state words as padded texts, made once.
const FixedText<3> kWalking("走"), kRunning("跑"), kMoving("移动"), kDying("死亡");
const FixedText<2> kCasting("魔法");

// Corner of view cell (j, i) on BackBuffer.
int32_t CornerX(int32_t j) {
    return j * kCellW + ScrollX + kViewOriginX;
}
int32_t CornerY(int32_t i) {
    return i * kCellH + ScrollY + kViewOriginY;
}
int32_t MapCol(int32_t j) {
    return ViewLeft + j + 1;
}
int32_t MapRow(int32_t i) {
    return ViewTop + i + 1;
}
bool OnMap(int32_t c, int32_t r) {
    return c >= 1 && c <= kMapSize && r >= 1 && r <= kMapSize;
}

// The whole number written in `digits` (blanks before and a sign allowed; stops at the
// first other character), as the map codes write their numbers.
int32_t Number(std::string_view digits) {
    size_t p = 0;
    while (p < digits.size() && digits[p] == ' ') ++p;
    bool negative = p < digits.size() && digits[p] == '-';
    if (negative || (p < digits.size() && digits[p] == '+')) ++p;
    int64_t value = 0;
    for (; p < digits.size() && digits[p] >= '0' && digits[p] <= '9'; ++p) {
        value = value * 10 + (digits[p] - '0');
        if (value > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// Byte position where the last `n` characters of a UTF-8 text begin.
size_t LastCharsStart(std::string_view text, int n) {
    size_t p = text.size();
    while (n > 0 && p > 0) {
        --p;
        if ((static_cast<unsigned char>(text[p]) & 0xC0) != 0x80) --n;
    }
    return p;
}
std::string_view LastChars(std::string_view text, int n) {
    return text.substr(LastCharsStart(text, n));
}

bool StartsWith(std::string_view text, char c) {
    return !text.empty() && text[0] == c;
}

const std::string& Layer(int layer, int32_t c, int32_t r) {
    return MapLayers.Get(layer, SubMap, c, r);
}

// The object tile of a cell: the sheet digit first, the picture in the last four characters.
void DrawObjectTile(int32_t c, int32_t r, int32_t x, int32_t y) {
    std::string_view code = Layer(2, c, r);
    if (code.empty()) return;
    int32_t sheet = code[0] - '0';
    if (sheet < 1 || sheet > 4) return;
    if (const Surface* tile = FjPictures.Get(sheet, Number(LastChars(code, 4)))) {
        Blit(BackBuffer, x, y, *tile, BlitMode::KeyedBlack, kTileRect);
    }
}

// A frame of a monster picture set at an anchor plus the frame's hot spot.
void DrawMonsterPicture(int32_t set, int32_t frame, int32_t x, int32_t y) {
    const Surface* pic = MonFrames.Get(set, frame);
    if (pic == nullptr) return;
    HotSpot h = MonOffs.At(set, frame);
    Blit(BackBuffer, x + h.x, y + h.y, *pic, BlitMode::KeyedBlack);
}

// Runs `draw`(j, i, c, r, x, y) over the drawn view cells widened by `extra` each way, rows
// outer and columns inner, for the cells that lie on the map: view cell (j, i), map cell
// (c, r) and the cell's corner (x, y).
template <class Draw>
void ForEachViewCell(int32_t extra, Draw draw) {
    for (int32_t i = ViewRowFrom - extra; i <= ViewRowTo + extra; ++i) {
        for (int32_t j = ViewColFrom - extra; j <= ViewColTo + extra; ++j) {
            int32_t c = MapCol(j), r = MapRow(i);
            if (OnMap(c, r)) draw(j, i, c, r, CornerX(j), CornerY(i));
        }
    }
}

// Every frame covers the whole view: a drawn cell off the sub-map (outside its columns and
// rows as loaded) takes the blank colour, so nothing of an earlier frame or an earlier map
// shows through there.
void BlankOffMapCells() {
    const int32_t width = MapWidth.InRange(SubMap) ? MapWidth[SubMap] : 0;
    const int32_t height = MapHeight.InRange(SubMap) ? MapHeight[SubMap] : 0;
    for (int32_t i = ViewRowFrom; i <= ViewRowTo; ++i) {
        for (int32_t j = ViewColFrom; j <= ViewColTo; ++j) {
            const int32_t c = MapCol(j), r = MapRow(i);
            if (c < 1 || r < 1 || c > width || r > height) {
                FillRect(BackBuffer, Rect{CornerX(j), CornerY(i), kCellW, kCellH}, kBlank);
            }
        }
    }
}

void DrawFloor() {
    ForEachViewCell(0, [](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& floor = Layer(1, c, r);
        if (floor.empty()) return;
        if (const Surface* tile = FloorTiles.Get(Number(floor))) {
            Blit(BackBuffer, x, y, *tile, BlitMode::Plain, kTileRect);
        }
    });
}

void DrawGround() {
    ForEachViewCell(0, [](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& marker = Layer(3, c, r);
        if (marker == "0-" || marker == "1") DrawObjectTile(c, r, x, y);
        if (int32_t k = Corpses.Get(c, r); k > 0 && Mons.InRange(k)) {
            const MonRec& mon = Mons[k];
            if (MonKinds.InRange(mon.Kind)) {
                DrawMonsterPicture(MonKinds[mon.Kind].Pic, mon.Frame, x, y);
            }
        }
        if (int32_t g = GroundItems.Get(c, r); g > 0 && GroundItemList.InRange(g)) {
            int32_t pic = GroundItemList[g].Pic1;
            if (pic == 0) {
                GroundItems.Set(c, r, 0);
            } else if (const Surface* item = ItemPictures.Get(pic)) {
                Blit(BackBuffer, x + 10, y + 10, *item, BlitMode::KeyedBlack);
            }
        }
    });
}

// An NPC marker: "N", the name, the frame digit and three digits of the picture set.
void DrawNpc(std::string_view code, int32_t x, int32_t y) {
    size_t tail = LastCharsStart(code, 4);
    if (code.size() - tail < 4) return;
    int32_t set = Number(code.substr(tail + 1));
    int32_t frame = Number(code.substr(tail, 1)) + NpcFrame;
    if (const Surface* pic = NpcFrames.Get(set, frame)) {
        HotSpot h = NpcOffs.At(set, frame);
        Blit(BackBuffer, x + h.x, y + h.y, *pic, BlitMode::KeyedBlack);
    }
    BackTextColor = kWhite;
    if (tail > 1) DrawBackText(x, y, code.substr(1, tail - 1));
}

void DrawActors() {
    ForEachViewCell(2, [](int32_t j, int32_t i, int32_t c, int32_t r, int32_t x, int32_t y) {
        bool right_of_hero = j == 8 && i == 7;
        const std::string& marker = Layer(3, c, r);
        if (StartsWith(marker, 'N')) {
            DrawNpc(marker, x, y);
            if (right_of_hero) DrawPlayer();
        }
        if (StartsWith(MapCells.Get(c, r), 'M')) {
            DrawMonster(j, i);
            if (right_of_hero && Hero.HP > 0) DrawPlayer();
        }
        if (j == 7 && i == 7 && Hero.HP > 0) DrawPlayer();
        if (marker == "2") DrawObjectTile(c, r, x, y);
    });
}

void DrawTopObjectsAndNames() {
    BackTextColor = kYellow;
    bool show_names = FullItem == 1 || CallHook(hooks().KeyDown, vk::kTab);
    ForEachViewCell(0, [show_names](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& marker = Layer(3, c, r);
        if (!Layer(2, c, r).empty() &&
            (marker.empty() || marker == "0" || StartsWith(marker, '-'))) {
            DrawObjectTile(c, r, x, y);
        }
        int32_t g = GroundItems.Get(c, r);
        if (g > 0 && show_names && GroundItemList.InRange(g)) {
            const ItemRec& item = GroundItemList[g];
            BackTextColor = item.JP >= 1 ? kRed : kYellow;
            DrawBackText(x + 10, y, item.Name);
            BackTextColor = kGreen;
        }
    });
}

// One of the hero's three pictures of his current frame, at his anchor plus its hot spot.
void DrawHeroPart(const Surface* pic, HotSpot h, std::optional<Rect> src = std::nullopt) {
    if (pic != nullptr) {
        Blit(BackBuffer, kHeroAnchorX + h.x, kHeroAnchorY + h.y, *pic, BlitMode::KeyedBlack, src);
    }
}
void DrawBody() {
    DrawHeroPart(BodyFrames.Get(Hero.HeroFrame), BodyOffs.At(Hero.HeroFrame));
}
void DrawHead() {
    DrawHeroPart(HeadFrames.Get(Hero.HeroFrame), HeadOffs.At(Hero.HeroFrame), kHeadRect);
}
void DrawWeapon() {
    DrawHeroPart(WeaponFrames.Get(Hero.HeroFrame), WeaponOffs.At(Hero.HeroFrame));
}

}  // namespace

void DrawPlayer() {
    bool own_look = BodyLook < 100;
    int32_t dir = Hero.Direction;
    if (own_look && WeaponLook > 0 && (dir == 0 || dir > 4)) DrawWeapon();
    DrawBody();
    if (own_look) {
        if (Hero.McMax > 0) DrawHead();
        if (dir >= 1 && dir <= 4 && WeaponLook > 0) DrawWeapon();
    }
    if ((Hero.ActState == kWalking || Hero.ActState == kRunning) && (dir == 3 || dir == 5)) {
        if (StartsWith(MapCells.Get(ViewLeft + 9, ViewTop + 8), 'M')) DrawMonster(8, 7);
        if (StartsWith(MapCells.Get(ViewLeft + 7, ViewTop + 8), 'M')) DrawMonster(6, 7);
    }
}

void DrawDeadPlayer() {
    DrawBody();
    if (BodyLook < 100) {
        DrawHead();
        if (WeaponLook > 0) DrawWeapon();
    }
}

void DrawMonster(int32_t j, int32_t i) {
    int32_t c = MapCol(j), r = MapRow(i);
    int32_t k = MonsterAt(c, r);
    if (!Mons.InRange(k)) return;
    const MonRec& mon = Mons[k];
    if (!MonKinds.InRange(mon.Kind)) return;
    const MonKindRec& kind = MonKinds[mon.Kind];
    int32_t x = CornerX(j), y = CornerY(i);
    DrawMonsterPicture(kind.Pic, mon.Frame, x + mon.OffX, y + mon.OffY);
    if (!(mon.State == kMoving) && MouseTileX == j &&
        (MouseTileY == i || (MouseTileY == i - 1 && !StartsWith(MapCells.Get(c, r - 1), 'M')))) {
        DrawBackText(x, y, kind.MonName);
    }
    if (FullHP == 1) {
        int32_t bx = x + mon.OffX, by = y + mon.OffY - kCellH;
        Blit(BackBuffer, bx, by, MonHpFrame, BlitMode::KeyedBlack, Rect{0, 0, kMonBarLength, 4});
        int32_t w = std::min(ShareWidth(mon.Hp, kind.Hp, kMonBarLength), MonHpFill.width());
        if (w > 0) Blit(BackBuffer, bx, by, MonHpFill, BlitMode::Plain, Rect{0, 0, w, 4});
    }
    if (mon.State == kDying && mon.AnimStep >= 2 && mon.AnimStep <= 9 && kind.Type > 0) {
        if (const Surface* pic = DeathFrames.Get(kind.Type, mon.AnimStep - 1)) {
            Blit(BackBuffer, x - 30, y - 90, *pic, BlitMode::KeyedBlack);
        }
    }
}

void DrawPet() {
    int32_t x = (Spirit.X - ViewLeft) * kCellW + ScrollX + Spirit.OffX + kViewOriginX;
    int32_t y = (Spirit.Y - ViewTop) * kCellH + ScrollY + Spirit.OffY + kViewOriginY;
    const Surface* pic = MonFrames.Get(kSpiritSet, Spirit.Frame);
    if (pic == nullptr) return;
    HotSpot h = MonOffs.At(kSpiritSet, Spirit.Frame);
    Blit(BackBuffer, x + h.x, y + h.y, *pic, BlitMode::KeyedBlack);
    if (Spirit.State == kCasting) {
        Blit(BackBuffer, x + h.x + 15, y + h.y - 50, SpiritGlowPic, BlitMode::KeyedBlack);
    }
}

std::string PadName(std::string_view text) {
    int32_t n = Len(text);
    if (n >= 4) return std::string(text);
    std::string padded(static_cast<size_t>(4 - n), ' ');
    padded += text;
    return padded;
}

void DrawFrame() {
    Hooks& h = hooks();
    BlankOffMapCells();
    DrawFloor();
    DrawGround();
    CallHook(h.DrawCentreEffect);
    CallHook(h.RunSpellEffects2);
    if (Hero.HP <= 0) DrawDeadPlayer();  // a script can leave HP below 0
    DrawActors();
    if (Hero.Mp > 0 && Spirit.Level > 0) DrawPet();
    CallHook(h.DrawMagicEffects);
    CallHook(h.RunSpellEffects);
    DrawTopObjectsAndNames();
    DrawStatusDisplay();
    CallHook(h.DoEvents);
    Present();
}

}  // namespace kz
