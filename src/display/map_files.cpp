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
void ReportZeroPicture(int layer, std::string_view item) {
    if (Val(item) == 0) MsgBox(StrInt(layer) + " " + std::string(item), MsgBoxButtons::Ok);
}
// Called for every cell: one that begins with a digit 1 to 9 has a value of at least 1 and
// needs no reading.
void CheckPictureItem(int layer, std::string_view item) {
    if (!item.empty() && (item[0] < '1' || item[0] > '9')) ReportZeroPicture(layer, item);
}

// Monster kinds by name, the first row of a name winning, made once per main map.
std::unordered_map<std::string_view, int32_t> KindsByName() {
    std::unordered_map<std::string_view, int32_t> kinds;
    for (int32_t i = 1; i <= MonKindCount && MonKinds.InRange(i); ++i) {
        kinds.emplace(MonKinds[i].MonName, i);
    }
    return kinds;
}

// Reads one sub-map into `s`; `kinds` resolves the spawn markers.
void ReadSubMap(int32_t s, std::string_view text, std::string_view file,
                const std::unordered_map<std::string_view, int32_t>& kinds) {
    MapItems items(text);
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

    // The layers' grids, made on the first text each receives.
    TextGrid* grids[5] = {};
    auto store = [&grids, s](int l, int64_t x, int64_t y, std::string_view text) {
        if (text.empty()) return;
        if (grids[l] == nullptr) grids[l] = MapLayers.Writable(l, s);
        grids[l]->Set(static_cast<long>(x), static_cast<long>(y), text);
    };
    MonList& templates = MapMons[s];
    templates.Fill(MonRec{});
    int32_t count = 0;
    bool truncated = false, spawns_cut = false;
    std::string_view layer[5];  // layers 1 to 4 of the cell being read
    // A map without rows has no cells to read, however many columns it states.
    for (int64_t x = 1; x <= cols && rows > 0 && !truncated; ++x) {
        for (int64_t y = 1; y <= rows; ++y) {
            if (items.Eof()) {
                truncated = true;
                break;
            }
            items.NextFour(layer + 1);
            if (x > kMapSize || y > kMapSize) continue;
            CheckPictureItem(1, layer[1]);
            store(1, x, y, layer[1]);
            // Most cells are a floor alone.
            if (layer[2].empty() && layer[3].empty() && layer[4].empty()) continue;
            CheckPictureItem(2, layer[2]);
            std::string_view marker = layer[3];
            if (marker == "0" || marker == "0-" || marker.starts_with("N")) {
                MapBlock.Set(s, x, y, "1");
            } else if (marker.starts_with("M")) {
                auto kind = kinds.find(marker.substr(1));
                if (kind != kinds.end()) {
                    if (count < kMapSpawnLimit) {
                        ++count;
                        const MonKindRec& k = MonKinds[kind->second];
                        MonRec& m = templates[count];
                        m.X = static_cast<int32_t>(x);
                        m.Y = static_cast<int32_t>(y);
                        m.Kind = kind->second;
                        m.Pic = k.Pic;
                        m.Direction = 0;
                        m.State = "停";
                        m.StateFrame = 1;
                        m.Hp = k.Hp;
                        m.OffX = m.OffY = 0;
                        MapBlock.Set(s, x, y, "M" + ZeroPad(count, 4));
                    } else if (!spawns_cut) {
                        spawns_cut = true;
                        MsgBox("地图 " + std::string(file) + " 的怪物超过 300 个，多余的不出现",
                               MsgBoxButtons::Ok);
                    }
                }
                marker = {};  // a spawn becomes a template, never a marker
            }
            store(2, x, y, layer[2]);
            store(3, x, y, marker);
            store(4, x, y, layer[4]);
        }
    }
    if (truncated) {
        MsgBox("地图 " + std::string(file) + " 不完整，其余的格子留空", MsgBoxButtons::Ok);
        return;
    }
    std::string script;
    for (int i = 0; i < kMapScriptItems && !items.Eof(); ++i) {
        script += items.Next();
        script += "\r\n";
    }
    MapScripts[s] = std::move(script);
}

// A map file as UTF-8 text into `text`, reusing the room of `text` and `bytes`; false (and
// one message) when it cannot be read.
bool ReadMapText(const std::string& name, std::string& text, std::string& bytes) {
    const bool read = ReadGbkTextFile(ProgramPath("map\\" + name), text, bytes);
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

void ReadSubMapText(int32_t s, std::string_view text, std::string_view file) {
    if (s < 1 || s > kSubMapCount) return;
    ReadSubMap(s, text, file, KindsByName());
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

    // One buffer for the bytes and one for the text of every file: a main map's files are
    // large, and fresh room for each would be mapped in anew.
    std::string text, bytes;
    if (!ReadMapText(MainMapFileName(m), text, bytes)) return;
    MapItems count_items(text);
    int32_t n = RoundHalfEven(Val(count_items.Next()));
    if (n > kSubMapCount) {
        MsgBox("主地图 " + MainMapFileName(m) + " 的子地图超过 30 个，只读前 30 个",
               MsgBoxButtons::Ok);
        n = kSubMapCount;
    }
    const auto kinds = KindsByName();
    for (int32_t s = 1; s <= n; ++s) {
        const std::string name = SubMapFileName(m, s);
        if (ReadMapText(name, text, bytes)) ReadSubMap(s, text, name, kinds);
    }
}

}  // namespace kz
