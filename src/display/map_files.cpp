// Reading the map files of one main map into the world's map state.
#include <optional>
#include <string>
#include <unordered_map>

#include "display/map_loader.h"
#include "platform/files/binary.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {
namespace {

// The items of a map file (UTF-8): an item ends at a comma or a line end; one that begins
// with a double quote runs to the next quote and may hold commas; blanks before an item are
// skipped, and blanks after an unquoted one dropped. Never allocates.
class MapItems {
public:
    explicit MapItems(std::string_view text) : t_(text) {}
    bool Eof() const { return pos_ >= t_.size(); }

    std::string_view Next() {
        while (pos_ < t_.size() && (t_[pos_] == ' ' || t_[pos_] == '\t')) ++pos_;
        if (pos_ >= t_.size()) return {};
        std::string_view item;
        if (t_[pos_] == '"') {
            size_t close = t_.find('"', pos_ + 1);
            if (close == std::string_view::npos) close = t_.size();
            item = t_.substr(pos_ + 1, close - pos_ - 1);
            pos_ = close < t_.size() ? close + 1 : close;
            while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
        } else {
            size_t start = pos_;
            while (pos_ < t_.size() && t_[pos_] != ',' && t_[pos_] != '\r' && t_[pos_] != '\n')
                ++pos_;
            size_t last = pos_;
            while (last > start && (t_[last - 1] == ' ' || t_[last - 1] == '\t')) --last;
            item = t_.substr(start, last - start);
        }
        SkipEnd();
        return item;
    }

private:
    void SkipEnd() {
        if (pos_ >= t_.size()) return;
        if (t_[pos_] == '\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }

    std::string_view t_;
    size_t pos_ = 0;
};

// Monster kinds by name, the first row of a name winning, made once per main map.
std::unordered_map<std::string_view, int32_t> KindsByName() {
    std::unordered_map<std::string_view, int32_t> kinds;
    for (int32_t i = 1; i <= MonKindCount && MonKinds.InRange(i); ++i) {
        kinds.emplace(MonKinds[i].MonName, i);
    }
    return kinds;
}

// A size item: rounded down, kept within 0..200; a larger one is cut and reported.
int32_t ReadSize(std::string_view item, std::string_view file, const char* what) {
    const double v = Val(item);
    if (v > kMapSize) {
        MsgBox("地图 " + std::string(file) + " 的" + what + "超过 200，只读前 200",
               MsgBoxButtons::Ok);
        return kMapSize;
    }
    const int32_t n = Int(v);
    return n < 0 ? 0 : n;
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

    MonList& templates = MapMons[s];
    templates.Fill(MonRec{});
    int32_t count = 0;
    bool truncated = false, spawns_cut = false;
    // A map without rows has no cells to read, however many columns it states.
    for (int64_t x = 1; x <= cols && rows > 0 && !truncated; ++x) {
        for (int64_t y = 1; y <= rows; ++y) {
            if (items.Eof()) {
                truncated = true;
                break;
            }
            std::string_view layer[5];
            for (int l = 1; l <= 4; ++l) layer[l] = items.Next();
            if (x > kMapSize || y > kMapSize) continue;
            for (int l = 1; l <= 2; ++l) {
                if (!layer[l].empty() && Val(layer[l]) == 0) {
                    MsgBox(StrInt(l) + " " + std::string(layer[l]), MsgBoxButtons::Ok);
                }
            }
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
            for (int l = 1; l <= 4; ++l) {
                std::string_view v = l == 3 ? marker : layer[l];
                if (!v.empty()) MapLayers.Set(l, s, x, y, v);
            }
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

// A map file as UTF-8 text; nullopt (and one message) when it cannot be read.
std::optional<std::string> ReadMapText(const std::string& name) {
    auto text = ReadGbkTextFile(ProgramPath("map\\" + name));
    if (!text) MsgBox("地图文件缺失：map\\" + name, MsgBoxButtons::Ok);
    return text;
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

    auto count_text = ReadMapText(MainMapFileName(m));
    if (!count_text) return;
    MapItems count_items(*count_text);
    int32_t n = RoundHalfEven(Val(count_items.Next()));
    if (n > kSubMapCount) {
        MsgBox("主地图 " + MainMapFileName(m) + " 的子地图超过 30 个，只读前 30 个",
               MsgBoxButtons::Ok);
        n = kSubMapCount;
    }
    const auto kinds = KindsByName();
    for (int32_t s = 1; s <= n; ++s) {
        const std::string name = SubMapFileName(m, s);
        auto text = ReadMapText(name);
        if (text) ReadSubMap(s, *text, name, kinds);
    }
}

}  // namespace kz
