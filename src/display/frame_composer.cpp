#include "display/frame_composer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "display/picture_cache.h"
#include "display/sorvo_painter.h"
#include "display/status_display.h"
#include "platform/core/fixed_text.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kCellW = 48, kCellH = 32;
constexpr int32_t kHeroAnchorX = 336, kHeroAnchorY = 224;  // corner of view cell (7, 7)
constexpr int32_t kSpiritSet = 83;
constexpr int32_t kMonBarLength = 38;
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlank = Rgb(0, 0, 0);  // the view's blank colour, as the screens blank it
constexpr TextBounds kCellTextBounds{800, 20};
constexpr uint8_t kPointedNpcAlpha = 200;  // an NPC under the pointer shows what is behind him

// The state words as padded texts, made once.
const FixedText<3> kWalking("走"), kRunning("跑"), kMoving("移动"), kDying("死亡");
const FixedText<2> kCasting("魔法");

// Corner of view cell (j, i) in the view.
int32_t CornerX(int32_t j) {
    return j * kCellW + ScrollX;
}
int32_t CornerY(int32_t i) {
    return i * kCellH + ScrollY;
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

Tint TintOf(int32_t r, int32_t g, int32_t b, int32_t a) {
    return MakeTint(r, g, b, a);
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
void DrawObjectTile(FramePainter& painter, int32_t c, int32_t r, int32_t x, int32_t y) {
    std::string_view code = Layer(2, c, r);
    if (code.empty()) return;
    int32_t sheet = code[0] - '0';
    if (sheet < 1 || sheet > 4) return;
    if (const PictureEntry* tile = FjPictures.Find(sheet, Number(LastChars(code, 4)))) {
        painter.Picture(*tile, x, y, kTintWhite, painter.Style().object_tile_src);
    }
}

// A frame of a monster picture set at an anchor plus the frame's hot spot.
void DrawMonsterPicture(FramePainter& painter, int32_t set, int32_t frame, int32_t x, int32_t y,
                        Tint tint) {
    const PictureEntry* pic = MonFrames.Find(set, frame);
    if (pic == nullptr) return;
    HotSpot h = MonOffs.At(set, frame);
    painter.Picture(*pic, x + h.x, y + h.y, tint);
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
void BlankOffMapCells(FramePainter& painter) {
    const int32_t width = MapWidth.InRange(SubMap) ? MapWidth[SubMap] : 0;
    const int32_t height = MapHeight.InRange(SubMap) ? MapHeight[SubMap] : 0;
    for (int32_t i = ViewRowFrom; i <= ViewRowTo; ++i) {
        for (int32_t j = ViewColFrom; j <= ViewColTo; ++j) {
            const int32_t c = MapCol(j), r = MapRow(i);
            if (c < 1 || r < 1 || c > width || r > height) {
                painter.Blank(Rect{CornerX(j), CornerY(i), kCellW, kCellH}, kBlank);
            }
        }
    }
}

void DrawFloor(FramePainter& painter) {
    ForEachViewCell(0, [&](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& floor = Layer(1, c, r);
        if (floor.empty()) return;
        if (const PictureEntry* tile = FloorTiles.Find(Number(floor))) {
            painter.FloorTile(*tile, x, y);
        }
    });
}

void DrawGround(FramePainter& painter) {
    ForEachViewCell(0, [&](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& marker = Layer(3, c, r);
        if (marker == "0-" || marker == "1") DrawObjectTile(painter, c, r, x, y);
        if (int32_t k = Corpses.Get(c, r); k > 0 && Mons.InRange(k)) {
            const MonRec& mon = Mons[k];
            if (MonKinds.InRange(mon.Kind)) {
                const MonKindRec& kind = MonKinds[mon.Kind];
                DrawMonsterPicture(painter, kind.Pic, mon.Frame, x, y,
                                   TintOf(kind.R, kind.G, kind.B, kind.A));
            }
        }
        if (int32_t g = GroundItems.Get(c, r); g > 0 && GroundItemList.InRange(g)) {
            int32_t pic = GroundItemList[g].Pic1;
            if (pic == 0) {
                GroundItems.Set(c, r, 0);
            } else if (const PictureEntry* item = ItemPictures.Find(pic)) {
                painter.Picture(*item, x + 10, y + 10, kTintWhite);
            }
        }
    });
}

// An NPC marker: "N", the name, the frame digit and three digits of the picture set.
void DrawNpc(FramePainter& painter, std::string_view code, int32_t j, int32_t i, int32_t x,
             int32_t y) {
    size_t tail = LastCharsStart(code, 4);
    if (code.size() - tail < 4) return;
    int32_t set = Number(code.substr(tail + 1));
    int32_t frame = Number(code.substr(tail, 1)) + NpcFrame;
    if (const PictureEntry* pic = NpcFrames.Find(set, frame)) {
        HotSpot h = NpcOffs.At(set, frame);
        const bool pointed = MouseTileX == j && (MouseTileY == i || MouseTileY == i - 1);
        painter.Picture(*pic, x + h.x, y + h.y,
                        Tint{255, 255, 255, pointed ? kPointedNpcAlpha : uint8_t{255}});
    }
    if (tail > 1) painter.Text(code.substr(1, tail - 1), x, y, kWhite, kCellTextBounds);
}

void DrawActors(FramePainter& painter) {
    ForEachViewCell(2, [&](int32_t j, int32_t i, int32_t c, int32_t r, int32_t x, int32_t y) {
        bool right_of_hero = j == 8 && i == 7;
        const std::string& marker = Layer(3, c, r);
        if (StartsWith(marker, 'N')) {
            DrawNpc(painter, marker, j, i, x, y);
            if (right_of_hero) DrawPlayer(painter);
        }
        if (StartsWith(MapCells.Get(c, r), 'M')) {
            DrawMonster(painter, j, i);
            if (right_of_hero && Hero.HP > 0) DrawPlayer(painter);
        }
        if (j == 7 && i == 7 && Hero.HP > 0) DrawPlayer(painter);
        if (marker == "2") DrawObjectTile(painter, c, r, x, y);
    });
}

void DrawTopObjectsAndNames(FramePainter& painter) {
    bool show_names = FullItem == 1 || CallHook(hooks().KeyDown, vk::kTab);
    ForEachViewCell(0, [&](int32_t, int32_t, int32_t c, int32_t r, int32_t x, int32_t y) {
        const std::string& marker = Layer(3, c, r);
        if (!Layer(2, c, r).empty() &&
            (marker.empty() || marker == "0" || StartsWith(marker, '-'))) {
            DrawObjectTile(painter, c, r, x, y);
        }
        int32_t g = GroundItems.Get(c, r);
        if (g > 0 && show_names && GroundItemList.InRange(g)) {
            const ItemRec& item = GroundItemList[g];
            painter.Text(item.Name, x + 10, y, item.JP >= 1 ? kRed : kYellow, kCellTextBounds);
        }
    });
}

// One of the hero's three pictures of his current frame, at his anchor plus its hot spot.
void DrawHeroPart(FramePainter& painter, PictureCache& cache, const OffsetTable& offsets, Tint tint,
                  std::optional<Rect> src = std::nullopt) {
    if (const PictureEntry* pic = cache.Find(Hero.HeroFrame)) {
        HotSpot h = offsets.At(Hero.HeroFrame);
        painter.Picture(*pic, kHeroAnchorX + h.x, kHeroAnchorY + h.y, tint, src);
    }
}
void DrawBody(FramePainter& painter, Tint tint) {
    DrawHeroPart(painter, BodyFrames, BodyOffs, tint);
}
void DrawHead(FramePainter& painter, Tint tint) {
    DrawHeroPart(painter, HeadFrames, HeadOffs, tint, painter.Style().head_src);
}
void DrawWeapon(FramePainter& painter, Tint tint) {
    DrawHeroPart(painter, WeaponFrames, WeaponOffs, tint);
}

}  // namespace

void DrawPlayer(FramePainter& painter) {
    const Tint tint =
        TintOf(Hero.PlayerTint.R, Hero.PlayerTint.G, Hero.PlayerTint.B, Hero.PlayerTint.A);
    bool own_look = BodyLook < 100;
    int32_t dir = Hero.Direction;
    if (own_look && WeaponLook > 0 && (dir == 0 || dir > 4)) DrawWeapon(painter, tint);
    DrawBody(painter, tint);
    if (own_look) {
        if (Hero.McMax > 0) DrawHead(painter, tint);
        if (dir >= 1 && dir <= 4 && WeaponLook > 0) DrawWeapon(painter, tint);
    }
    if ((Hero.ActState == kWalking || Hero.ActState == kRunning) && (dir == 3 || dir == 5)) {
        if (StartsWith(MapCells.Get(ViewLeft + 9, ViewTop + 8), 'M')) DrawMonster(painter, 8, 7);
        if (StartsWith(MapCells.Get(ViewLeft + 7, ViewTop + 8), 'M')) DrawMonster(painter, 6, 7);
    }
}

void DrawDeadPlayer(FramePainter& painter) {
    DrawBody(painter, kTintWhite);
    if (BodyLook < 100) {
        DrawHead(painter, kTintWhite);
        if (WeaponLook > 0) DrawWeapon(painter, kTintWhite);
    }
}

void DrawMonster(FramePainter& painter, int32_t j, int32_t i) {
    int32_t c = MapCol(j), r = MapRow(i);
    int32_t k = MonsterAt(c, r);
    if (!Mons.InRange(k)) return;
    const MonRec& mon = Mons[k];
    if (!MonKinds.InRange(mon.Kind)) return;
    const MonKindRec& kind = MonKinds[mon.Kind];
    int32_t x = CornerX(j), y = CornerY(i);
    DrawMonsterPicture(painter, kind.Pic, mon.Frame, x + mon.OffX, y + mon.OffY,
                       TintOf(mon.R, mon.G, mon.B, mon.A));
    if (!(mon.State == kMoving) && MouseTileX == j &&
        (MouseTileY == i || (MouseTileY == i - 1 && !StartsWith(MapCells.Get(c, r - 1), 'M')))) {
        painter.MonsterName(kind.MonName, x, y);
    }
    if (FullHP == 1) {
        const FrameStyle& style = painter.Style();
        int32_t bx = x + mon.OffX + style.mon_bar_dx, by = y + mon.OffY + style.mon_bar_dy;
        painter.Single(SinglePicture::MonHpFrame, bx, by, style.mon_bar_frame_src, kTintWhite);
        if (int32_t w = ShareWidth(mon.Hp, kind.Hp, kMonBarLength); w > 0) {
            painter.Single(SinglePicture::MonHpFill, bx, by,
                           Rect{0, 0, w, style.mon_bar_fill_height}, kTintWhite);
        }
    }
    if (mon.State == kDying && mon.AnimStep >= 2 && mon.AnimStep <= 9 && kind.Type > 0) {
        if (const PictureEntry* pic = DeathFrames.Find(kind.Type, mon.AnimStep - 1)) {
            painter.Picture(*pic, x - 30, y - 90, kTintWhite);
        }
    }
}

void DrawPet(FramePainter& painter) {
    int32_t x = (Spirit.X - ViewLeft) * kCellW + ScrollX + Spirit.OffX;
    int32_t y = (Spirit.Y - ViewTop) * kCellH + ScrollY + Spirit.OffY;
    const PictureEntry* pic = MonFrames.Find(kSpiritSet, Spirit.Frame);
    if (pic == nullptr) return;
    HotSpot h = MonOffs.At(kSpiritSet, Spirit.Frame);
    painter.Picture(*pic, x + h.x, y + h.y, kTintWhite);
    if (Spirit.State == kCasting) {
        // The glow grows with the cast, then stays at its full strength.
        const int32_t alpha = Spirit.StateFrame * 30 <= 254 ? Spirit.StateFrame * 20 : 255;
        painter.Single(SinglePicture::SpiritGlow, x + h.x + 15, y + h.y - 50, std::nullopt,
                       TintOf(255, 255, 255, alpha));
    }
}

std::string PadName(std::string_view text) {
    int32_t n = Len(text);
    if (n >= 4) return std::string(text);
    std::string padded(static_cast<size_t>(4 - n), ' ');
    padded += text;
    return padded;
}

void ComposeFrame(FramePainter& painter) {
    Hooks& h = hooks();
    painter.BeginFrame();
    BlankOffMapCells(painter);
    DrawFloor(painter);
    painter.EndFloor();
    DrawGround(painter);
    painter.SetAura();
    CallHook(h.DrawCentreEffect);
    CallHook(h.RunSpellEffects2);
    if (Hero.HP <= 0) DrawDeadPlayer(painter);  // a script can leave HP below 0
    DrawActors(painter);
    if (Hero.Mp > 0 && Spirit.Level > 0) DrawPet(painter);
    CallHook(h.DrawMagicEffects);
    CallHook(h.RunSpellEffects);
    DrawTopObjectsAndNames(painter);
    DrawStatusDisplay(painter);
    painter.EndFrame();
}

void DrawFrame() {
    ComposeFrame(SorvoPainter());
}

}  // namespace kz
