#include "mkdata/writers/maps.h"

#include <cstdio>

#include "mkdata/writers/bmp.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/gif.h"
#include "mkdata/writers/pictures.h"

namespace kz {
namespace {

std::string Object(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "1%04d", n);
    return text;
}

// A teleport target: main map, sub-map (two digits), column and row (four digits).
std::string Target(int main_map, int sub_map, int x, int y) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%04d%04d", main_map, sub_map, x, y);
    return text;
}

// A sub-map of one floor with a wall around it.
SampleSubMap Walled(const char* name, int w, int h, int floor) {
    SampleSubMap s{name, w, h, std::vector<SampleCell>(static_cast<size_t>(w * h)), {}};
    for (int x = 1; x <= w; ++x) {
        for (int y = 1; y <= h; ++y) {
            SampleCell& c = s.At(x, y);
            c.floor = std::to_string(floor);
            if (x == 1 || y == 1 || x == w || y == h) {
                c.object = Object(objects::kWall);
                c.marker = "0";
            }
        }
    }
    return s;
}

void Tree(SampleSubMap& s, int x, int y) {
    s.At(x, y).object = Object(objects::kTree);
    s.At(x, y).marker = "2";
}

void Rock(SampleSubMap& s, int x, int y) {
    s.At(x, y).object = Object(objects::kRock);
    s.At(x, y).marker = "0-";
}

void Flowers(SampleSubMap& s, int x, int y) {
    s.At(x, y).object = Object(objects::kFlowers);
    s.At(x, y).marker = "1";
}

void Npc(SampleSubMap& s, int x, int y, const char* name, int set) {
    char text[64];
    std::snprintf(text, sizeof text, "N%s1%03d", name, set);
    s.At(x, y).marker = text;
}

void Spawn(SampleSubMap& s, int x, int y, const char* kind) {
    s.At(x, y).marker = std::string("M") + kind;
}

void Portal(SampleSubMap& s, int x, int y, const std::string& target) {
    s.At(x, y).object = Object(objects::kPortal);
    s.At(x, y).marker = "1";
    s.At(x, y).target = target;
}

void Road(SampleSubMap& s, int x0, int y0, int x1, int y1, int floor) {
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) s.At(x, y).floor = std::to_string(floor);
    }
}

// Spawns of the kinds on a grid of cells inside the sub-map, every `step` cells.
void SpawnField(SampleSubMap& s, int x0, int y0, int x1, int y1, int step,
                const std::vector<const char*>& kinds) {
    size_t k = 0;
    for (int x = x0; x <= x1; x += step) {
        for (int y = y0 + (x / step) % 2; y <= y1; y += step)
            Spawn(s, x, y, kinds[k++ % kinds.size()]);
    }
}

SampleSubMap Town() {
    SampleSubMap s = Walled("镇安村", 30, 30, 1);
    Road(s, 2, 12, 29, 14, 2);
    Road(s, 12, 2, 14, 29, 2);
    Npc(s, 10, 10, "村长", 1);
    Npc(s, 16, 10, "客栈老板", 2);
    Npc(s, 10, 17, "药店老板", 3);
    Npc(s, 16, 17, "武器店老板", 4);
    Npc(s, 8, 20, "杂货商", 1);
    Npc(s, 18, 20, "钱庄老板", 2);
    Npc(s, 20, 8, "铁匠", 3);
    Npc(s, 6, 13, "传送员", 4);
    Npc(s, 22, 17, "武馆师父", 1);
    for (int i = 0; i < 6; ++i) {
        Tree(s, 3 + 4 * i, 4);
        Flowers(s, 4 + 4 * i, 26);
    }
    Rock(s, 24, 24);
    Portal(s, 28, 13, Target(1, 2, 4, 25));  // east gate to the woods
    Portal(s, 13, 28, Target(2, 1, 15, 4));  // south gate to the city
    s.script = {"镇安村：平安的小村庄。", "#END"};
    return s;
}

SampleSubMap Woods() {
    SampleSubMap s = Walled("镇安树林", 50, 50, 5);
    Road(s, 2, 24, 49, 26, 6);
    for (int i = 0; i < 40; ++i) Tree(s, 3 + (i * 7) % 45, 3 + (i * 11) % 20);
    SpawnField(s, 8, 30, 46, 46, 5, {"稻草人", "野鸡", "梅花鹿"});
    SpawnField(s, 20, 5, 45, 20, 8, {"野鸡", "梅花鹿"});
    Npc(s, 6, 22, "守卫", 2);
    Portal(s, 2 + 1, 25, Target(1, 1, 26, 13));  // back to the town
    Portal(s, 48, 25, Target(1, 3, 4, 20));      // into the cave
    s.script = {"镇安树林：小心林中的野兽。", "#END"};
    return s;
}

SampleSubMap Cave() {
    SampleSubMap s = Walled("骷髅洞", 40, 40, 7);
    for (int i = 0; i < 25; ++i) Rock(s, 5 + (i * 13) % 32, 5 + (i * 7) % 32);
    SpawnField(s, 8, 6, 36, 36, 6, {"毒蜘蛛", "骷髅兵", "火焰法师"});
    Spawn(s, 34, 34, "骷髅王");
    Portal(s, 2, 20, Target(1, 2, 46, 25));  // back to the woods
    s.script = {"骷髅洞：阴冷的洞穴深处传来骨头的响声。", "#END"};
    return s;
}

SampleSubMap City() {
    SampleSubMap s = Walled("齐扬城", 30, 30, 3);
    Road(s, 14, 2, 16, 29, 8);
    Npc(s, 12, 8, "城主", 3);
    Npc(s, 18, 8, "传送员", 4);
    Npc(s, 12, 14, "道具商", 1);
    for (int i = 0; i < 5; ++i) Tree(s, 4 + 5 * i, 20);
    Portal(s, 15, 2, Target(1, 1, 13, 26));  // north gate back to 镇安村
    Portal(s, 29, 15, Target(2, 2, 4, 25));  // east gate to the wilds
    s.script = {"齐扬城：繁华的城市。", "#END"};
    return s;
}

SampleSubMap Wilds() {
    SampleSubMap s = Walled("齐扬荒野", 50, 50, 10);
    for (int i = 0; i < 30; ++i) Rock(s, 4 + (i * 9) % 44, 4 + (i * 13) % 44);
    SpawnField(s, 10, 6, 46, 46, 6, {"骷髅兵", "火焰法师", "毒蜘蛛"});
    Portal(s, 2, 25, Target(2, 1, 26, 15));  // back to the city
    s.script = {"齐扬荒野：风沙漫天。", "#END"};
    return s;
}

CanvasColor MinimapColor(const SampleCell& c) {
    if (!c.target.empty()) return MakeRgb(120, 220, 255);
    if (c.marker.starts_with("N")) return MakeRgb(250, 230, 60);
    if (c.marker.starts_with("M")) return MakeRgb(230, 70, 60);
    if (c.marker == "0" || c.marker == "0-") return MakeRgb(150, 100, 70);
    if (c.marker == "2") return MakeRgb(40, 140, 60);
    return c.floor == "2" || c.floor == "6" || c.floor == "8" ? MakeRgb(190, 160, 110)
                                                              : MakeRgb(90, 170, 90);
}

}  // namespace

std::vector<SampleSubMap> SampleMainMap(int32_t m) {
    if (m == 1) return {Town(), Woods(), Cave()};
    if (m == 2) return {City(), Wilds()};
    return {};
}

std::string SubMapFileText(const SampleSubMap& sub) {
    std::string text =
        ItemLine({QuoteItem(sub.name), std::to_string(sub.width), std::to_string(sub.height)});
    for (const SampleCell& c : sub.cells) text += ItemLine({c.floor, c.object, c.marker, c.target});
    for (const std::string& line : sub.script) text += ItemLine({QuoteItem(line)});
    return text;
}

bool WriteMainMap(const std::filesystem::path& root, int32_t m,
                  const std::vector<SampleSubMap>& subs) {
    const std::filesystem::path folder = root / "map";
    bool ok =
        WriteGbkText(folder / (std::to_string(m) + ".Mxx"), std::to_string(subs.size()) + "\r\n");
    for (size_t i = 0; i < subs.size(); ++i) {
        char stem[8];
        std::snprintf(stem, sizeof stem, "%02d%02d", m, static_cast<int>(i + 1));
        const SampleSubMap& sub = subs[i];
        ok = ok && WriteGbkText(folder / (std::string(stem) + ".map"), SubMapFileText(sub));
        Canvas mini(sub.width * 5, sub.height * 5);
        for (int x = 1; x <= sub.width; ++x) {
            for (int y = 1; y <= sub.height; ++y) {
                FillRect(
                    mini, (x - 1) * 5, (y - 1) * 5, 5, 5,
                    MinimapColor(sub.cells[static_cast<size_t>((x - 1) * sub.height + (y - 1))]));
            }
        }
        // A minimap may be any picture the system loader read: the deepest sub-maps' are
        // GIFs, the others bitmaps.
        const std::filesystem::path mini_file = folder / (std::string(stem) + ".dat");
        ok = ok && (i + 1 == subs.size() ? WriteGif(mini_file, mini) : WriteBmp24(mini_file, mini));
    }
    return ok;
}

bool WriteMaps(const std::filesystem::path& root) {
    return WriteMainMap(root, 1, SampleMainMap(1)) && WriteMainMap(root, 2, SampleMainMap(2));
}

}  // namespace kz
