// What the skills of both runners share: the terms of their damage rules (skill levels,
// rolls, the defence, set and weapon terms), the MP payment, the gathering of struck
// monsters, the drawing anchors, and the per-skill steps the runners dispatch to.
#pragma once

#include <cstdint>

#include "effects/skill_runner.h"
#include "world/effect_slots.h"

namespace kz::skills {

// How a slot's frame ended for its runner.
enum class SlotEnd {
    GoOn,        // the runner goes on with the next slot
    StopRunner,  // an MP shortage that stops the runner for this frame
};

struct Cell {
    int32_t x = 0, y = 0;
};

// The cells one hit looks at, in the order the skill names them.
struct CellList {
    static constexpr int kMax = 25;
    Cell cells[kMax];
    int count = 0;
    void Add(int32_t x, int32_t y) {
        if (count < kMax) cells[count++] = Cell{x, y};
    }
};

// The square of cells within `radius` of (x, y): rows from the top, each from the left, or
// with `by_columns` columns from the left, each from the top.
CellList Square(int32_t x, int32_t y, int32_t radius, bool by_columns = false);

struct Point {
    int32_t x = 0, y = 0;
};

const SkillRules& Rules();

// L(k): the level of skill k, read anew each time.
int32_t L(int32_t skill);
// roll(a, b) = a + Int(Rnd × (b − a + 1)), kept within 32 bits.
int32_t RollOf(int32_t a, int32_t b);
// Int(Rnd × SetLevel).
int32_t SetRoll();
// WeaponExp \ 2000.
int32_t WeaponBonus();
// roll(Mf, MfMax) of monster n's kind.
int32_t DefenceRoll(int32_t n);

// Takes `cost` MP when the hero has at least that much; false (nothing taken) otherwise.
bool PayMp(int32_t cost);
// A sound of the skills, while sound effects are on.
void Sound(const char* stem);

// The monster standing on a cell, 0 for none: a cell off the map, a code that names no
// monster record, or no code at all.
int32_t MonsterOnCell(int32_t x, int32_t y);

// Deals `damage` (raised to 1) to monster n and shows it at the 0-based cell (fx, fy).
void Strike(int32_t n, int64_t damage, int32_t fx, int32_t fy);

// One hit: the monsters of the cells gathered first, then each struck in order with
// damage(n), whose random numbers are drawn anew for every monster.
template <class Damage>
void Hit(const CellList& cells, Damage damage) {
    CellList where;
    int32_t struck[CellList::kMax] = {};
    for (int i = 0; i < cells.count; ++i) {
        if (int32_t n = MonsterOnCell(cells.cells[i].x, cells.cells[i].y)) {
            struck[where.count] = n;
            where.Add(cells.cells[i].x, cells.cells[i].y);
        }
    }
    for (int i = 0; i < where.count; ++i) {
        Strike(struck[i], damage(struck[i]), where.cells[i].x - 1, where.cells[i].y - 1);
    }
}

// Drawing anchors, in view pixels.
Point HeroAnchor();                      // the bottom-right corner of the hero's cell
Point HeroCellAnchor();                  // the top-left corner of the hero's cell
Point CellAnchor(int32_t x, int32_t y);  // the top-left corner of a map cell, with the scroll

// Shows one picture of a sprite set at an anchor.
void Show(int32_t set, int32_t frame, Point at, int32_t cut_top = 0, int32_t alpha = 255,
          bool hot_spot = true);

// The steps of the area and projectile skills, one frame of one slot each.
SlotEnd RunSnow(SpellSlotRec& s);
SlotEnd RunBolt(SpellSlotRec& s);
SlotEnd RunRoll(SpellSlotRec& s);  // 怒石 and 疾风奔驰
SlotEnd RunWhirl(SpellSlotRec& s);
SlotEnd RunFireRing(SpellSlotRec& s);

}  // namespace kz::skills
