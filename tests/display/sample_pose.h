// The pose of both builds' frames of the sample game: the sample's main map loaded by the
// build's own map load, the hero on its second sub-map two columns left of a monster where
// the view shows the most objects, with his bars part full, the monster pointed at, a
// message line and a floating number; and how many colours such a frame shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "display/loaders.h"
#include "platform/draw2d/surface.h"
#include "world/effect_slots.h"
#include "world/messages.h"
#include "world/monster_table.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz::scene {

namespace detail {

// Object pictures in the view whose origin is (left, top).
inline int32_t ObjectsInView(int32_t left, int32_t top) {
    int32_t n = 0;
    for (int32_t x = left + 1; x <= left + 15; ++x) {
        for (int32_t y = top + 1; y <= top + 14; ++y) n += !MapLayers.Get(2, SubMap, x, y).empty();
    }
    return n;
}

// The view's origin for the hero on a free cell two columns left of a monster, where the
// view shows the most objects; false when the sub-map has no such place.
inline bool PlaceHeroNearAMonster() {
    int32_t best = -1;
    for (int32_t k = 1; k <= kMonsterCount; ++k) {
        const MonRec& m = Mons[k];
        const int32_t x = m.X - 2, y = m.Y;
        if (m.Kind == 0 || x < 9 || y < 9 || !MapCells.Get(x, y).empty()) continue;
        if (const int32_t n = ObjectsInView(x - 8, y - 8); n > best) {
            best = n;
            ViewLeft = x - 8;
            ViewTop = y - 8;
        }
    }
    return best > 0;
}

}  // namespace detail

// Poses the sample frame once the build's start-up pictures are loaded; false when the
// sample's monsters or its second sub-map are not as the pose needs them.
inline bool PoseSampleFrame(void (*load_main_map)(int32_t main_map)) {
    if (!LoadMonKinds(1)) return false;
    load_main_map(1);
    EnterSubMap(2);
    if (!detail::PlaceHeroNearAMonster()) return false;
    ViewColFrom = 0, ViewColTo = 14, ViewRowFrom = 0, ViewRowTo = 13;
    Hero.HP = 24, Hero.HpMax = 30, Hero.Mp = 20, Hero.MpMax = 30, Hero.McMax = 2;
    Hero.Level = 2, Hero.Ex = 17, Hero.Direction = 2, Hero.ActState = "停";
    Hero.HeroFrame = Hero.Direction * 4 + 1;
    SetBodyLook(0);
    WeaponLook = 0;
    PointedMon = PointedMonRec{1, 100};
    AddMessage("进入 " + MapNames[SubMap], 255, 255, 0);
    ActNumber = 1;
    AddFloatText("12", HeroCellX() + 1, HeroCellY() - 1, 255, 60, 60);
    return true;
}

// The colours at every third pixel of a view: many, where every kind of picture shows.
inline size_t ColoursIn(const Surface& view) {
    std::set<Color> colours;
    for (int32_t y = 0; y < view.height(); y += 3) {
        for (int32_t x = 0; x < view.width(); x += 3) colours.insert(view.Pixel(x, y));
    }
    return colours.size();
}

}  // namespace kz::scene
