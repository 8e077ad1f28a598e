#include "mainwindow/game_panels.h"

#include "display/display.h"
#include "mainwindow/death_box.h"
#include "mainwindow/item_panel.h"
#include "mainwindow/skills_page.h"
#include "mainwindow/stored_pictures.h"
#include "mainwindow/system_menu.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/window_timers.h"
#include "mainwindow/window_variant.h"
#include "platform/text/numeric.h"
#include "platform/ui/controls.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kYellow = Rgb(255, 255, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kPanelBrown = Rgb(64, 44, 26);
// The skill page has three rows of five places; a higher count would read past its table of row
// tops.
constexpr int32_t kSkillCount = 15;

// A panel starts hidden and must be shown by whoever needs it. Its background is drawn at the size
// given here, so a later resize needs a new picture.
Control& Panel(Control& parent, const char* name, Rect rect) {
    Control& panel = parent.Add(ControlType::PictureBox, name, rect);
    panel.SetPicture(WoodPicture(rect.w, rect.h));
    panel.BackColor = kPanelBrown;
    panel.Visible = false;
    return panel;
}

// Labels that share a name are told apart by `index`; without one the name alone identifies the
// label.
Control& TextLabel(Control& parent, const char* name, Rect rect, const char* caption, Color colour,
                   int32_t index = kNoIndex) {
    Control& label = parent.Add(ControlType::Label, name, rect, caption, index);
    label.Transparent = true;
    label.ForeColor = colour;
    return label;
}

// All item slots share the name "Iitem" and carry their slot number as index: 1 to 10 for
// equipment, 11 to 16 for the belt and 21 to 56 for the bag.
Control& SlotPicture(Control& parent, int32_t slot, Rect rect) {
    Control& image = parent.Add(ControlType::Image, "Iitem", rect, {}, slot);
    image.Stretch = true;
    image.BorderStyle = 1;
    image.BorderColor = Rgb(150, 110, 60);
    return image;
}

void CreateToolbar(Form& form) {
    Control& bar = Panel(form, "PBkDown1", Twips(0, 6050, 5625, 675));
    struct Button {
        const char* name;
        const char* caption;
        int32_t left, width;
        const char* tooltip;  // the key that clicks it
    };
    for (const Button& b :
         {Button{"SysB1", "系统", 90, 495, ""}, Button{"SysB2", "属性", 630, 490, "快捷键（U）"},
          Button{"SysB3", "背包", 1155, 490, "快捷键（I）"}}) {
        Control& button =
            bar.Add(ControlType::CommandButton, b.name, Twips(b.left, 90, b.width, 490), b.caption);
        button.BackColor = Rgb(214, 142, 66);
        button.ToolTipText = b.tooltip;
    }
    static constexpr int32_t kBeltLefts[] = {1750, 2295, 2835, 3370, 3910, 4450};
    // Belt place i is item slot 11 + i but shows the number i + 1: the first is slot 11 under "1",
    // the last slot 16 under "6".
    for (int32_t i = 0; i < 6; ++i) {
        SlotPicture(bar, 11 + i, Twips(kBeltLefts[i], 120, 480, 440));
        TextLabel(bar, "LBelt", Twips(kBeltLefts[i] + 20, 440, 150, 210), "", kGreen, i + 1)
            .Caption = StrInt(i + 1);
    }
    Control& qmc = bar.Add(ControlType::Image, "Qmc", Twips(5070, 120, 440, 440));
    qmc.Stretch = true;
    qmc.BorderStyle = 1;
    TextLabel(bar, "LMgc", Twips(5085, 440, 420, 210), "Mgc", kGreen);
}

void CreateAttributePage(Control& side) {
    Control& page = Panel(side, "Psx", Twips(170, 160, 2655, 2835));
    struct Row {
        const char* title;
        const char* label;
        int32_t top;
    };
    static constexpr Row kRows[] = {
        {"等级", "Llevel", 150}, {"经验", "Lex", 390},  {"点数", "Lspot", 610},
        {"攻击", "Ldc", 840},    {"魔法", "Lmc", 1060}, {"防御", "Ldf", 1290},
        {"魔防", "Lmf", 1520},   {"躲避", "Lnb", 1750}, {"准确", "Lacc", 1980},
        {"体力", "Lhp", 2210},   {"魔力", "Lmp", 2440},
    };
    int32_t row = 0;
    // The titles share one name and are numbered from 1, while each value label has its own name,
    // by which it can be filled.
    for (const Row& r : kRows) {
        TextLabel(page, "LTitle", Twips(150, r.top, 700, 225), r.title, Rgb(230, 200, 140), ++row);
        TextLabel(page, r.label, Twips(850, r.top, 1000, 225), "", kWhite);
    }
    static constexpr const char* kAdds[] = {"LDcAdd", "LMcAdd", "LDfAdd", "LMfAdd"};
    // The tops 840, 1067, 1294 and 1521 follow the rows from "攻击" to "魔防", which start at 840,
    // 1060, 1290 and 1520.
    for (int32_t i = 0; i < 4; ++i) {
        Control& add =
            page.Add(ControlType::Label, kAdds[i], Twips(1890, 840 + i * 227, 225, 225), "+");
        add.ForeColor = kWhite;
        add.FontBold = true;
        add.BackColor = Rgb(128, 64, 0);
        add.Alignment = Align::Center;
    }
}

// The yes/no box that asks before a skill point is spent.
void CreateLearnBox(Control& page) {
    // The place is read once, here, so the window variant must be settled before the panels are
    // created.
    Control& box = Panel(page, "Psplyn", CurrentWindowVariant().learn_box);
    box.BorderStyle = 1;
    Control& question = TextLabel(box, "Lsplynm", Twips(180, 210, 2505, 255), "", kWhite);
    question.Alignment = Align::Center;
    struct Answer {
        const char* name;
        const char* caption;
        int32_t left;
    };
    for (const Answer& a : {Answer{"Lsply", "是", 690}, Answer{"Lspln", "否", 1680}}) {
        Control& answer =
            box.Add(ControlType::Label, a.name, Twips(a.left, 570, 450, 255), a.caption);
        answer.Alignment = Align::Center;
        answer.BackColor = kWhite;
        answer.ForeColor = Rgb(0, 0, 0);
    }
}

// The eight hot-key buttons F1 to F8 in a row.
void CreateHotKeyChooser(Control& page) {
    Control& chooser = page.Add(ControlType::PictureBox, "Pf", Twips(120, 420, 2910, 400));
    chooser.BackColor = Rgb(64, 64, 64);
    chooser.Visible = false;
    // Each key is 375 twips wide but they stand 360 apart, so neighbours overlap by one pixel. The
    // eighth ends at 2520 + 375 = 2895, just inside the chooser's 2910.
    for (int32_t k = 1; k <= 8; ++k) {
        Control& key =
            chooser.Add(ControlType::Image, "F", Twips((k - 1) * 360, 0, 375, 375), {}, k);
        key.Stretch = true;
    }
}

void CreateSkillPage(Control& side) {
    Control& page = Panel(side, "Pmc", Twips(150, 3210, 3150, 2880));
    static constexpr int32_t kTops[] = {1050, 1680, 2310};
    static constexpr int32_t kLabelTops[] = {1320, 1935, 2565};
    static constexpr int32_t kLefts[] = {315, 840, 1365, 1890, 2415};
    TextLabel(page, "LspTitle", Twips(315, 240, 1000, 225), "技能点：", Rgb(230, 200, 140));
    TextLabel(page, "LspPoint", Twips(1300, 240, 800, 225), "", kWhite);
    // The tree lines run from each icon to the next one of its tree.
    struct TreeLine {
        const char* name;
        int32_t from, to;
    };
    // The game entry hides lines by these names and skips a name it does not find, so a line
    // renamed here would silently stay visible for every profession. Skill 5 has no line.
    static constexpr TreeLine kLines[] = {
        {"Line11", 1, 2},   {"Line12", 2, 3},   {"Line13", 3, 4},   {"Line21", 1, 6},
        {"Line22", 6, 7},   {"Line23", 7, 8},   {"Line24", 8, 9},   {"Line25", 9, 10},
        {"Line31", 11, 12}, {"Line32", 12, 13}, {"Line33", 13, 14}, {"Line34", 14, 15},
    };
    // Skills fill the grid row by row, five to a row, and 202 is half an icon's 405. Skill 7 is
    // column 1, row 1, so its centre is 840 + 202 = 1042 and 1680 + 202 = 1882 twips, turned into
    // pixels for the line's ends.
    auto centre = [](int32_t n) {
        const int32_t i = (n - 1) % 5, row = (n - 1) / 5;
        return std::pair{TwipsToPixels(kLefts[i] + 202), TwipsToPixels(kTops[row] + 202)};
    };
    for (const TreeLine& l : kLines) {
        Control& line = page.Add(ControlType::Line, l.name, Rect{0, 0, 0, 0});
        auto [x1, y1] = centre(l.from);
        auto [x2, y2] = centre(l.to);
        line.X1 = x1;
        line.Y1 = y1;
        line.X2 = x2;
        line.Y2 = y2;
        line.BorderColor = Rgb(120, 100, 80);
    }
    for (int32_t n = 1; n <= kSkillCount; ++n) {
        const int32_t i = (n - 1) % 5, row = (n - 1) / 5;
        Control& icon =
            page.Add(ControlType::Image, "McI", Twips(kLefts[i], kTops[row], 405, 405), {}, n);
        icon.Stretch = true;
        icon.BorderStyle = 1;
        // Each skill starts with its unlearned picture, whatever the hero knows.
        icon.SetPicture(UnlearnedSkillPicture(SkillInfoOf(n).name));
        Control& key =
            TextLabel(page, "Lsp", Twips(kLefts[i], kLabelTops[row], 405, 180), "", kYellow, n);
        key.Alignment = Align::Center;
        key.FontSize = 7.5;
    }
    CreateLearnBox(page);
    CreateHotKeyChooser(page);
}

void CreateSidePanel(Form& form) {
    Control& side = Panel(form, "Psys2", Twips(7380, 0, 3450, 6720));
    struct Place {
        int32_t slot, left, top, width;
    };
    static constexpr Place kEquip[] = {
        {1, 480, 340, 420},   {3, 480, 840, 420},    {2, 2030, 340, 430}, {4, 2030, 840, 430},
        {5, 2030, 1340, 430}, {6, 480, 1850, 410},   {8, 480, 2370, 410}, {7, 2030, 1850, 430},
        {9, 2030, 2370, 430}, {10, 1210, 2370, 450},
    };
    for (const Place& p : kEquip) SlotPicture(side, p.slot, Twips(p.left, p.top, p.width, 400));
    static constexpr int32_t kBagLefts[] = {230, 735, 1250, 1760, 2270, 2780};
    static constexpr int32_t kBagTops[] = {3280, 3750, 4210, 4680, 5145, 5610};
    for (int32_t row = 0; row < 6; ++row) {
        for (int32_t col = 0; col < 6; ++col) {
            const int32_t slot = 21 + row * 6 + col;
            const int32_t top = slot == 26 ? 3285 : kBagTops[row];
            SlotPicture(side, slot, Twips(kBagLefts[col], top, 450, row == 0 ? 400 : 405));
        }
    }
    TextLabel(side, "LmoneyTitle", Twips(230, 6120, 600, 225), "金币：", Rgb(230, 200, 140));
    TextLabel(side, "Lmoney", Twips(830, 6120, 1000, 225), "", kYellow);
    TextLabel(side, "LfzTitle", Twips(1900, 6120, 600, 225), "负重：", Rgb(230, 200, 140));
    TextLabel(side, "Lfz", Twips(2500, 6120, 900, 225), "", kWhite);
    CreateAttributePage(side);
    CreateSkillPage(side);
    struct Tab {
        const char* name;
        const char* caption;
        int32_t top, width, height;
    };
    // Each tab is captioned with what it brings into view: the attribute page over the
    // equipment or the equipment again, the skills page over the bag or the bag again.
    for (const Tab& t : {Tab{"Sys2b1", "装", 120, 330, 525}, Tab{"Sys2B2", "属", 760, 330, 525},
                         Tab{"Sys2B3", "包", 1410, 330, 525}, Tab{"Sys2b4", "技", 2060, 330, 525},
                         Tab{"Sys2b5", "×", 2700, 335, 350}}) {
        Control& tab = side.Add(ControlType::CommandButton, t.name,
                                Twips(3000, t.top, t.width, t.height), t.caption);
        tab.BackColor = Rgb(150, 100, 50);
    }
    Control& mark = side.Add(ControlType::Shape, "ShItem", Rect{0, 0, 30, 27});
    mark.BorderColor = kYellow;
    mark.BorderStyle = 2;
    mark.Visible = false;
}

void CreateMinimapBox(Form& form) {
    Control& box = form.Add(ControlType::PictureBox, "Pminimap", Twips(9210, 120, 1500, 1500));
    box.BorderStyle = 1;
    box.BackColor = Rgb(0, 0, 0);
    box.Visible = false;
    Control& picture = box.Add(ControlType::Image, "Iminimap", Twips(0, 0, 2250, 2250));
    picture.AutoSize = true;
    // The minimap picture moves under the box so that the hero's cell, five pixels square,
    // lies at (45, 45): a ring around that cell, dark outside and light inside so that it
    // shows on every floor, tells the player where he stands.
    for (int32_t ring = 1; ring <= 2; ++ring) {
        const int32_t inset = 43 + ring - 1, side = 9 - 2 * (ring - 1);
        Control& mark =
            box.Add(ControlType::Shape, "ShMinimapMark", Rect{inset, inset, side, side}, {}, ring);
        mark.BorderColor = ring == 1 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
        mark.BorderStyle = 1;
    }
    Control& corner = box.Add(ControlType::Image, "Image1", Twips(0, 1250, 225, 225));
    corner.SetPicture(WoodPicture(15, 15));
    corner.Click = MinimapCornerClick;
}

void CreateDescriptionBox(Form& form) {
    Control& box = form.Add(ControlType::PictureBox, "PItemInf", Rect{38, 280, 420, 55});
    box.SetPicture(WoodPicture(420, 55));
    box.BorderStyle = 1;
    box.Visible = false;
    // The lines lie at 14 and 28 pixels from the top, which leaves both inside the height of 55.
    for (int32_t i = 1; i <= 2; ++i) {
        Control& line =
            TextLabel(box, "ItemInf", Rect{14, i * 14, 400, 14}, "", Rgb(188, 164, 137), i);
        line.AutoSize = true;
    }
    // The box hides as soon as the mouse moves over it, uncovering what lies beneath. The handler
    // refers to the box that holds it, so the control must keep its address.
    box.MouseMove = [&box](int32_t, int32_t, int32_t, int32_t) { box.Visible = false; };
}

}  // namespace

void CreateGameView(Form& form) {
    Control& view = form.Add(ControlType::PictureBox, "GameScreen",
                             Rect{0, 0, kGameScreenWidth, kGameScreenHeight});
    view.BorderStyle = 1;
    view.BackColor = Rgb(0, 0, 0);
    // The minimap box lies under the window's frame and under every panel: tucked away in
    // the top right corner it would chip the frame, and in view it would hide the side
    // panel's "+" labels, equipment slots and tabs (the side panel covers it while shown).
    CreateMinimapBox(form);
    struct Strip {
        const char* name;
        Rect rect;
    };
    for (const Strip& s :
         {Strip{"PbkUp", Rect{0, 0, 722, 6}}, Strip{"PbkLeft", Rect{0, 0, 6, 450}},
          Strip{"PbkRight", Rect{716, 0, 6, 450}}, Strip{"PbkDown2", Rect{375, 444, 347, 6}}}) {
        Panel(form, s.name, s.rect);
    }
}

void CreateGamePanels(Form& form) {
    CreateToolbar(form);
    CreateSidePanel(form);
    CreateSystemMenu(form);
    CreateDeathBox(form);
    CreateDescriptionBox(form);
    CreateWindowTimers(form);
    WireToolbar(form);
    WireItemPanel(form);
    WireSkillsPage(form);
    WireSystemMenu(form);
}

}  // namespace kz
