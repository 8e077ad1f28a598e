// The sample item icons (date\Item\<Pic1>.bmp, 36 by 36, black transparent): each shows what
// the item is, a red or blue bottle by its size, a bundle of them for a pack, a scroll, an
// oil flask, a glowing spirit, a sword, a staff, a blade, a robe or armour, a helmet, a ring,
// a necklace, a bracelet, boots, a medal, a piece of jade, a letter, a lump of ore.
#include <algorithm>
#include <string>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/items.h"

namespace kz {
namespace {

// Shared by several icons. None of them is black, which would show as a hole.
constexpr CanvasColor kGlass = MakeRgb(225, 235, 245), kCork = MakeRgb(160, 110, 60);
constexpr CanvasColor kIron = MakeRgb(195, 200, 210), kGold = MakeRgb(245, 200, 50);
constexpr CanvasColor kLeather = MakeRgb(130, 85, 45);

// Compares bytes, so the name and the part must be in the same encoding.
bool Has(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// What a potion holds shows in its colour: red heals, blue restores magic, both purple.
CanvasColor PotionColour(const SampleItem& item) {
    // Tested first, since the blue case below would also catch a potion that restores both. An
    // antidote turns green only when it restores no magic.
    if (item.Hp > 0 && item.Mp > 0) return MakeRgb(190, 80, 220);
    if (item.Mp > 0) return MakeRgb(50, 100, 230);
    if (Has(item.Name, "解毒")) return MakeRgb(80, 200, 90);
    return MakeRgb(220, 40, 40);
}

// Stands on row `bottom`, centred on column cx. The radius grows by 2 with each size, from 5 at
// size 0 to 11 at size 3; standing on row 33 the largest reaches up to row 4.
void Bottle(Canvas& c, int cx, int bottom, int size, CanvasColor liquid, bool strong) {
    const int r = 5 + size * 2;
    FillEllipse(c, cx, bottom - r, r, r, kGlass);
    // Smaller than the glass and one pixel lower, which leaves a rim that is thicker at the top.
    FillEllipse(c, cx, bottom - r + 1, r - 1, r - 2, liquid);
    FillEllipse(c, cx - r / 3, bottom - r - r / 3, 2, 2, Shade(liquid, 160));
    FillRect(c, cx - 2, bottom - 2 * r - 5, 5, 6, kGlass);
    // Covers the top row of the neck, so it is drawn after it.
    FillRect(c, cx - 2, bottom - 2 * r - 7, 5, 3, strong ? kGold : kCork);
}

void Potion(Canvas& c, const SampleItem& item) {
    // Sized by both effects together: 50 and 20 make 70, which gives size 2.
    const int size = item.Hp + item.Mp >= 120 ? 3 : item.Hp + item.Mp >= 60 ? 2 : 1;
    Bottle(c, 18, 33, size, PotionColour(item), item.Type == 2);
    if (item.Hp > 0 && item.Mp > 0 && item.Hp + item.Mp >= 400)  // the strongest shine
        DrawCircle(c, 27, 8, 3, MakeRgb(255, 250, 200), false);
}

void Pack(Canvas& c, const SampleItem& item) {
    // The first match wins, and a name with none of these words gets red bottles.
    const CanvasColor liquid = Has(item.Name, "魔法")   ? MakeRgb(50, 100, 230)
                               : Has(item.Name, "天仙") ? MakeRgb(190, 80, 220)
                               : Has(item.Name, "回城") ? MakeRgb(230, 210, 150)
                                                        : MakeRgb(220, 40, 40);
    // The middle bottle stands 3 pixels higher. The cloth is painted afterwards from row 26 down
    // and hides the feet of all three.
    for (int i = 0; i < 3; ++i) Bottle(c, 9 + i * 9, 28 - (i % 2) * 3, 0, liquid, false);
    FillRect(c, 3, 26, 30, 8, MakeRgb(170, 130, 80));  // the cloth they are tied in
    DrawLine(c, 3, 29, 32, 29, MakeRgb(120, 85, 50));
    FillRect(c, 16, 24, 4, 10, MakeRgb(200, 60, 50));
}

void Scroll(Canvas& c) {
    FillRect(c, 8, 8, 20, 20, MakeRgb(235, 220, 180));
    // The rollers come after the sheet to cover its left and right edges.
    FillEllipse(c, 8, 18, 3, 11, MakeRgb(150, 100, 50));
    FillEllipse(c, 28, 18, 3, 11, MakeRgb(150, 100, 50));
    for (int y = 12; y <= 24; y += 4) DrawLine(c, 12, y, 24, y, MakeRgb(120, 60, 40));
    DrawCircle(c, 18, 18, 3, MakeRgb(200, 40, 40), false);
}

void Oil(Canvas& c, const SampleItem& item) {
    const CanvasColor oil = Has(item.Name, "祝福")   ? MakeRgb(250, 220, 80)
                            : Has(item.Name, "战神") ? MakeRgb(230, 80, 30)
                                                     : MakeRgb(90, 200, 70);
    FillPolygon(c, {{10, 32}, {26, 32}, {22, 14}, {14, 14}}, kGlass);
    // Starts 5 rows below the top of the glass, so the flask looks partly filled.
    FillPolygon(c, {{11, 31}, {25, 31}, {22, 19}, {14, 19}}, oil);
    FillRect(c, 15, 8, 6, 7, kGlass);
    FillRect(c, 14, 5, 8, 4, kCork);
}

void Spirit(Canvas& c) {
    // From the largest to the smallest, as each disc covers the middle of the one before.
    FillEllipse(c, 18, 18, 13, 13, MakeRgb(90, 60, 150));
    FillEllipse(c, 18, 18, 9, 9, MakeRgb(170, 130, 240));
    FillEllipse(c, 18, 18, 4, 4, MakeRgb(245, 240, 255));
    // Eight short rays, reaching 16 pixels out along each axis and so staying between 2 and 34 on
    // the canvas.
    for (int d = 0; d < 8; ++d) {
        static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1},
                             kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        DrawLine(c, 18 + kDx[d] * 13, 18 + kDy[d] * 13, 18 + kDx[d] * 16, 18 + kDy[d] * 16,
                 MakeRgb(220, 200, 255));
    }
}

void Sword(Canvas& c, CanvasColor blade, int width) {
    // The blade runs from the lower left to its tip at the upper right; the guard and grip are
    // painted over its lower end.
    ThickLine(c, 8, 28, 28, 6, width, blade);
    DrawLine(c, 9, 26, 28, 5, Shade(blade, 130));
    ThickLine(c, 6, 22, 13, 30, 2, kGold);
    ThickLine(c, 4, 32, 8, 28, 3, kLeather);
}

void Staff(Canvas& c, CanvasColor gem) {
    ThickLine(c, 8, 32, 26, 8, 2, MakeRgb(140, 95, 50));
    DrawCircle(c, 27, 7, 5, MakeRgb(200, 170, 90), false);
    FillEllipse(c, 27, 7, 3, 3, gem);
}

void Blade(Canvas& c, CanvasColor blade) {
    FillPolygon(c, {{6, 28}, {24, 6}, {31, 4}, {29, 12}, {10, 31}}, blade);
    DrawLine(c, 8, 28, 27, 6, Shade(blade, 130));
    ThickLine(c, 3, 33, 8, 28, 3, kLeather);
}

void Robe(Canvas& c, CanvasColor cloth, bool armour) {
    // The points at rows 14 and 17 form the sleeves, and the body falls from there to the hem.
    FillPolygon(c, {{10, 6}, {26, 6}, {33, 14}, {28, 17}, {27, 33}, {9, 33}, {8, 17}, {3, 14}},
                cloth);
    DrawLine(c, 18, 8, 18, 32, Shade(cloth, 70));
    FillPolygon(c, {{14, 6}, {18, 11}, {22, 6}}, Shade(cloth, 60));
    if (armour) {
        // Iron bands every 5 rows, at 15, 20, 25 and 30, drawn last so that they cross the seam.
        for (int y = 15; y < 32; y += 5) DrawLine(c, 10, y, 26, y, kIron);
    }
}

void Helmet(Canvas& c, CanvasColor metal) {
    FillEllipse(c, 18, 20, 13, 12, metal);
    // Black is the transparent colour, so this cuts away rows 20 to 31 of the ellipse and leaves a
    // dome. The brim starts on the same row 20 and must come after it.
    FillRect(c, 5, 20, 27, 12, MakeRgb(0, 0, 0));
    FillRect(c, 4, 20, 28, 4, Shade(metal, 80));
    FillRect(c, 16, 4, 4, 6, MakeRgb(210, 40, 40));
    FillEllipse(c, 13, 13, 3, 2, Shade(metal, 140));
}

void Necklace(Canvas& c, CanvasColor gem) {
    // Two outlines, one inside the other, make the chain thicker; the pendant hangs over its
    // lowest point.
    OutlineEllipse(c, 18, 14, 12, 10, kGold);
    OutlineEllipse(c, 18, 14, 11, 9, Shade(kGold, 80));
    FillEllipse(c, 18, 27, 4, 5, gem);
}

void Ring(Canvas& c, CanvasColor band, CanvasColor gem) {
    // Three nested outlines form the band, the inner one darker. The gem is painted later and
    // covers the top of it.
    OutlineEllipse(c, 18, 22, 10, 8, band);
    OutlineEllipse(c, 18, 22, 9, 7, band);
    OutlineEllipse(c, 18, 22, 8, 6, Shade(band, 80));
    FillEllipse(c, 18, 12, 5, 4, gem);
    FillEllipse(c, 17, 11, 2, 1, Shade(gem, 150));
}

void Bracelet(Canvas& c, CanvasColor metal) {
    FillEllipse(c, 18, 18, 14, 11, metal);
    // Black again cuts a hole, here the opening for the wrist.
    FillEllipse(c, 18, 18, 9, 6, MakeRgb(0, 0, 0));
    // The studs alternate between row 10 and row 26, from column 6 to column 30.
    for (int i = 0; i < 5; ++i)
        DrawCircle(c, 6 + i * 6, 18 + (i % 2 ? 8 : -8), 1, Shade(metal, 140), true);
}

void Boots(Canvas& c) {
    for (int i = 0; i < 2; ++i) {
        // The same boot twice, 15 pixels apart; the second sole ends at column 34, still on the
        // canvas.
        const int x = 4 + i * 15;
        FillRect(c, x + 2, 6, 8, 20, kLeather);
        FillRect(c, x + 2, 24, 13, 7, kLeather);
        FillRect(c, x + 2, 30, 14, 2, Shade(kLeather, 60));
    }
}

void Medal(Canvas& c) {
    FillPolygon(c, {{12, 2}, {24, 2}, {21, 16}, {15, 16}}, MakeRgb(200, 40, 40));
    // Painted after the ribbon to cover its lower end.
    DrawCircle(c, 18, 24, 9, kGold, true);
    DrawCircle(c, 18, 24, 6, Shade(kGold, 80), false);
    FillPolygon(c, {{18, 19}, {20, 24}, {18, 29}, {16, 24}}, MakeRgb(255, 245, 200));
}

void Jade(Canvas& c) {
    FillPolygon(c, {{18, 3}, {31, 14}, {26, 32}, {10, 32}, {5, 14}}, MakeRgb(60, 190, 120));
    FillPolygon(c, {{18, 7}, {26, 15}, {18, 20}, {10, 15}}, MakeRgb(150, 240, 190));
    DrawLine(c, 12, 26, 24, 26, MakeRgb(30, 120, 70));
}

void Letter(Canvas& c) {
    FillRect(c, 4, 9, 28, 20, MakeRgb(240, 230, 200));
    DrawLine(c, 4, 9, 18, 20, MakeRgb(150, 130, 100));
    DrawLine(c, 31, 9, 18, 20, MakeRgb(150, 130, 100));
    // The seal sits where the two flap lines meet.
    DrawCircle(c, 18, 21, 3, MakeRgb(200, 40, 40), true);
}

// A grey lump first, then four bright specks of metal on it.
void Ore(Canvas& c) {
    FillPolygon(c, {{6, 24}, {12, 10}, {24, 6}, {32, 16}, {28, 30}, {12, 31}},
                MakeRgb(110, 100, 95));
    for (const auto& [x, y] : {std::pair{14, 16}, {22, 12}, {24, 22}, {15, 25}})
        FillEllipse(c, x, y, 2, 2, MakeRgb(200, 200, 215));
}

// Stands in for a kind of item that has no drawing of its own, so no icon is left blank.
void GenericThing(Canvas& c) {
    FillRect(c, 8, 8, 20, 20, MakeRgb(90, 140, 220));
    OutlineRect(c, 7, 7, 22, 22, MakeRgb(240, 240, 240));
}

}  // namespace

Canvas ItemIconPicture(const SampleItem& item) {
    Canvas c(36, 36);
    const std::string type2 = item.Type2;
    const std::string name = item.Name;
    if (item.Type == 1 || item.Type == 2 || (item.Type == 0 && type2 == "药")) {
        Potion(c, item);
    } else if (type2 == "包") {
        Pack(c, item);
    } else if (type2 == "卷") {
        Scroll(c);
    } else if (type2 == "油") {
        Oil(c, item);
    } else if (type2 == "灵") {
        Spirit(c);
    } else if (type2 == "剑") {
        Sword(c,
              Has(name, "木")   ? MakeRgb(190, 140, 80)
              : Has(name, "桃") ? MakeRgb(220, 150, 120)
                                : kIron,
              Has(name, "铁") ? 3 : 2);
    } else if (type2 == "杖") {
        Staff(c, Has(name, "降魔") ? MakeRgb(230, 60, 60) : MakeRgb(80, 160, 255));
    } else if (type2 == "刀") {
        Blade(c, Has(name, "屠龙") ? MakeRgb(240, 210, 120) : kIron);
    } else if (type2 == "衣") {
        const CanvasColor cloth = Has(name, "盔甲")   ? MakeRgb(120, 125, 140)
                                  : Has(name, "女")   ? MakeRgb(220, 120, 160)
                                  : Has(name, "道袍") ? MakeRgb(70, 110, 160)
                                  : Has(name, "法袍") ? MakeRgb(120, 60, 160)
                                                      : MakeRgb(160, 130, 90);
        Robe(c, cloth, Has(name, "盔甲"));
    } else if (type2 == "盔") {
        Helmet(c, Has(name, "圣战") ? kGold : MakeRgb(190, 130, 60));
    } else if (type2 == "链") {
        Necklace(c, Has(name, "圣战") ? MakeRgb(220, 40, 60) : MakeRgb(60, 200, 230));
    } else if (type2 == "戒") {
        Ring(c, Has(name, "铁") ? kIron : kGold,
             Has(name, "魔力")   ? MakeRgb(80, 120, 255)
             : Has(name, "圣战") ? MakeRgb(230, 40, 60)
                                 : MakeRgb(80, 220, 120));
    } else if (type2 == "镯") {
        Bracelet(c, Has(name, "圣战") ? kGold : kIron);
    } else if (type2 == "鞋") {
        Boots(c);
    } else if (type2 == "章") {
        Medal(c);
    } else if (type2 == "石") {
        Jade(c);
    } else if (type2 == "信") {
        Letter(c);
    } else if (type2 == "矿") {
        Ore(c);
    } else {
        GenericThing(c);
    }
    return LaidOnItsCell(c);
}

Canvas LaidOnItsCell(const Canvas& icon) {
    // The icon's rows 0 to 21 are the cell's rows 10 to 31; its figure ends on the last.
    constexpr int kGroundOffset = 10, kCellH = 32, kMaxW = 32;
    constexpr int kRows = kCellH - kGroundOffset;
    int x0 = icon.w, y0 = icon.h, x1 = -1, y1 = -1;
    for (int y = 0; y < icon.h; ++y) {
        for (int x = 0; x < icon.w; ++x) {
            if (icon.Get(x, y) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return icon;
    Canvas figure(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < figure.h; ++y) {
        for (int x = 0; x < figure.w; ++x) figure.Put(x, y, icon.Get(x0 + x, y0 + y));
    }
    const double scale = std::min({1.0, double(kRows) / figure.h, double(kMaxW) / figure.w});
    if (scale < 1.0) {
        figure = Resized(figure, std::max(1, static_cast<int>(figure.w * scale)),
                         std::max(1, static_cast<int>(figure.h * scale)));
    }
    Canvas laid(icon.w, icon.h);
    const int left = (icon.w - figure.w) / 2, top = kRows - figure.h;
    for (int y = 0; y < figure.h; ++y) {
        for (int x = 0; x < figure.w; ++x) laid.Put(left + x, top + y, figure.Get(x, y));
    }
    return laid;
}

}  // namespace kz
