/*
 * Turns keys or the cursor into a walk or run and plays it frame by frame. MoveByKeys and
 * MoveTowardCursor set the direction and the wanted state, CheckStep cuts it to what the cells
 * ahead allow, and WalkState or RunState then moves the view and scrolls the picture after it.
 * `Hero.Direction` must be set before CheckStep and hold through the step, since the offsets are
 * read from it afresh. EndStep returns the hero to idle and follows a teleport.
 */
#include "world/hero_move.h"

#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

namespace {

constexpr int32_t kHeroView = 7;  // the hero's view cell, both ways
constexpr int32_t kCellW = 48, kCellH = 32;
constexpr int32_t kWalkEnd = 22, kRunEnd = 16;  // the last frame of each step

int32_t Dx() {
    return DirDx(Hero.Direction);
}
int32_t Dy() {
    return DirDy(Hero.Direction);
}

// The caller must make sure from + count lies within the text; TeleportLine checks the length
// first.
bool IsDigits(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    return true;
}

// The teleport target on a cell of the current sub-map, or none.
std::optional<std::string> TeleportAt(int32_t x, int32_t y) {
    return TeleportLine(MapLayers.Get(4, SubMap, x, y));
}

// The common end of a walk or a run; true when a teleport moved the hero.
bool EndStep(bool run) {
    PlaceMinimap();
    Hero.ActFrame = -1;
    Hero.ActStep = 0;
    Hero.ActState = "停";
    int32_t hx = HeroCellX(), hy = HeroCellY();
    std::optional<std::string> line = TeleportAt(hx, hy);
    // A run crosses two cells, so the one passed halfway can teleport too, after the landing cell.
    if (!line && run) line = TeleportAt(hx - Dx(), hy - Dy());
    if (!line) return false;
    CallHook(hooks().DoMove, *line);
    return true;
}

}  // namespace

int32_t DirDx(int32_t dir) {
    return dir >= 0 && dir < 8 ? kDirDx[dir] : 0;
}
int32_t DirDy(int32_t dir) {
    return dir >= 0 && dir < 8 ? kDirDy[dir] : 0;
}

bool HeroBlocked(int32_t x, int32_t y) {
    const std::string& code = MapCells.Get(x, y);
    return code == "1" || (!code.empty() && code[0] == 'M');
}

bool DialogueShown() {
    return MainControlShown("Pspt");
}

bool ShiftHeld() {
    return CallHook(hooks().KeyDown, kVkShift);
}

// Directions run clockwise from 0, up. Pairs are tested before single keys, and W before S: W with
// S runs up.
void MoveByKeys() {
    if (DialogueShown()) return;
    auto key = [](int vk) { return CallHook(hooks().KeyDown, vk); };
    bool w = key(kVkW), a = key(kVkA), s = key(kVkS), d = key(kVkD);
    int32_t dir;
    if (w && a) {
        dir = 7;
    } else if (w && d) {
        dir = 1;
    } else if (w) {
        dir = 0;
    } else if (s && a) {
        dir = 5;
    } else if (s && d) {
        dir = 3;
    } else if (s) {
        dir = 4;
    } else if (a) {
        dir = 6;
    } else if (d) {
        dir = 2;
    } else {
        return;
    }
    Hero.Direction = dir;
    Hero.ActState = "跑";
    CheckStep();
    Hero.ActFrame = 0;
    Hero.ActStep = 0;
}

// Later tests override earlier ones: (6, 3) is first 7, then 0 because it lies in the hero's three
// columns and above row 4, while (6, 5) stays 7. On (7, 7) the direction is kept.
int32_t CursorDirection(int32_t x, int32_t y) {
    const int32_t c = kHeroView;
    auto near = [](int32_t v) { return v >= 6 && v <= 8; };
    int32_t dir = Hero.Direction;
    if (x < c && y < c) dir = 7;
    if (x < c && y > c) dir = 5;
    if (x > c && y < c) dir = 1;
    if (x > c && y > c) dir = 3;
    if ((x == c && y < c) || (near(x) && y < 4)) dir = 0;
    if ((x == c && y > c) || (near(x) && y > 10)) dir = 4;
    if ((y == c && x < c) || (near(y) && x < 6)) dir = 6;
    if ((y == c && x > c) || (near(y) && x > 9)) dir = 2;
    return dir;
}

void MoveTowardCursor() {
    if (DialogueShown()) return;
    const int32_t x = MouseTileX, y = MouseTileY;
    if (x == kHeroView && y == kHeroView) return;
    Hero.Direction = CursorDirection(x, y);
    if (!ShiftHeld()) {
        bool next_to = x >= 6 && x <= 8 && y >= 6 && y <= 8;
        Hero.ActState = next_to ? "走" : "跑";
    }
    CheckStep();
    Hero.ActFrame = 0;
    Hero.ActStep = 0;
}

// A run becomes idle when the first cell is blocked and a walk when only the second is. Other
// states pass unchanged, and the caller resets the frame.
void CheckStep() {
    int32_t hx = HeroCellX(), hy = HeroCellY();
    if (Hero.ActState == kActRun) {
        if (HeroBlocked(hx + Dx(), hy + Dy())) {
            Hero.ActState = "停";
        } else if (HeroBlocked(hx + 2 * Dx(), hy + 2 * Dy())) {
            Hero.ActState = "走";
        }
    }
    if (Hero.ActState == kActWalk && HeroBlocked(hx + Dx(), hy + Dy())) Hero.ActState = "停";
}

// The view jumps a whole cell at once and the scroll offset grows by the same cell, so the picture
// stands still until ScrollSlow and ScrollFast use the offset up.
void StepView() {
    ViewLeft += Dx();
    ViewTop += Dy();
    ScrollX += kCellW * Dx();
    ScrollY += kCellH * Dy();
}

void ScrollFast() {
    ScrollX -= 6 * Dx();
    ScrollY -= 4 * Dy();
}

void ScrollSlow() {
    ScrollX -= 3 * Dx();
    ScrollY -= 2 * Dy();
}

void SetDrawRange() {
    // Cells slide in from the side the hero walks away from: that side is widened by one.
    struct Range {
        int32_t col_from, col_to, row_from, row_to;
    };
    static constexpr Range kRanges[8] = {
        {0, 14, 0, 14},  {-1, 14, 0, 14}, {-1, 14, 0, 13}, {-1, 14, -1, 13},
        {0, 14, -1, 13}, {0, 15, -1, 13}, {0, 15, 0, 13},  {0, 15, 0, 14},
    };
    if (Hero.Direction < 0 || Hero.Direction > 7) return;
    const Range& r = kRanges[Hero.Direction];
    ViewColFrom = r.col_from;
    ViewColTo = r.col_to;
    ViewRowFrom = r.row_from;
    ViewRowTo = r.row_to;
}

// The view has already moved, so the sound belongs to the cell being entered.
void PlayStepSound() {
    int32_t n = ValInt(MapLayers.Get(1, SubMap, HeroCellX(), HeroCellY()));
    auto in = [n](int32_t lo, int32_t hi) { return n >= lo && n <= hi; };
    const char* stem = "走";
    if (in(16, 75) || in(96, 104) || in(106, 109) || in(111, 114)) {
        stem = "草地";
    } else if (in(140, 155)) {
        stem = "砖地";
    } else if (n == 160 || n == 165 || n == 170 || n == 175) {
        stem = "沼地";
    } else if (in(200, 204) || in(214, 218)) {
        stem = "水地";
    }
    CallHook(hooks().PlayWav, std::string(stem));
}

// Sixteen slow scrolls, twelve on the even frames 0 to 22 and one more at 0, 6, 12 and 18, make 16
// * 3 = 48 and 16 * 2 = 32, one cell exactly. A different frame count would leave an offset
// behind.
bool WalkState() {
    const int32_t f = Hero.ActFrame;
    if (f == 0) {
        StepView();
        SetDrawRange();
    }
    if (f % 2 == 0) {
        ScrollSlow();
        if (f % 6 == 0) ScrollSlow();
    }
    if (f % 4 == 0) {
        ++Hero.ActStep;
        Hero.HeroFrame = Hero.Direction * 6 + 32 + Hero.ActStep;
    }
    if ((f == 8 || f == 19) && GameMusic == 1) PlayStepSound();
    return f > kWalkEnd && EndStep(false);
}

// Frames 0 to 17 scroll 4 times slowly and 14 times fast: 4 * 3 + 14 * 6 = 96 and 4 * 2 + 14 * 4 =
// 64, the two cells StepView adds at frames 0 and 8.
bool RunState() {
    const int32_t f = Hero.ActFrame;
    if (f == 0) SetDrawRange();
    if (f == 0 || f == 8) StepView();
    if (f == 0 || f == 4 || f == 8 || f == 12) {
        ScrollSlow();
    } else {
        ScrollFast();
    }
    if (f % 3 == 0) {
        ++Hero.ActStep;
        Hero.HeroFrame = Hero.Direction * 6 + 80 + Hero.ActStep;
    }
    if ((f == 5 || f == 14) && GameMusic == 1) PlayStepSound();
    return f > kRunEnd && EndStep(true);
}

// Five units per cell, against the view's motion: ViewLeft 20 gives Left -90.
void PlaceMinimap() {
    if (Control* pic = MainControl("Iminimap")) {
        pic->Left = 10 - 5 * ViewLeft;
        pic->Top = 10 - 5 * ViewTop;
    }
}

std::optional<std::string> TeleportLine(const std::string& target) {
    // Twelve ASCII characters: main map (or "ME") and sub-map, then column and row.
    if (target.size() != 12) return std::nullopt;
    bool main_ok = IsDigits(target, 0, 2) || target.compare(0, 2, "ME") == 0;
    if (!main_ok || !IsDigits(target, 2, 10)) return std::nullopt;
    return "#MOVE " + target.substr(0, 4) + " " + target.substr(4, 4) + " " + target.substr(8, 4);
}

}  // namespace kz
