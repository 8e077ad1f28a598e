// Reading the map files of one main map into the world's map state.
#include <string>
#include <unordered_map>

#include "display/map_items.h"
#include "display/map_loader.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {
namespace {

// A picture item of layer 1 or 2 whose leading number is 0 ("0", "abc", "0.0") is reported
// and kept.
[[gnu::cold]] void ReportZeroPicture(int layer, std::string_view item) {
    if (Val(item) == 0) MsgBox(StrInt(layer) + " " + std::string(item), MsgBoxButtons::Ok);
}
// Called for every cell: one that begins with a digit 1 to 9 has a value of at least 1 and
// needs no reading.
void CheckPictureItem(int layer, std::string_view item) {
    if (!item.empty() && (item[0] < '1' || item[0] > '9')) ReportZeroPicture(layer, item);
}

// Monster kinds by name, the first row of a name winning, made once per main map.
using KindsByNameMap = std::unordered_map<std::string_view, int32_t>;
KindsByNameMap KindsByName() {
    KindsByNameMap kinds;
    for (int32_t i = 1; i <= MonKindCount && MonKinds.InRange(i); ++i) {
        kinds.emplace(MonKinds[i].MonName, i);
    }
    return kinds;
}

// The cells of one sub-map, read into its layers, its occupancy and its templates.
class SubMapCells {
public:
    SubMapCells(int32_t s, std::string_view file, const KindsByNameMap& kinds)
        : s_(s), file_(file), kinds_(kinds), templates_(MapMons[s]) {
        templates_.Fill(MonRec{});
    }

    // Cell (x, y) of the grid from its floor alone (most cells of a map).
    void ReadFloor(int64_t x, int64_t y, std::string_view floor) {
        CheckPictureItem(1, floor);
        Store(1, x, y, floor);
    }
    // Cell (x, y) of the grid from its four layers.
    void Read(int64_t x, int64_t y, const std::string_view layer[4]) {
        ReadFloor(x, y, layer[0]);
        if (layer[1].empty() && layer[2].empty() && layer[3].empty()) return;
        ReadMarkers(x, y, layer);
    }

private:
    // The layers' grids, made on the first text each receives. The items of the splitter may
    // be read past.
    void Store(int l, int64_t x, int64_t y, std::string_view text) {
        if (text.empty()) return;
        if (grids_[l] == nullptr) grids_[l] = MapLayers.Writable(l, s_);
        grids_[l]->SetReadingPast(static_cast<long>(x), static_cast<long>(y), text);
    }
    // The cell's starting occupancy: "1" blocked, "M" and four digits a monster template.
    void Block(int64_t x, int64_t y, std::string_view text) {
        if (block_ == nullptr) block_ = MapBlock.Writable(s_);
        block_->Set(static_cast<long>(x), static_cast<long>(y), text);
    }
    // Layers 2 to 4 of a cell that has any: objects, markers, spawns and teleports.
    void ReadMarkers(int64_t x, int64_t y, const std::string_view layer[4]);

    int32_t s_;
    std::string_view file_;
    const KindsByNameMap& kinds_;
    MonList& templates_;
    int32_t count_ = 0;  // templates made so far
    bool spawns_cut_ = false;
    TextGrid* grids_[5] = {};
    TextGrid* block_ = nullptr;
};

void SubMapCells::ReadMarkers(int64_t x, int64_t y, const std::string_view layer[4]) {
    CheckPictureItem(2, layer[1]);
    std::string_view marker = layer[2];
    if (marker == "0" || marker == "0-" || marker.starts_with("N")) {
        Block(x, y, "1");
    } else if (marker.starts_with("M")) {
        auto kind = kinds_.find(marker.substr(1));
        if (kind != kinds_.end()) {
            if (count_ < kMapSpawnLimit) {
                ++count_;
                const MonKindRec& k = MonKinds[kind->second];
                MonRec& m = templates_[count_];
                m.X = static_cast<int32_t>(x);
                m.Y = static_cast<int32_t>(y);
                m.Kind = kind->second;
                m.Pic = k.Pic;
                m.Direction = 0;
                m.State = "停";
                m.StateFrame = 1;
                m.Hp = k.Hp;
                m.OffX = m.OffY = 0;
                Block(x, y, "M" + ZeroPad(count_, 4));
            } else if (!spawns_cut_) {
                spawns_cut_ = true;
                MsgBox("地图 " + std::string(file_) + " 的怪物超过 300 个，多余的不出现",
                       MsgBoxButtons::Ok);
            }
        }
        marker = {};  // a spawn becomes a template, never a marker
    }
    Store(2, x, y, layer[1]);
    Store(3, x, y, marker);
    Store(4, x, y, layer[3]);
}

// Reads one sub-map from the GBK bytes of its file into `s`; `kinds` resolves the spawn
// markers.
void ReadSubMap(int32_t s, std::string_view bytes, std::string_view file,
                const KindsByNameMap& kinds) {
    MapItems items(bytes);
    MapNames[s] = std::string(items.Next());
    // The sizes as the file states them, for reading its cells in order; stored cut to 200.
    const double file_w = Val(items.Next()), file_h = Val(items.Next());
    const int64_t cols = file_w < 0 ? 0 : static_cast<int64_t>(file_w < 1e9 ? file_w : 1e9);
    const int64_t rows = file_h < 0 ? 0 : static_cast<int64_t>(file_h < 1e9 ? file_h : 1e9);
    if (cols > kMapSize || rows > kMapSize) {
        MsgBox("地图 " + std::string(file) + " 的大小超过 200，只读前 200 列和行",
               MsgBoxButtons::Ok);
    }
    MapWidth[s] = static_cast<int32_t>(cols > kMapSize ? kMapSize : cols);
    MapHeight[s] = static_cast<int32_t>(rows > kMapSize ? kMapSize : rows);

    SubMapCells cells(s, file, kinds);
    // A map without rows has no cells to read, however many columns it states.
    for (int64_t x = 1; x <= cols && rows > 0; ++x) {
        int64_t y = 0;
        const int64_t read = items.ReadCells(
            rows,
            [&](std::string_view floor) {
                if (++y <= kMapSize && x <= kMapSize) cells.ReadFloor(x, y, floor);
            },
            [&](const std::string_view layer[4]) {
                if (++y <= kMapSize && x <= kMapSize) cells.Read(x, y, layer);
            });
        if (read < rows) {
            MsgBox("地图 " + std::string(file) + " 不完整，其余的格子留空", MsgBoxButtons::Ok);
            return;
        }
    }
    std::string script;
    for (int i = 0; i < kMapScriptItems && !items.Eof(); ++i) {
        script += items.Next();
        script += "\r\n";
    }
    MapScripts[s] = std::move(script);
}

// A map file's bytes into `bytes`, reusing its room; false (and one message) when it cannot
// be read.
bool ReadMapBytes(const std::string& name, std::string& bytes) {
    const bool read = ReadWholeFile(ProgramPath("map\\" + name), bytes);
    if (!read) MsgBox("地图文件缺失：map\\" + name, MsgBoxButtons::Ok);
    return read;
}

}  // namespace

std::string MainMapFileName(int32_t m) {
    return StrInt(m) + ".Mxx";
}

std::string SubMapFileName(int32_t m, int32_t s) {
    return ZeroPad(m, 2) + ZeroPad(s, 2) + ".map";
}

std::string MinimapFileName(int32_t m, int32_t s) {
    return ZeroPad(m, 2) + ZeroPad(s, 2) + ".dat";
}

void ReadMainMap(int32_t m) {
    MainMap = m;
    MapLayers.Clear();
    MapCells.Clear();
    MapBlock.Clear();
    MapNames.Fill(std::string());
    MapScripts.Fill(std::string());
    // Sizes of sub-maps the new main map lacks must not survive from the last one.
    MapWidth.Fill(0);
    MapHeight.Fill(0);

    // One buffer for the bytes of every file: a main map's files are large, and fresh room
    // for each would be mapped in anew.
    std::string bytes;
    if (!ReadMapBytes(MainMapFileName(m), bytes)) return;
    MapItems count_items(bytes);
    int32_t n = RoundHalfEven(Val(count_items.Next()));
    if (n > kSubMapCount) {
        MsgBox("主地图 " + MainMapFileName(m) + " 的子地图超过 30 个，只读前 30 个",
               MsgBoxButtons::Ok);
        n = kSubMapCount;
    }
    const auto kinds = KindsByName();
    for (int32_t s = 1; s <= n; ++s) {
        const std::string name = SubMapFileName(m, s);
        if (ReadMapBytes(name, bytes)) ReadSubMap(s, bytes, name, kinds);
    }
}

}  // namespace kz
