#include "mkdata/writers/screens.h"

#include <string>

#include "mkdata/writers/brush.h"
#include "mkdata/writers/lettering.h"
#include "mkdata/writers/packs.h"

namespace kz {
namespace {

constexpr CanvasColor kTransparent = 0;
constexpr CanvasColor kHpSlot = MakeRgb(228, 220, 204), kMpSlot = MakeRgb(40, 40, 44);
// Every picture that waits for a key or a click says how to go on, in the same words.
constexpr const char* kGoOn = "（按回车键或点击鼠标继续）";

// A framed picture of one colour with a lighter border, and a title with lines of text under
// it (or, without words, a number in its middle), so that the player can tell the screens
// apart and read what they say.
Canvas Board(int w, int h, CanvasColor fill, CanvasColor border, const std::string& title,
             const std::vector<std::string>& lines = {}) {
    Canvas c(w, h, fill);
    OutlineRect(c, 0, 0, w, h, border);
    OutlineRect(c, 4, 4, w - 8, h - 8, border);
    const double points = h >= 200 ? 22.0 : h >= 100 ? 18.0 : 12.0;
    const int top = lines.empty() ? (h - static_cast<int>(points * 4 / 3)) / 2 : h / 6;
    LetterOutlined(c, w / 2, top, title, border, Shade(fill, 50), Lettering{points, true});
    int y = top + static_cast<int>(points * 4 / 3) + 14;
    const bool light = ((fill >> 16) & 255) + ((fill >> 8) & 255) + (fill & 255) > 450;
    for (const std::string& line : lines) {
        LetterCentred(c, w / 2, y, line, light ? Shade(border, 90) : MakeRgb(250, 245, 230),
                      Lettering{11.0});
        y += 20;
    }
    return c;
}

// Hills under a sky with a sun: the intro, with the story's beginning told over it.
Canvas Landscape(int w, int h) {
    Canvas c(w, h, MakeRgb(90, 140, 210));
    DrawCircle(c, w - 70, 55, 28, MakeRgb(250, 220, 90), true);
    for (int x = 0; x < w; ++x) {
        int ground = h - 70 + (x % 120 < 60 ? x % 60 : 60 - x % 60) / 2;
        FillRect(c, x, ground, 1, h - ground, MakeRgb(70, 150, 70));
    }
    // The village under the hills and its tomb, the stone gone.
    for (int i = 0; i < 4; ++i) {
        FillRect(c, 40 + i * 38, h - 52, 26, 16, MakeRgb(225, 210, 180));
        FillPolygon(c, {{36 + i * 38, h - 52}, {53 + i * 38, h - 64}, {70 + i * 38, h - 52}},
                    MakeRgb(150, 50, 40));
    }
    FillEllipse(c, w - 90, h - 40, 14, 10, MakeRgb(160, 160, 165));
    OutlineRect(c, 0, 0, w, h, MakeRgb(240, 240, 240));
    const Lettering text{11.0, true};
    LetterOutlined(c, w / 2, 22, "镇墓玉石", MakeRgb(250, 230, 120), MakeRgb(60, 40, 20),
                   Lettering{22.0, true});
    LetterOutlined(c, w / 2, 70, "镇安村祖坟里的镇墓玉石被妖怪偷走了，", MakeRgb(255, 255, 255),
                   MakeRgb(30, 40, 80), text);
    LetterOutlined(c, w / 2, 92, "村外的野兽也一天比一天凶。", MakeRgb(255, 255, 255),
                   MakeRgb(30, 40, 80), text);
    LetterOutlined(c, w / 2, 114, "去村里找守墓老人问个究竟吧。", MakeRgb(255, 255, 255),
                   MakeRgb(30, 40, 80), text);
    // The picture waits for a key or a click; a newcomer is told so, as on the splash.
    LetterOutlined(c, w / 2, 146, kGoOn, MakeRgb(250, 230, 120), MakeRgb(30, 40, 80),
                   Lettering{11.0});
    return c;
}

// The ending's three pictures, one after another: the stone comes home, the village is at
// peace, and a harder world waits.
Canvas EndingPicture(int n) {
    static const CanvasColor kFills[] = {MakeRgb(120, 40, 40), MakeRgb(40, 100, 60),
                                         MakeRgb(40, 60, 120)};
    static const char* const kTitles[] = {"玉石归来", "天下太平", "江湖再见"};
    static const std::vector<std::string> kLines[] = {
        {"你打败了金魔和牛魔王，", "把镇墓玉石带回了镇安村。", kGoOn},
        {"玉石回到祖坟，镇安村恢复了往日的平静，", "乡亲们永远记得你的名字。", kGoOn},
        {"更难的江湖在等着你：", "再次进入游戏时，可以选择新开启的难度。", kGoOn},
    };
    Canvas c = Board(420, 250, kFills[n], MakeRgb(250, 210, 120), kTitles[n], kLines[n]);
    if (n == 0) {  // the jade itself
        FillPolygon(c, {{210, 170}, {232, 188}, {224, 222}, {196, 222}, {188, 188}},
                    MakeRgb(60, 190, 120));
        FillPolygon(c, {{210, 178}, {222, 190}, {210, 200}, {198, 190}}, MakeRgb(150, 240, 190));
    }
    return c;
}

// The status panel: an outlined box with a ring for the orb and two slots for the bars; its
// inside is black, so what is under it shows through, but the slots are filled: the HP slot
// light, for the blue HP numbers written over it, the MP slot dark, for the orange or red MP
// numbers, so that the numbers read on the slot wherever the bar has shrunk away. Each slot
// reaches a row above and three below its bar, where the numbers' letters end.
Canvas Panel() {
    const CanvasColor gold = MakeRgb(200, 170, 90);
    Canvas c(160, 42, kTransparent);
    OutlineRect(c, 0, 0, 160, 42, gold);
    DrawCircle(c, 19, 19, 20, gold, false);
    FillRect(c, 54, 5, 102, 16, gold);
    FillRect(c, 55, 6, 100, 14, kHpSlot);
    FillRect(c, 54, 21, 102, 16, gold);
    FillRect(c, 55, 22, 100, 14, kMpSlot);
    return c;
}

// A round picture on black: an outer circle (a ring or a disc) and a lighter disc inside.
Canvas Rings(int size, int outer, CanvasColor outer_color, bool outer_filled, int inner,
             CanvasColor inner_color) {
    Canvas c(size, size, kTransparent);
    DrawCircle(c, size / 2, size / 2, outer, outer_color, outer_filled);
    DrawCircle(c, size / 2, size / 2, inner, inner_color, true);
    return c;
}

Canvas Orb() {
    return Rings(39, 18, MakeRgb(230, 190, 60), true, 10, MakeRgb(250, 230, 140));
}

Canvas Bar(int w, int h, CanvasColor color, CanvasColor light) {
    Canvas c(w, h, color);
    FillRect(c, 0, 0, w, h / 3, light);
    return c;
}

Canvas BarFrame(int w, int h, CanvasColor inside, CanvasColor border) {
    Canvas c(w, h, inside);
    OutlineRect(c, 0, 0, w, h, border);
    return c;
}

}  // namespace

std::vector<Canvas> GamePackPictures() {
    // The HP bar light (blue numbers are written over it), the MP bar dark (orange or red
    // numbers), the target's bar a deep red (its name in white); the small bars over the
    // monsters carry no text.
    const CanvasColor red = MakeRgb(210, 40, 40);
    const CanvasColor hp = MakeRgb(250, 140, 140), light_hp = MakeRgb(255, 190, 190);
    const CanvasColor mp = MakeRgb(22, 34, 140);
    const CanvasColor target = MakeRgb(170, 30, 30), light_target = MakeRgb(200, 60, 60);
    const CanvasColor grey = MakeRgb(70, 70, 80), silver = MakeRgb(200, 200, 210);
    std::vector<Canvas> p;
    p.push_back(Landscape(420, 250));                           // 1 intro
    for (int n = 0; n < 3; ++n) p.push_back(EndingPicture(n));  // 2, 3, 4 ending
    p.push_back(Board(360, 160, MakeRgb(230, 200, 120), MakeRgb(120, 60, 20), "KZVelden",
                      {"单机动作角色扮演游戏", kGoOn}));  // 5 splash
    p.push_back(Board(420, 210, MakeRgb(180, 60, 40), MakeRgb(250, 230, 160), "镇墓玉石",
                      {"按回车键或点击鼠标开始"}));  // 6 splash
    p.push_back(Board(200, 150, MakeRgb(150, 110, 40), MakeRgb(250, 220, 120), "江湖"));  // 7 logo
    p.push_back(Board(200, 40, MakeRgb(60, 60, 110), MakeRgb(220, 220, 250), "正在载入……"));  // 8
    p.push_back(Panel());                     // 9 panel
    p.push_back(Orb());                       // 10 orb
    p.push_back(Bar(100, 10, hp, light_hp));  // 11 HP bar
    p.push_back(Bar(100, 10, mp, mp));        // 12 MP bar
    p.push_back(Bar(38, 4, red, red));        // 13 fill
    Canvas mon_frame(38, 4, kTransparent);    // 14 frame
    OutlineRect(mon_frame, 0, 0, 38, 4, silver);
    p.push_back(mon_frame);
    p.push_back(Bar(230, 22, target, light_target));  // 15 target bar
    p.push_back(BarFrame(230, 22, grey, silver));     // 16 target bar frame
    return p;
}

Canvas SetIconPicture() {
    Canvas c(37, 37, MakeRgb(60, 40, 90));
    OutlineRect(c, 0, 0, 37, 37, MakeRgb(250, 210, 90));
    DrawLine(c, 18, 4, 32, 32, MakeRgb(250, 210, 90));
    DrawLine(c, 18, 4, 4, 32, MakeRgb(250, 210, 90));
    DrawLine(c, 4, 32, 32, 32, MakeRgb(250, 210, 90));
    return c;
}

Canvas SpiritGlowPicture() {
    return Rings(40, 16, MakeRgb(140, 220, 250), false, 8, MakeRgb(220, 250, 250));
}

bool WriteScreenPictures(const std::filesystem::path& root) {
    std::vector<std::string> images;
    for (const Canvas& c : GamePackPictures()) images.push_back(EncodeBmp24(c));
    return WritePack(root / "date" / "game", images) &&
           WriteBmp24(root / "date" / "mgc" / "tz.dat", SetIconPicture()) &&
           WriteBmp24(root / "date" / "mgc" / "Sp.bmp", SpiritGlowPicture());
}

}  // namespace kz
