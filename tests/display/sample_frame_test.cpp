// Frames of the sample game: the sample folder's main map loaded, the hero and the monsters
// on one of its sub-maps, and the composer drawing them from the sample pictures. Set
// KZ_SAMPLE_FRAME_BMP to a file name to keep the last frame's view as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "display/frame_composer.h"
#include "display/loaders.h"
#include "display/map_loader.h"
#include "display/status_display.h"
#include "platform/draw2d/picture.h"
#include "screens_fixture.h"
#include "world/effect_slots.h"
#include "world/messages.h"
#include "world/monster_table.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

using SampleFrameTest = DisplayWindowTest;

// Object pictures in the view whose origin is (left, top).
int32_t ObjectsInView(int32_t left, int32_t top) {
    int32_t n = 0;
    for (int32_t x = left + 1; x <= left + 15; ++x) {
        for (int32_t y = top + 1; y <= top + 14; ++y) n += !MapLayers.Get(2, SubMap, x, y).empty();
    }
    return n;
}

// The hero on a free cell two columns left of a monster, where the view shows the most
// objects; false when the sub-map has no such place.
bool PlaceHeroNearAMonster() {
    int32_t best = -1;
    for (int32_t k = 1; k <= kMonsterCount; ++k) {
        const MonRec& m = Mons[k];
        int32_t x = m.X - 2, y = m.Y;
        if (m.Kind == 0 || x < 9 || y < 9 || !MapCells.Get(x, y).empty()) continue;
        if (int32_t n = ObjectsInView(x - 8, y - 8); n > best) {
            best = n;
            ViewLeft = x - 8;
            ViewTop = y - 8;
        }
    }
    return best > 0;
}

TEST_F(SampleFrameTest, DrawsFloorObjectsMonstersAndTheStatusDisplay) {
    ASSERT_TRUE(WriteSampleGameFolder(root_));
    ShowSplash();
    LoadStartResources();
    // Every start-up picture and hot-spot file of the sample folder is there.
    EXPECT_TRUE(PictureFaults().empty()) << PictureFaults().front();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    EXPECT_TRUE(HeadFrames.Loaded(0, 280));
    ASSERT_TRUE(LoadMonKinds(1));
    LoadMainMap(1);
    EnterSubMap(2);
    ASSERT_TRUE(PlaceHeroNearAMonster()) << "monsters and objects on the second sub-map";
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

    for (int frame = 0; frame < 3; ++frame) DrawFrame();

    EXPECT_TRUE(PictureFaults().empty()) << PictureFaults().front();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    // Every kind of sample picture shows: many colours across the view.
    std::set<Color> colours;
    for (int32_t y = 0; y < kViewHeight; y += 3) {
        for (int32_t x = 0; x < kViewWidth; x += 3) colours.insert(Shown(x, y));
    }
    EXPECT_GT(colours.size(), 20u);
    // The status panel's first pixel is the panel's own wherever it is not transparent.
    if (HudFrame.Pixel(0, 0) != 0) {
        EXPECT_EQ(Shown(20, 20), HudFrame.Pixel(0, 0));
    }
    if (const char* file = std::getenv("KZ_SAMPLE_FRAME_BMP")) {
        EXPECT_TRUE(SaveBmp(*GameScreen->Presented, file));
    }
}

}  // namespace
}  // namespace kz
