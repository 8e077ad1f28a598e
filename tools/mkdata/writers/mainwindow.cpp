#include "mkdata/writers/mainwindow.h"

#include <string>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/lettering.h"

namespace kz {
namespace {

// The button colours of the three levels: green, orange, red.
constexpr CanvasColor kLevelColours[] = {MakeRgb(60, 140, 50), MakeRgb(200, 120, 30),
                                         MakeRgb(170, 30, 30)};
// The skill trees' colours: warrior red, priest green, wizard blue.
constexpr CanvasColor kTreeColours[] = {MakeRgb(190, 50, 40), MakeRgb(40, 150, 60),
                                        MakeRgb(50, 80, 200)};

CanvasColor Darker(CanvasColor c, int percent) {
    auto part = [&](int shift) { return static_cast<int>((c >> shift) & 255) * percent / 100; };
    return MakeRgb(part(16), part(8), part(0));
}

// A difficulty button of 100 by 25 pixels for level 1 to 3, raised or pressed in, with the
// level's name on it.
Canvas LevelButtonCanvas(int level, bool pressed) {
    static constexpr const char* kNames[] = {"普通难度", "困难难度", "噩梦难度"};
    const int i = level >= 1 && level <= 3 ? level - 1 : 0;
    const CanvasColor face = pressed ? Darker(kLevelColours[i], 70) : kLevelColours[i];
    Canvas c(100, 25, face);
    const CanvasColor light = pressed ? MakeRgb(40, 30, 20) : MakeRgb(240, 220, 150);
    const CanvasColor dark = pressed ? MakeRgb(240, 220, 150) : MakeRgb(40, 30, 20);
    DrawLine(c, 0, 0, 99, 0, light);
    DrawLine(c, 0, 0, 0, 24, light);
    DrawLine(c, 0, 24, 99, 24, dark);
    DrawLine(c, 99, 0, 99, 24, dark);
    const int shift = pressed ? 1 : 0;
    LetterOutlined(c, 50 + shift, 4 + shift, kNames[i], MakeRgb(255, 250, 225), Darker(face, 45),
                   Lettering{10.5, true});
    return c;
}

// The icon of skill n (1 to 15), 27 by 27 pixels: a character for what it does, on the
// colour of its profession's tree. The skills page writes the skill's hot key over the
// icon's lower third, so the sign keeps to the upper part and the lower rows stay dark.
Canvas SkillIconCanvas(int n) {
    static constexpr const char* kSigns[] = {"准", "斩", "火", "震", "炼", "然", "盾", "生",
                                             "灵", "冰", "雷", "石", "风", "驰", "炎"};
    const int tree = n <= 4 ? 0 : n <= 10 ? 1 : 2;
    Canvas c(27, 27, Darker(kTreeColours[tree], 45));
    OutlineRect(c, 0, 0, 27, 27, MakeRgb(230, 200, 120));
    DrawCircle(c, 13, 9, 8, kTreeColours[tree], true);
    LetterOutlined(c, 13, 0, kSigns[(n - 1) % 15], MakeRgb(255, 255, 255),
                   Darker(kTreeColours[tree], 40), Lettering{9.5, true});
    return c;
}

// A raised (or pressed-in) face of a panel button; its caption is drawn over it.
Canvas PanelButtonCanvas(int w, int h, bool pressed) {
    const CanvasColor face = pressed ? MakeRgb(150, 95, 40) : MakeRgb(214, 142, 66);
    Canvas c(w, h, face);
    const CanvasColor light = pressed ? MakeRgb(70, 40, 15) : MakeRgb(250, 210, 150);
    const CanvasColor dark = pressed ? MakeRgb(250, 210, 150) : MakeRgb(70, 40, 15);
    DrawLine(c, 0, 0, w - 1, 0, light);
    DrawLine(c, 0, 0, 0, h - 1, light);
    DrawLine(c, 0, h - 1, w - 1, h - 1, dark);
    DrawLine(c, w - 1, 0, w - 1, h - 1, dark);
    return c;
}

// The hot-key button Fk, 25 by 25 pixels: light on grey, or dark on yellow when pressed.
Canvas HotKeyCanvas(int k, bool pressed) {
    Canvas c(25, 25, pressed ? MakeRgb(240, 200, 40) : MakeRgb(90, 90, 90));
    const CanvasColor ink = pressed ? MakeRgb(40, 30, 10) : MakeRgb(240, 240, 240);
    OutlineRect(c, 0, 0, 25, 25, pressed ? MakeRgb(255, 255, 200) : MakeRgb(30, 30, 30));
    // The letter F, then the digit.
    FillRect(c, 5, 7, 2, 10, ink);
    FillRect(c, 5, 7, 6, 2, ink);
    FillRect(c, 5, 11, 5, 2, ink);
    DrawDigits(c, 13, 7, std::to_string(k), ink, 2);
    return c;
}

}  // namespace

bool WriteMainWindowFiles(const std::filesystem::path& root) {
    bool ok = MakeFolders(root / "date" / "button") && MakeFolders(root / "date" / "mgc" / "ico");
    ok = WriteBmp24(root / "date" / "button" / "level2.dat", LevelButtonCanvas(2, false)) && ok;
    ok = WriteBmp24(root / "date" / "button" / "level3.dat", LevelButtonCanvas(3, false)) && ok;
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "level" + std::to_string(level) + "2.dat";
        ok = WriteBmp24(root / "date" / "button" / name, LevelButtonCanvas(level, true)) && ok;
    }
    for (int n = 1; n <= 15; ++n) {
        ok = WriteBmp24(root / "date" / "mgc" / "ico" / (std::to_string(n) + ".bmp"),
                        SkillIconCanvas(n)) &&
             ok;
    }
    // The toolbar's three buttons, the side panel's four tabs and its close button.
    struct Size {
        int w, h;
    };
    static constexpr Size kButtonSizes[] = {{33, 33}, {33, 33}, {33, 33}, {22, 35},
                                            {22, 35}, {22, 35}, {22, 35}, {22, 23}};
    for (int k = 1; k <= 8; ++k) {
        for (int state = 1; state <= 2; ++state) {
            const std::string name = "bt" + std::to_string(k) + std::to_string(state) + ".dat";
            const Size& size = kButtonSizes[k - 1];
            ok = WriteBmp24(root / "date" / "button" / name,
                            PanelButtonCanvas(size.w, size.h, state == 2)) &&
                 ok;
            ok = WriteBmp24(root / "date" / "button" /
                                ("F" + std::to_string(k) + std::to_string(state) + ".dat"),
                            HotKeyCanvas(k, state == 2)) &&
                 ok;
        }
    }
    return WriteGbkText(root / "Config.cfg", kStartingConfig) && ok;
}

}  // namespace kz
