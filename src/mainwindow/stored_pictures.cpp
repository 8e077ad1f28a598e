#include "mainwindow/stored_pictures.h"

#include <string_view>

#include "platform/draw2d/font.h"
#include "platform/text/text.h"

namespace kz {
namespace {

constexpr Color kParchment = Rgb(236, 222, 186);
constexpr Color kParchmentDark = Rgb(200, 176, 128);
constexpr Color kWoodDark = Rgb(58, 38, 22);
constexpr Color kWoodLight = Rgb(104, 72, 40);
constexpr Color kGold = Rgb(214, 170, 70);

// Vertical shading from `top` to `bottom`.
void Gradient(Surface& s, Color top, Color bottom) {
    const int32_t h = s.height();
    for (int32_t y = 0; y < h; ++y) {
        // Runs from 0 on the top row to 255 on the bottom one; a single-row surface uses 0, which
        // avoids dividing by zero. With 102 rows, row 50 gives 50 * 255 / 101 = 126, and a red
        // going from 250 to 232 becomes 250 - 8 = 242.
        const int32_t t = h > 1 ? y * 255 / (h - 1) : 0;
        auto mix = [t](int a, int b) { return a + (b - a) * t / 255; };
        FillRect(s, Rect{0, y, s.width(), 1},
                 Rgb(mix(RedOf(top), RedOf(bottom)), mix(GreenOf(top), GreenOf(bottom)),
                     mix(BlueOf(top), BlueOf(bottom))));
    }
}

// A double frame: a dark outer line and a gold inner one.
void Frame(Surface& s, Color outer, Color inner) {
    // The outer colour takes the two outermost pixels, the third keeps the shading as a gap, and
    // the inner colour takes the fourth.
    DrawRectOutline(s, s.bounds(), outer);
    DrawRectOutline(s, Rect{1, 1, s.width() - 2, s.height() - 2}, outer);
    DrawRectOutline(s, Rect{3, 3, s.width() - 6, s.height() - 6}, inner);
}

void CentredText(Surface& s, int32_t y, std::string_view text, Color color, TextStyle style) {
    // Text wider than the surface gets a negative x and overhangs both sides alike.
    const int32_t w = TextWidth(text, style);
    DrawText(s, (s.width() - w) / 2, y, text, color, style);
}

}  // namespace

std::shared_ptr<Surface> MenuBackgroundPicture() {
    auto s = std::make_shared<Surface>(400, 290);
    Gradient(*s, kParchment, kParchmentDark);
    Frame(*s, kWoodDark, kGold);
    CentredText(*s, 12, "江 湖 名 册", kWoodDark, TextStyle{16.0, true});
    DrawLine(*s, 40, 42, 360, 42, kWoodLight);
    // These captions belong to the picture, not to controls. They stand left of the boxes `ID` and
    // `Cb`, which start at 1680 and 3360 twips, or 112 and 224 pixels at 15 twips each, so moving
    // a box means redrawing its caption here.
    DrawText(*s, 40, 202, "角色名：", kWoodDark, TextStyle{9.0});
    DrawText(*s, 184, 202, "职业：", kWoodDark, TextStyle{9.0});
    return s;
}

std::shared_ptr<Surface> HelpBoxPicture() {
    auto s = std::make_shared<Surface>(232, 102);
    Gradient(*s, Rgb(250, 244, 220), Rgb(232, 218, 180));
    Frame(*s, kWoodLight, kGold);
    return s;
}

std::shared_ptr<Surface> LevelBoxPicture() {
    auto s = std::make_shared<Surface>(182, 202);
    Gradient(*s, Rgb(92, 62, 34), kWoodDark);
    Frame(*s, Rgb(20, 12, 6), kGold);
    CentredText(*s, 24, "选择游戏难度", kGold, TextStyle{12.0, true});
    DrawLine(*s, 24, 54, 158, 54, kGold);
    return s;
}

std::shared_ptr<Surface> LevelButtonPicture(int32_t level) {
    static constexpr std::string_view kNames[] = {"普通难度", "困难难度", "噩梦难度"};
    const bool open = level == 1;
    auto s = std::make_shared<Surface>(100, 25);
    Gradient(*s, open ? Rgb(120, 180, 90) : Rgb(150, 150, 150),
             open ? Rgb(50, 110, 40) : Rgb(90, 90, 90));
    DrawRectOutline(*s, s->bounds(), open ? Rgb(230, 210, 120) : Rgb(60, 60, 60));
    // A level outside 1 to 3 borrows the first name but still counts as locked: level 5 reads
    // "普通难度(未开启)" in grey.
    const int32_t i = level >= 1 && level <= 3 ? level - 1 : 0;
    const std::string text = open ? std::string(kNames[i]) : std::string(kNames[i]) + "(未开启)";
    CentredText(*s, 5, text, open ? Rgb(255, 255, 255) : Rgb(40, 40, 40), TextStyle{9.0, open});
    return s;
}

std::shared_ptr<Surface> UnlearnedSkillPicture(std::string_view name) {
    auto s = std::make_shared<Surface>(27, 27);
    Gradient(*s, Rgb(96, 96, 96), Rgb(56, 56, 56));
    DrawRectOutline(*s, s->bounds(), Rgb(30, 30, 30));
    // The hot-key label lies over the lower third: the sign keeps above it.
    CentredText(*s, 0, Left(name, 1), Rgb(170, 170, 170), TextStyle{9.0, true});
    return s;
}

std::shared_ptr<Surface> WoodPicture(int32_t width, int32_t height) {
    auto s = std::make_shared<Surface>(width, height);
    Gradient(*s, kWoodLight, kWoodDark);
    // A strip of four pixels or less in either direction stays plain, since an outline would cover
    // most or all of it.
    if (width > 4 && height > 4) DrawRectOutline(*s, s->bounds(), Rgb(30, 18, 8));
    return s;
}

}  // namespace kz
