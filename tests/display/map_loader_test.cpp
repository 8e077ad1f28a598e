#include "display/map_loader.h"

#include <gtest/gtest.h>

#include "display_data_fixture.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "world/monster_table.h"

namespace kz {
namespace {

class MapLoaderTest : public DisplayDataTest {
protected:
    void SetUp() override {
        DisplayDataTest::SetUp();
        MonKinds.Redim(2);
        MonKindCount = 2;
        MonKinds[1].MonName = "鸡";
        MonKinds[1].Pic = 4;
        MonKinds[1].Hp = 20;
        MonKinds[2].MonName = "鸡";  // a second row of one name: the first is found
        MonKinds[2].Pic = 9;
    }
    void WriteMap(const std::string& name, const std::string& text) {
        ASSERT_TRUE(WriteGbkText(root_ / "map" / name, text));
    }
};

TEST_F(MapLoaderTest, ReadsCellsColumnByColumnWithSpawnsAndScript) {
    WriteMap("3.Mxx", "1\r\n");
    // Cells (1,1) (1,2) (1,3) (2,1) (2,2) (2,3), four layers each.
    WriteMap("0301.map",
             "\"村庄,东\",2,3\r\n"
             "11,10005,M鸡,\r\n"
             "12,,N老人1005,\r\n"
             "13,20010,0-,0102001000050\r\n"
             "14,,M鸡,\r\n"
             "15,30020,M狼,\r\n"
             "16,,0,\r\n"
             "#SAY 你好,#GO\r\n"
             "\"#MSG 甲,乙\"\r\n");
    ReadMainMap(3);
    EXPECT_EQ(MainMap, 3);
    EXPECT_EQ(MapNames[1], "村庄,东");
    EXPECT_EQ(MapWidth[1], 2);
    EXPECT_EQ(MapHeight[1], 3);
    EXPECT_EQ(MapLayers.Get(1, 1, 1, 2), "12");
    EXPECT_EQ(MapLayers.Get(1, 1, 2, 1), "14");
    EXPECT_EQ(MapLayers.Get(2, 1, 1, 3), "20010");
    EXPECT_EQ(MapLayers.Get(4, 1, 1, 3), "0102001000050");
    // Spawns become templates M0001, M0002; the unknown name leaves a free, empty cell.
    EXPECT_EQ(MapBlock.Get(1, 1, 1), "M0001");
    EXPECT_EQ(MapBlock.Get(1, 2, 1), "M0002");
    EXPECT_EQ(MapLayers.Get(3, 1, 1, 1), "");
    EXPECT_EQ(MapBlock.Get(1, 2, 2), "");
    EXPECT_EQ(MapLayers.Get(3, 1, 2, 2), "");
    const MonRec& t = MapMons[1][2];
    EXPECT_EQ(t.X, 2);
    EXPECT_EQ(t.Y, 1);
    EXPECT_EQ(t.Kind, 1);
    EXPECT_EQ(t.Pic, 4);
    EXPECT_EQ(t.Hp, 20);
    EXPECT_EQ(t.State.str(), "停  ");
    EXPECT_EQ(t.StateFrame, 1);
    // An NPC blocks and keeps its marker; "0" and "0-" block.
    EXPECT_EQ(MapBlock.Get(1, 1, 2), "1");
    EXPECT_EQ(MapLayers.Get(3, 1, 1, 2), "N老人1005");
    EXPECT_EQ(MapBlock.Get(1, 1, 3), "1");
    EXPECT_EQ(MapBlock.Get(1, 2, 3), "1");
    // An unquoted comma splits a script line, a quoted one does not.
    EXPECT_EQ(MapScripts[1], "#SAY 你好\r\n#GO\r\n#MSG 甲,乙\r\n");
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(MapLoaderTest, LayerWarningsKeepTheItems) {
    WriteMap("1.Mxx", "1\r\n");
    WriteMap("0101.map", "甲,1,2\r\n0,,,\r\n5,x,,\r\n");
    ReadMainMap(1);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"1 0", "2 x"}));
    EXPECT_EQ(MapLayers.Get(1, 1, 1, 1), "0");
    EXPECT_EQ(MapLayers.Get(2, 1, 1, 2), "x");
    EXPECT_EQ(MapScripts[1], "");  // the file ends after its cells
}

TEST_F(MapLoaderTest, ClampsAndTruncationAreReportedOnce) {
    WriteMap("2.Mxx", "31\r\n");
    for (int s = 1; s <= 31; ++s) WriteMap(SubMapFileName(2, s), "空,1,1\r\n1,,,\r\n");
    // Sub-map 1: 201 columns of one row, the last column past the grid; then its script.
    std::string wide = "宽,201,1\r\n";
    for (int x = 1; x <= 201; ++x) wide += std::to_string(x) + ",,,\r\n";
    WriteMap("0201.map", wide + "#END\r\n");
    // Sub-map 2: 301 spawns.
    std::string many = "多,1,301\r\n";
    for (int y = 1; y <= 301; ++y) many += "1,,M鸡,\r\n";
    WriteMap("0202.map", many);
    // Sub-map 3: cut off after its first cell.
    WriteMap("0203.map", "短,2,2\r\n7,,,\r\n");
    // Sub-map 4: a billion columns of no rows, read at once.
    WriteMap("0204.map", "无行,1000000000,0\r\n#END\r\n");
    ReadMainMap(2);
    EXPECT_EQ(MapWidth[1], 200);
    EXPECT_EQ(MapLayers.Get(1, 1, 200, 1), "200");
    EXPECT_EQ(MapScripts[1], "#END\r\n");
    EXPECT_EQ(MapHeight[2], 200);
    EXPECT_EQ(MapBlock.Get(2, 1, 200), "M0200");
    EXPECT_EQ(MapLayers.Get(1, 3, 1, 1), "7");
    EXPECT_EQ(MapLayers.Get(1, 3, 1, 2), "");
    EXPECT_EQ(MapWidth[4], 200);
    EXPECT_EQ(MapHeight[4], 0);
    EXPECT_EQ(MapScripts[4], "#END\r\n");
    EXPECT_EQ(MapWidth[30], 1);
    ASSERT_EQ(boxes_.size(), 5u);  // 31 sub-maps, 201 columns, 301 rows, the cut-off file, 4
}

TEST_F(MapLoaderTest, SpawnsBeyondThreeHundredAreDropped) {
    WriteMap("1.Mxx", "1\r\n");
    std::string many = "多,2,160\r\n";
    for (int i = 0; i < 320; ++i) many += "1,,M鸡,\r\n";
    WriteMap("0101.map", many);
    ReadMainMap(1);
    EXPECT_EQ(MapBlock.Get(1, 2, 140), "M0300");
    EXPECT_EQ(MapBlock.Get(1, 2, 141), "");
    EXPECT_EQ(MapMons[1][300].X, 2);
    EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(MapLoaderTest, ALoadStartsAfresh) {
    WriteMap("1.Mxx", "2\r\n");
    WriteMap("0101.map", "一,1,1\r\n1,,N甲1001,\r\n");
    WriteMap("0102.map", "二,3,3\r\n");
    WriteMap("2.Mxx", "1\r\n");
    WriteMap("0201.map", "三,1,1\r\n1,,,\r\n");
    ReadMainMap(1);
    MapLayers.Set(3, 1, 1, 1, "*N甲1001");  // a script hid the NPC
    MapCells.Set(1, 1, "M0001");
    ReadMainMap(2);
    EXPECT_EQ(MapWidth[2], 0);  // main map 2 has no second sub-map
    EXPECT_EQ(MapCells.Get(1, 1), "");
    // Nothing of the first main map's cells is left over.
    EXPECT_EQ(MapLayers.Get(3, 1, 1, 1), "");
    EXPECT_EQ(MapBlock.Get(1, 1, 1), "");
    ReadMainMap(1);
    EXPECT_EQ(MapLayers.Get(3, 1, 1, 1), "N甲1001");
    EXPECT_EQ(MapWidth[2], 3);  // a file cut off after its size: the size, no cells
    EXPECT_EQ(MapLayers.Get(1, 2, 1, 1), "");
}

TEST_F(MapLoaderTest, MissingFilesAreReportedAndLeaveEmptyMaps) {
    ReadMainMap(7);
    EXPECT_EQ(MapWidth[1], 0);
    EXPECT_EQ(boxes_.size(), 1u);
    WriteMap("7.Mxx", "1\r\n");
    boxes_.clear();
    ReadMainMap(7);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(MinimapFileName(7, 3), "0703.dat");
}

TEST_F(MapLoaderTest, LoadMainMapEmptiesTheMapCaches) {
    WriteMap("1.Mxx", "1\r\n");
    WriteMap("0101.map", "一,1,1\r\n1,,,\r\n");
    FloorTiles.Entry(0, 1)->Loaded = 1;
    ItemPictures.Entry(0, 1)->Loaded = 1;
    LoadMainMap(1);
    EXPECT_EQ(FloorTiles.Loaded(0, 1), 0);
    EXPECT_EQ(ItemPictures.Loaded(0, 1), 1);
    EXPECT_EQ(MapNames[1], "一");
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

// The sample folder's maps read cleanly with the sample monster kinds.
TEST_F(DisplayDataTest, SampleMapsLoadWithoutFaults) {
    ASSERT_TRUE(WriteMonsters(root_));
    ASSERT_TRUE(WriteMaps(root_));
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(LoadMonKinds(level));
        for (int m = 1; m <= 2; ++m) {
            ReadMainMap(m);
            EXPECT_TRUE(boxes_.empty()) << boxes_.front();
            // The towns have no spawns; every other sub-map has.
            for (int s = 2; s <= (m == 1 ? 3 : 2); ++s)
                EXPECT_GT(MapMons[s][1].Kind, 0) << m << " " << s;
        }
    }
    ReadMainMap(1);
    EXPECT_EQ(MapNames[1], "镇安村");
    EXPECT_EQ(MapBlock.Get(1, 13, 13), "");  // the return point (13, 13) is free
    EXPECT_EQ(MapLayers.Get(4, 1, 28, 13), "010200040025");
}

}  // namespace
}  // namespace kz
