// Frames of the sample game in the Kelm build: the sample folder's main map loaded, the hero
// and the monsters on one of its sub-maps, and the Kelm composer drawing them from the sample
// textures. Set KZ_KELM_FRAME_BMP to a file name to keep the last frame's view as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "display/loaders.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "kelm_window_fixture.h"
#include "platform/draw2d/picture.h"
#include "world/effect_slots.h"
#include "world/equipment_set.h"
#include "world/messages.h"
#include "world/monster_table.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

using KelmSampleFrameTest = KelmWindowTest;

// The hero two columns left of the first monster with room there.
bool PlaceHeroNearAMonster() {
    for (int32_t k = 1; k <= kMonsterCount; ++k) {
        const MonRec& m = Mons[k];
        const int32_t x = m.X - 2, y = m.Y;
        if (m.Kind == 0 || x < 9 || y < 9 || !MapCells.Get(x, y).empty()) continue;
        ViewLeft = x - 8;
        ViewTop = y - 8;
        return true;
    }
    return false;
}

TEST_F(KelmSampleFrameTest, DrawsTheSampleMapWithItsTexturesAndStatusDisplay) {
    ASSERT_TRUE(WriteKelmSampleFolder(root_));
    ClearPathCache();
    hooks().ChooseSetColour = ChooseSetColour;
    LoadKelmStartResources();
    ASSERT_TRUE(LoadMonKinds(1));
    LoadKelmMainMap(1);
    EnterSubMap(2);
    ASSERT_TRUE(PlaceHeroNearAMonster()) << "monsters on the second sub-map";
    ViewColFrom = 0, ViewColTo = 14, ViewRowFrom = 0, ViewRowTo = 13;
    Hero.HP = 24, Hero.HpMax = 30, Hero.Mp = 20, Hero.MpMax = 30, Hero.McMax = 2;
    Hero.Level = 2, Hero.Ex = 17, Hero.Direction = 2, Hero.ActState = "停";
    Hero.HeroFrame = Hero.Direction * 4 + 1;
    SetBodyLook(0);
    WeaponLook = 0;
    PointedMon = PointedMonRec{1, 100};
    SetLevel = kSetBonusLevel;
    ChooseSetColour("圣尊");
    AddMessage("进入 " + MapNames[SubMap], 255, 255, 0);
    ActNumber = 1;
    AddFloatText("12", HeroCellX() + 1, HeroCellY() - 1, 255, 60, 60);

    for (int frame = 0; frame < 3; ++frame) DrawKelmFrame();

    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
    std::set<Color> colours;
    for (int32_t y = 0; y < 448; y += 3) {
        for (int32_t x = 0; x < 720; x += 3) colours.insert(Shown(x, y));
    }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(PresentedScenes(), 2 + 1 + 3) << "the start-up's two scenes, the map's, the frames";
    if (const char* file = std::getenv("KZ_KELM_FRAME_BMP")) {
        EXPECT_TRUE(SaveBmp(*GameScreen->Presented, file));
    }
}

}  // namespace
}  // namespace kz
