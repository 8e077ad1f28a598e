// A small scene for the frame composer's tests and benchmark: pictures put straight into the
// caches (one plain colour each, so every pixel tells which layer drew it) and a view of
// one sub-map with floor, objects, ground items, monsters, an NPC and the hero.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "display/loaders.h"
#include "display/picture_cache.h"
#include "display/status_display.h"
#include "platform/draw2d/surface.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/state.h"

namespace kz::scene {

// The colours of the scene's pictures.
inline constexpr Color kBefore = Rgb(1, 2, 3);  // what the buffer held before the frame
inline constexpr Color kFloor = Rgb(40, 120, 40);
inline constexpr Color kFlatObject = Rgb(150, 100, 50);
inline constexpr Color kTopObject = Rgb(200, 200, 60);
inline constexpr Color kStandingObject = Rgb(90, 90, 200);
inline constexpr Color kItem = Rgb(250, 120, 200);
inline constexpr Color kMonster = Rgb(220, 40, 40);
inline constexpr Color kNpc = Rgb(40, 200, 220);
inline constexpr Color kBody = Rgb(230, 180, 130);
inline constexpr Color kHead = Rgb(250, 230, 200);
inline constexpr Color kWeapon = Rgb(170, 170, 180);
inline constexpr Color kPanel = Rgb(200, 170, 90);
inline constexpr Color kOrb = Rgb(230, 190, 60);
inline constexpr Color kHpBar = Rgb(210, 40, 41);
inline constexpr Color kMpBar = Rgb(40, 80, 220);
inline constexpr Color kTargetBar = Rgb(211, 40, 40);
inline constexpr Color kTargetFrame = Rgb(70, 70, 80);
inline constexpr Color kSetIcon = Rgb(60, 40, 90);

// A picture of one colour; `hole` makes its top-left quarter black (transparent when keyed).
inline Surface Solid(int32_t w, int32_t h, Color c, bool hole = false) {
    Surface s(w, h, c);
    if (hole) FillRect(s, Rect{0, 0, w / 2, h / 2}, 0);
    return s;
}

// Puts a picture into a cache entry as if its loader had read it; while the sprite device is
// open, as a texture too.
inline void Put(PictureCache& cache, int32_t set, int32_t frame, Surface picture) {
    PictureEntry* e = cache.Entry(set, frame);
    e->Desc = PictureDesc{picture.width(), picture.height()};
    if (SpriteDeviceOpen()) e->Tex = std::move(*MakeTexture(picture, TexturePool::Default));
    e->Picture = std::move(picture);
    e->Loaded = 1;
    e->Missing = false;
}

// Fills the caches and the status pictures of the scene.
inline void LoadScenePictures() {
    EmptyAllCaches();
    Put(FloorTiles, 0, 1, Solid(48, 32, kFloor));
    Put(FjPictures, 1, 1, Solid(48, 32, kFlatObject, true));
    Put(FjPictures, 2, 2, Solid(48, 32, kTopObject));
    Put(FjPictures, 3, 3, Solid(48, 32, kStandingObject));
    Put(ItemPictures, 0, 5, Solid(30, 12, kItem));
    Put(MonFrames, 1, 1, Solid(20, 20, kMonster));
    Put(MonFrames, 2, 1, Solid(20, 20, kMonster));
    MonOffs.Set(1, 1, HotSpot{35, 14});
    MonOffs.Set(2, 1, HotSpot{10, -10});
    Put(NpcFrames, 1, 1, Solid(48, 32, kNpc));
    Put(BodyFrames, 0, 1, Solid(30, 40, kBody));
    Put(HeadFrames, 0, 1, Solid(20, 20, kHead));
    Put(WeaponFrames, 0, 1, Solid(10, 30, kWeapon));
    BodyOffs.Set(0, 1, HotSpot{9, -8});
    HeadOffs.Set(0, 1, HotSpot{16, -20});
    WeaponOffs.Set(0, 1, HotSpot{25, -10});

    HudFrame = Solid(160, 42, 0);
    DrawRectOutline(HudFrame, HudFrame.bounds(), kPanel);
    ExpGauge = Solid(39, 39, kOrb);
    HpBar = Solid(100, 10, kHpBar);
    MpBar = Solid(100, 10, kMpBar);
    MonHpFill = Solid(38, 4, kHpBar);
    MonHpFrame = Solid(38, 4, kPanel);
    TargetBar = Solid(230, 22, kTargetBar);
    TargetBarFrame = Solid(230, 22, kTargetFrame);
    SetIcon = Solid(37, 37, kSetIcon);
    SpiritGlowPic = Solid(10, 10, kHead);
}

namespace detail {

inline void StartView(int32_t left, int32_t top) {
    SubMap = 1;
    MapNames[1] = "试验";
    MapWidth[1] = MapHeight[1] = 200;
    ViewLeft = left;
    ViewTop = top;
    ScrollX = ScrollY = 0;
    ViewColFrom = 0, ViewColTo = 14, ViewRowFrom = 0, ViewRowTo = 13;
    MonKinds.Redim(2);
    MonKindCount = 2;
    MonKinds[1].Pic = 1;
    MonKinds[1].Hp = 4;
    MonKinds[1].MonName = "鹿";
    MonKinds[2].Pic = 2;
    MonKinds[2].Hp = 10;
    MonKinds[2].MonName = "狼";
}

inline void PlaceMonster(int32_t k, int32_t kind, int32_t x, int32_t y, int32_t hp) {
    MonRec& m = Mons[k];
    m.X = x, m.Y = y, m.Kind = kind, m.Pic = MonKinds[kind].Pic, m.Hp = hp, m.Frame = 1;
    m.State = "停";
    MapCells.Set(x, y, "M" + ZeroPad(k, 4));
}

inline void PlaceHero() {
    Hero.HP = 1, Hero.HpMax = 8, Hero.Mp = 3, Hero.MpMax = 40;
    Hero.McMax = 1, Hero.Ex = 5, Hero.Level = 1, Hero.Direction = 3;
    Hero.HeroFrame = 1;
    Hero.ActState = "停";
    BodyLook = 0;
    WeaponLook = 1;
}

}  // namespace detail

// The small scene of the golden test; view at the map's corner (hero on map cell (8, 8)).
// Where each picture lands is listed beside the checks of the test.
inline void BuildGoldenScene() {
    ResetWorldState();
    detail::StartView(0, 0);
    for (int32_t x = 1; x <= 16; ++x) {
        for (int32_t y = 1; y <= 15; ++y) MapLayers.Set(1, 1, x, y, x == 1 && y == 1 ? "" : "1");
    }
    MapLayers.Set(2, 1, 3, 5, "10001");  // flat object
    MapLayers.Set(3, 1, 3, 5, "1");
    MapLayers.Set(2, 1, 5, 5, "20002");   // top object beside monster 1
    MapLayers.Set(2, 1, 1, 2, "20002");   // top object under the status panel
    MapLayers.Set(2, 1, 11, 5, "30003");  // standing object with monster 3 on it
    MapLayers.Set(3, 1, 11, 5, "2");
    MapLayers.Set(3, 1, 10, 3, "N老人1001");
    GroundItemList[1].Name = "短剑";
    GroundItemList[1].Pic1 = 5;
    GroundItems.Set(4, 5, 1);
    GroundItemCount = 1;
    detail::PlaceMonster(1, 1, 4, 5, 1);
    detail::PlaceMonster(2, 2, 11, 6, 10);
    detail::PlaceMonster(3, 2, 11, 5, 10);
    detail::PlaceHero();
    PointedMon = PointedMonRec{1, 1};
    SetLevel = 5;
    Fps = 33;
    ActNumber = 1;
}

// A busy scene: full view of a 200 by 200 sub-map with floor, objects on every third cell,
// `monsters` monsters round the hero, ground items, message lines and the target bar.
inline void BuildBusyScene(int32_t monsters) {
    ResetWorldState();
    detail::StartView(92, 92);
    for (int32_t x = 1; x <= 200; ++x) {
        for (int32_t y = 1; y <= 200; ++y) {
            MapLayers.Set(1, 1, x, y, "1");
            if ((x + y) % 3 == 0) MapLayers.Set(2, 1, x, y, (x % 2 ? "20002" : "10001"));
            if ((x + 2 * y) % 7 == 0) MapLayers.Set(3, 1, x, y, "1");
            if ((x * y) % 11 == 0) MapLayers.Set(3, 1, x, y, "-");
        }
    }
    // Monsters on every other cell of the rows round the hero.
    int32_t k = 0;
    for (int32_t y = ViewTop + 1; y <= ViewTop + 14 && k < monsters; ++y) {
        for (int32_t x = ViewLeft + 1 + (y % 2); x <= ViewLeft + 15 && k < monsters; x += 2) {
            if (x == HeroCellX() && y == HeroCellY()) continue;
            ++k;
            detail::PlaceMonster(k, 1 + k % 2, x, y, 3);
        }
    }
    for (int32_t g = 1; g <= 20; ++g) {
        GroundItemList[g].Name = "金创药";
        GroundItemList[g].Pic1 = 5;
        GroundItems.Set(ViewLeft + 1 + g % 15, ViewTop + 2 + g % 12, g);
    }
    GroundItemCount = 20;
    MapLayers.Set(3, 1, ViewLeft + 3, ViewTop + 3, "N老人1001");
    detail::PlaceHero();
    Hero.HP = 5;
    PointedMon = PointedMonRec{1, 100};
    for (int line = 1; line <= 5; ++line) {
        MessageLines[line] = MessageRec{255, 255, 0, "获得 金创药", 100};
    }
    for (int f = 1; f <= 5; ++f)
        AddFloatText(StrInt(f * 7), ViewLeft + 5 + f, ViewTop + 6, 255, 0, 0);
    ActNumber = 1;
    FullItem = 1;
    SetLevel = 5;
}

}  // namespace kz::scene
