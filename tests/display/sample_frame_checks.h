// What a player sees on the sample game's frames, measured on their pixels: where the hero's
// feet, the items on the ground, a monster and the teleport ring lie, how much of a monster
// behind the hero shows, and how well each text stands out from what lies under it. The
// Sorvo and the Kelm sample-frame tests run the same checks, each on its own build's frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/frame_composer.h"
#include "display/frame_painter.h"
#include "mkdata/writers/bmp.h"
#include "mkdata/writers/packs.h"
#include "mkdata/writers/sample_world.h"
#include "platform/draw2d/surface.h"
#include "platform/files/binary.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "world/ground_items.h"
#include "world/hooks.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz::sample_frame {

constexpr int32_t kCellW = 48, kCellH = 32;
// The corner of the hero's cell, view cell (7, 7), in the view.
constexpr int32_t kHeroCellLeft = 7 * kCellW, kHeroCellTop = 7 * kCellH;
// A body look whose pictures are all transparent: the hero drawn in it is not seen, so a
// frame with it shows what lies behind him.
constexpr int32_t kUnseenLook = 9;

// Writes the unseen look's body pack and hot spots under the game folder `root`.
inline bool WriteUnseenLook(const std::filesystem::path& root) {
    const std::filesystem::path rpg = root / "date" / "Rpg";
    const std::vector<std::string> frames(280, EncodeBmpPalette(Canvas(8, 8), 8));
    return WritePack(rpg / std::to_string(kUnseenLook), frames) &&
           WriteFileAtomic(rpg / (std::to_string(kUnseenLook) + ".zb"), [] {
               std::string pairs;
               for (int i = 0; i < 280; ++i) pairs += "0,0\r\n";
               return pairs;
           }());
}

// The pixels in which two frames differ: their bounds (inclusive) and their number.
struct Changed {
    int32_t left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    bool empty() const { return count == 0; }
};
// Within `area`, or the whole frames.
inline Changed Difference(const Surface& a, const Surface& b, std::optional<Rect> area = {}) {
    const Rect r =
        area.value_or(Rect{0, 0, std::min(a.width(), b.width()), std::min(a.height(), b.height())});
    Changed d;
    for (int32_t y = r.y; y < r.bottom(); ++y) {
        for (int32_t x = r.x; x < r.right(); ++x) {
            if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
            ++d.count;
            d.left = std::min(d.left, x), d.right = std::max(d.right, x);
            d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}

// The relative luminance of a colour and the contrast ratio of two (WCAG 2).
inline double Luminance(Color c) {
    auto channel = [](uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 255) + 0.7152 * channel((c >> 8) & 255) +
           0.0722 * channel(c & 255);
}
inline double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text in `colour` reads where a frame drew it: the pixels in `area` that it changed
// are its letters; what lay under it is the same place of the frame drawn without texts, one
// pixel wider all round. `worst` is the contrast that 95 in 100 of those pixels reach with
// the text's colour (a speck here and there in a floor does not make a text unreadable, a
// floor of the text's own brightness does).
struct TextReading {
    int32_t letters = 0;
    double worst = 0;
};
inline TextReading ReadText(const Surface& without, const Surface& with, Color colour,
                            const Rect& area) {
    const Changed d = Difference(without, with, area);
    TextReading r;
    r.letters = d.count;
    if (d.empty()) return r;
    std::vector<double> ratios;
    for (int32_t y = d.top - 1; y <= d.bottom + 1; ++y) {
        for (int32_t x = d.left - 1; x <= d.right + 1; ++x) {
            if (x < 0 || y < 0 || x >= without.width() || y >= without.height()) continue;
            ratios.push_back(Contrast(colour, without.Pixel(x, y)));
        }
    }
    std::sort(ratios.begin(), ratios.end());
    r.worst = ratios[ratios.size() / 20];
    return r;
}

// Paints all that a build's painter paints but the texts: the frame as it lies under them.
class TextlessPainter : public FramePainter {
public:
    explicit TextlessPainter(FramePainter& inner) : inner_(inner) {}
    const FrameStyle& Style() const override { return inner_.Style(); }
    void BeginFrame() override { inner_.BeginFrame(); }
    void Blank(const Rect& r, Color colour) override { inner_.Blank(r, colour); }
    void FloorTile(const PictureEntry& tile, int32_t x, int32_t y) override {
        inner_.FloorTile(tile, x, y);
    }
    void EndFloor() override { inner_.EndFloor(); }
    void EndFrame() override { inner_.EndFrame(); }
    void Picture(const PictureEntry& picture, int32_t x, int32_t y, Tint tint,
                 std::optional<Rect> src) override {
        inner_.Picture(picture, x, y, tint, src);
    }
    void Single(SinglePicture picture, int32_t x, int32_t y, std::optional<Rect> src,
                Tint tint) override {
        inner_.Single(picture, x, y, src, tint);
    }
    void Text(std::string_view, int32_t, int32_t, Color, TextBounds) override {}
    void MonsterName(std::string_view, int32_t, int32_t) override {}
    void FloatText(const FloatTextRec&, int32_t, int32_t) override {}
    void SetAura() override { inner_.SetAura(); }

private:
    FramePainter& inner_;
};

// The scene of the checks: the hero of a given look standing idle on a cell of the current
// sub-map, facing down, with nothing else of the game's state in view (no pointer on the
// view, no names of items, no bars over monsters, no messages).
inline void StandHero(int32_t x, int32_t y, int32_t look) {
    ViewLeft = x - 8;
    ViewTop = y - 8;
    ViewColFrom = 0, ViewColTo = 14, ViewRowFrom = 0, ViewRowTo = 13;
    ScrollX = ScrollY = 0;
    Hero.HP = 24, Hero.HpMax = 30, Hero.Mp = 20, Hero.MpMax = 30;
    Hero.Level = 2, Hero.Ex = 17, Hero.Direction = 4, Hero.ActState = "停";
    Hero.HeroFrame = Hero.Direction * 4 + 1;
    Hero.McMax = look == kUnseenLook ? 0 : 2;  // no head drawn either
    WeaponLook = 0;
    MouseTileX = MouseTileY = -1;
    FullHP = FullItem = 0;
    PointedMon = PointedMonRec{};
    hooks().KeyDown = [](int key) { return key != vk::kTab; };
}

// Moves the first living monster of the sub-map onto cell (x, y).
inline bool MoveAMonsterTo(int32_t x, int32_t y) {
    for (int32_t k = 1; k <= kMonsterCount; ++k) {
        MonRec& m = Mons[k];
        if (m.Kind == 0 || !MapCells.Get(m.X, m.Y).starts_with("M")) continue;
        MapCells.Set(m.X, m.Y, "");
        m.X = x, m.Y = y, m.OffX = m.OffY = 0, m.Direction = 4, m.Frame = 4 * 4 + 1;
        char code[8];
        std::snprintf(code, sizeof code, "M%04d", static_cast<int>(k));
        MapCells.Set(x, y, code);
        return true;
    }
    return false;
}

inline void LayItem(int32_t x, int32_t y, const char* name) {
    std::string text = name;
    PutGroundItem(x, y, MakeDropItem(text));
}

// The whole check of where things are seen: `frame` draws one frame of the current state
// and returns the view it shows; `set_look` puts the hero into a body look.
inline void CheckEachThingIsSeenOnItsCell(const std::function<Surface()>& frame,
                                          const std::function<void(int32_t)>& set_look) {
    // The first field, with the hero on a meadow cell with nothing around him and the cell
    // north of him.
    const WorldArea& field = world_places::kFirstField;
    ASSERT_EQ(std::pair(MainMap, SubMap), std::pair(field.main_map, field.sub_map));
    int32_t hx = 0, hy = 0;
    auto bare = [](int32_t x, int32_t y) {
        return MapCells.Get(x, y).empty() && MapLayers.Get(2, SubMap, x, y).empty();
    };
    for (int32_t y = field.y0 + 2; y <= field.y1 && hx == 0; ++y) {
        for (int32_t x = field.x0 + 2; x <= field.x1 && hx == 0; ++x) {
            bool around = true;
            for (int32_t i = -1; i <= 1; ++i) {
                for (int32_t j = -2; j <= 1; ++j) around = around && bare(x + i, y + j);
            }
            if (around) hx = x, hy = y;
        }
    }
    ASSERT_NE(hx, 0) << "a free meadow cell";
    int32_t at_x = hx, at_y = hy;  // where the hero stands in the shots
    auto shot = [&](bool seen) {
        set_look(seen ? 1 : kUnseenLook);
        StandHero(at_x, at_y, seen ? 1 : kUnseenLook);
        return frame();
    };
    const Surface ground = shot(false), hero = shot(true);
    const Changed figure = Difference(ground, hero);
    ASSERT_FALSE(figure.empty());
    const int32_t feet = figure.bottom;
    SCOPED_TRACE("the hero is seen from row " + std::to_string(figure.top) +
                 " to his feet on row " + std::to_string(feet));
    // His feet on the bottom rows of his own cell; his head no higher than the middle of the
    // cell north of him, so that he does not seem to stand there.
    EXPECT_GE(feet, kHeroCellTop + kCellH - 6);
    EXPECT_LT(feet, kHeroCellTop + kCellH);
    EXPECT_GE(figure.top, kHeroCellTop - kCellH / 2);

    // An item and a heap of gold on his own cell lie under his feet, within his cell; the
    // same north of him lie in the cell north, above his feet.
    for (const char* name : {"金创药小", "金币30", "木剑"}) {
        SCOPED_TRACE(name);
        for (int32_t dy : {0, -1}) {
            LayItem(hx, hy + dy, name);
            const Changed item = Difference(ground, shot(false));
            const Changed shown = Difference(hero, shot(true));
            RemoveGroundItem(GroundItems.Get(hx, hy + dy));
            ASSERT_FALSE(item.empty());
            const int32_t cell_top = kHeroCellTop + dy * kCellH;
            EXPECT_GE(item.top, cell_top) << "the item's cell is " << dy << " rows from his";
            EXPECT_LT(item.bottom, cell_top + kCellH) << "the item's cell is " << dy;
            if (dy == 0) {
                EXPECT_LT(item.top, feet);
                EXPECT_GE(item.bottom, feet - 4) << "the item reaches his feet";
                EXPECT_LT(shown.count, item.count) << "his feet stand over it";
            } else {
                EXPECT_LT(item.bottom, feet - kCellH / 2) << "the item north lies above his feet";
                EXPECT_GT(shown.count, 0);
            }
        }
    }

    // A monster north of him stands in that cell and is seen, not hidden behind him.
    ASSERT_TRUE(MoveAMonsterTo(hx, hy - 1));
    const std::string code = MapCells.Get(hx, hy - 1);
    const Surface with_monster = shot(false), hero_with_monster = shot(true);
    MapCells.Set(hx, hy - 1, "");
    const Changed monster = Difference(shot(false), with_monster);
    const Changed monster_shown = Difference(shot(true), hero_with_monster);
    MapCells.Set(hx, hy - 1, code);
    ASSERT_FALSE(monster.empty());
    EXPECT_LT(monster.bottom, kHeroCellTop);
    EXPECT_GE(monster.bottom, kHeroCellTop - 6);
    EXPECT_GE(monster_shown.count * 10, monster.count * 8)
        << monster_shown.count << " of the monster's " << monster.count << " pixels show";
}

// One text the game colours, and where the status display or the view shows it.
struct ShownText {
    const char* what;
    Color colour;
    Rect area;
};

// The texts of the frames the game composes through `build` (its painter), each read
// against what lies under it: the HP and MP numbers on their bars, full and nearly empty,
// the target's name on its bar, and on every floor of the sample's main maps (each loaded
// by `load_main_map`) the message lines in the light colours the game gives them, the name
// of an item on the ground and the place. Each must reach 3:1. The message lines in the
// Parts' dark colours are read too and only told: no floor on which the light ones read can
// hold them.
inline void CheckTextsRead(FramePainter& build, const std::function<void(int32_t)>& load_main_map) {
    auto frames = [&] {
        TextlessPainter bare(build);
        const int32_t life = PointedMon.Life;
        ComposeFrame(bare);
        Surface without = *GameScreen->Presented;
        PointedMon.Life = life;
        ComposeFrame(build);
        return std::pair(std::move(without), *GameScreen->Presented);
    };
    auto expect_reads = [](const std::pair<Surface, Surface>& f, const ShownText& t,
                           const std::string& where) {
        const TextReading r = ReadText(f.first, f.second, t.colour, t.area);
        EXPECT_GT(r.letters, 20) << t.what << " " << where;
        EXPECT_GE(r.worst, 3.0) << t.what << " " << where;
    };
    const Color mp_colour = build.Style().mp_text;
    load_main_map(1);
    EnterSubMap(2);
    StandHero(20, 25, 1);

    // The numbers on the bars, over a full bar and over a nearly empty one.
    for (int32_t share : {100, 5}) {
        Hero.HpMax = 40, Hero.HP = 40 * share / 100;
        Hero.MpMax = 30, Hero.Mp = 30 * share / 100;
        const auto f = frames();
        const std::string where = "with " + std::to_string(share) + "% left";
        expect_reads(f, {"the HP numbers", Rgb(0, 0, 255), Rect{100, 24, 120, 18}}, where);
        expect_reads(f, {"the MP numbers", mp_colour, Rect{100, 40, 120, 18}}, where);
    }
    // The name of the monster last struck, on its bar full and nearly empty.
    for (int32_t k = 1; k <= kMonsterCount; ++k) {
        MonRec& m = Mons[k];
        if (m.Kind == 0) continue;
        for (int32_t share : {100, 10}) {
            m.Hp = MonKinds[m.Kind].Hp * share / 100;
            PointedMon = PointedMonRec{k, 100};
            expect_reads(frames(),
                         {"the target's name", Rgb(255, 255, 255), Rect{300, 12, 200, 30}},
                         "with " + std::to_string(share) + "% left");
        }
        PointedMon = PointedMonRec{};
        break;
    }

    // Every floor of the sample's maps under the message lines, an item's name and the place.
    const ShownText kLight[] = {
        {"a line of what was picked up", Rgb(0, 255, 0), Rect{13, 74, 410, 18}},
        {"a yellow line", Rgb(255, 255, 0), Rect{13, 90, 410, 18}},
        {"the place", Rgb(255, 255, 255), Rect{12, 382, 300, 22}},
        {"an item's name", Rgb(255, 255, 0), Rect{10 * kCellW + 8, 9 * kCellH - 2, 110, 18}},
    };
    struct DarkLine {
        const char* text;
        Color colour;
    };
    const DarkLine kDark[] = {{"游戏已存档", Rgb(255, 0, 0)},
                              {"精神之盾还未失效", Rgb(255, 0, 255)},
                              {"恭喜您升级了！", Rgb(50, 50, 255)},
                              {"金币不够", Rgb(0, 0, 255)},
                              {"道具栏没有位置", Rgb(255, 100, 100)}};
    std::vector<std::pair<double, double>> dark_range(std::size(kDark), {100.0, 0.0});
    for (int32_t main_map = 1; main_map <= kSampleMainMaps; ++main_map) {
        load_main_map(main_map);
        std::vector<std::pair<int32_t, std::string>> floors;  // sub-map and floor
        for (int32_t sub = 1; sub <= kSubMapCount; ++sub) {
            for (int32_t x = 1; x <= MapWidth[sub]; ++x) {
                for (int32_t y = 1; y <= MapHeight[sub]; ++y) {
                    const std::string& floor = MapLayers.Get(1, sub, x, y);
                    if (floor.empty()) continue;
                    bool known = false;
                    for (const auto& f : floors) known = known || f.second == floor;
                    if (!known) floors.emplace_back(sub, floor);
                }
            }
        }
        for (const auto& [sub, floor] : floors) {
            EnterSubMap(sub);
            StandHero(20, 20, 1);
            // The whole view of that floor, bare.
            for (int32_t x = ViewLeft; x <= ViewLeft + 16; ++x) {
                for (int32_t y = ViewTop; y <= ViewTop + 15; ++y) {
                    MapLayers.Set(1, SubMap, x, y, floor);
                    MapLayers.Set(2, SubMap, x, y, "");
                    MapLayers.Set(3, SubMap, x, y, "");
                    MapCells.Set(x, y, "");
                }
            }
            for (int32_t k = 1; k <= 20; ++k) MessageLines[k] = MessageRec{};
            AddMessage("金创药小", 0, 255, 0);
            AddMessage("震气斩开启", 255, 255, 0);
            for (const DarkLine& d : kDark)
                AddMessage(d.text, RedOf(d.colour), GreenOf(d.colour), BlueOf(d.colour));
            LayItem(ViewLeft + 11, ViewTop + 10, "金创药中");
            FullItem = 1;
            const auto f = frames();
            const std::string where = "on floor " + floor + " of map " + std::to_string(main_map);
            for (const ShownText& t : kLight) expect_reads(f, t, where);
            for (size_t i = 0; i < std::size(kDark); ++i) {
                const Rect line{13, 60 + 16 * static_cast<int32_t>(i + 3) - 2, 410, 18};
                const double worst = ReadText(f.first, f.second, kDark[i].colour, line).worst;
                dark_range[i] = {std::min(dark_range[i].first, worst),
                                 std::max(dark_range[i].second, worst)};
            }
            FullItem = 0;
        }
    }
    for (size_t i = 0; i < std::size(kDark); ++i) {
        std::printf("%s in (%d, %d, %d): %.2f to %.2f on the sample floors\n", kDark[i].text,
                    RedOf(kDark[i].colour), GreenOf(kDark[i].colour), BlueOf(kDark[i].colour),
                    dark_range[i].first, dark_range[i].second);
    }
}

}  // namespace kz::sample_frame
