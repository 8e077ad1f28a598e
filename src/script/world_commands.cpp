#include "script/world_commands.h"

#include <string>

#include "display/map_loader.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "script/script_args.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz {

namespace {

constexpr int32_t kMainMapLast = 99;  // main maps 1..99: two digits in a move code

struct Town {
    std::string_view name;
    int32_t number;
};
constexpr Town kTowns[] = {
    {"镇安村", 1}, {"齐扬城", 2}, {"神秘家园", 3}, {"小渔村", 4}, {"新月村", 5},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Needs two characters already known to be digits; "07" gives 7. Anything after them is ignored,
// so a whole move code can be passed for its main map.
int32_t TwoDigits(std::string_view s) {
    return (s[0] - '0') * 10 + (s[1] - '0');
}

bool MapFileExists(const std::string& name) {
    return FileExists(ProgramPath("map/" + name));
}

// The cell (X, Y) of arguments `first` and `first` + 1, when it lies on the map.
std::optional<std::pair<int32_t, int32_t>> CellArgs(std::string_view line, int first) {
    const int32_t x = ArgDown(line, first);
    const int32_t y = ArgDown(line, first + 1);
    if (!CellCodes::InRange(x, y)) return std::nullopt;
    return std::pair{x, y};
}

// The NPC marks live in the layers of the current sub-map.
bool CurrentSubMapValid() {
    return SubMap >= 1 && SubMap <= kSubMapCount;
}

}  // namespace

std::optional<MoveCode> ParseMoveCode(std::string_view code) {
    // Both forms end in two digits, so these are tested once. "ME05" gives here with sub-map 5 and
    // main map 0; "0312" gives main map 3 and sub-map 12.
    if (code.size() != 4 || !IsDigit(code[2]) || !IsDigit(code[3])) return std::nullopt;
    MoveCode move;
    move.sub_map = TwoDigits(code.substr(2));
    if (code.starts_with("ME")) {
        move.here = true;
        return move;
    }
    if (!IsDigit(code[0]) || !IsDigit(code[1])) return std::nullopt;
    move.main_map = TwoDigits(code);
    return move;
}

void DoMove(std::string_view line) {
    const std::optional<MoveCode> move = ParseMoveCode(UCase(GetArg(line, 1)));
    const int32_t x = ArgDown(line, 2);
    const int32_t y = ArgDown(line, 3);
    if (!move || !CellCodes::InRange(x, y)) return;
    if (!move->here) {
        if (move->main_map < 1 || move->main_map > kMainMapLast) return;
        if (move->sub_map < 1 || move->sub_map > kSubMapCount) return;
        if (move->main_map != MainMap && !MapFileExists(MainMapFileName(move->main_map))) return;
        if (!MapFileExists(SubMapFileName(move->main_map, move->sub_map))) return;
    }

    ViewLeft = x - 8;
    ViewTop = y - 8;
    if (!move->here) {
        if (move->main_map != MainMap) {
            // No click may start a second run or load over the half-built map.
            BusyScope busy;
            CallHook(hooks().LoadMainMap, move->main_map);
        }
        EnterSubMap(move->sub_map);
    }
    if (Control* minimap = MainControl("Iminimap")) {
        // Five pixels per cell.
        minimap->Left = 10 - 5 * ViewLeft;
        minimap->Top = 10 - 5 * ViewTop;
    }
    AddEffect(kEffectTeleport, 8, 8, 0);
}

void DoMob(std::string_view line) {
    const std::string name = GetArg(line, 1);
    const auto cell = CellArgs(line, 2);
    if (!cell) return;
    const auto [x, y] = *cell;
    // A second monster here would overwrite the code of the first; other cell contents are
    // replaced.
    if (MapCells.Get(x, y).starts_with("M")) return;
    // Tested before the increment, so the new number stays within kMonsterCount.
    if (MapMonCount >= kMonsterCount) return;
    int32_t kind = 0;
    // The first kind of that name wins when names repeat; no match leaves kind 0 and the command
    // does nothing.
    for (int32_t i = 1; i <= MonKindCount && MonKinds.InRange(i); ++i) {
        if (MonKinds[i].MonName == name) {
            kind = i;
            break;
        }
    }
    if (kind == 0) return;

    ++MapMonCount;
    const int32_t n = MapMonCount;
    const MonKindRec& k = MonKinds[kind];
    MonRec& m = Mons[n];
    m.Kind = kind;
    m.X = x;
    m.Y = y;
    m.Direction = 0;
    m.State = "停";
    m.StateFrame = 1;
    m.Hp = k.Hp;
    m.OffX = 0;
    m.OffY = 0;
    m.R = k.R;
    m.G = k.G;
    m.B = k.B;
    m.A = k.A;
    // The cell code carries the monster's number: monster 7 is written as "M0007".
    MapCells.Set(x, y, "M" + ZeroPad(n, 4));
}

void DoUnNpc(std::string_view line) {
    const auto cell = CellArgs(line, 1);
    if (!cell || !CurrentSubMapValid()) return;
    const std::string& text = MapLayers.Get(3, SubMap, cell->first, cell->second);
    // One mark is removed per call, and a text without a mark stays as it is.
    if (text.starts_with("*")) MapLayers.Set(3, SubMap, cell->first, cell->second, text.substr(1));
}

void DoKillNpc(std::string_view line) {
    const auto cell = CellArgs(line, 1);
    if (!cell || !CurrentSubMapValid()) return;
    const std::string& text = MapLayers.Get(3, SubMap, cell->first, cell->second);
    // Tested first so that hiding an NPC twice does not stack two marks, which a single "#UNNPC"
    // would not undo.
    if (!text.starts_with("*")) MapLayers.Set(3, SubMap, cell->first, cell->second, "*" + text);
}

void DoKillMon(std::string_view line) {
    const auto cell = CellArgs(line, 1);
    if (cell) MapCells.Set(cell->first, cell->second, "");
}

void DoKillMonAll(std::string_view) {
    for (int32_t x = 1; x <= kMapSize; ++x) {
        for (int32_t y = 1; y <= kMapSize; ++y) {
            // Clears the codes alone: the Mons records and MapMonCount keep their values, so a
            // later "#MOB" takes the next number rather than reusing one.
            if (MapCells.Get(x, y).starts_with("M")) MapCells.Set(x, y, "");
        }
    }
}

void DoGoMap(std::string_view) {
    // Stored before the range test, so the return point is set even where the sub-map has no name
    // entry.
    GoPoint = {MainMap, SubMap, HeroCellX(), HeroCellY()};
    if (!MapNames.InRange(SubMap)) return;
    const int32_t town = TownNumber(MapNames[SubMap]);
    // MapS can rise here but not fall: with MapS at 3, coming back to town 2 keeps 3. A place that
    // is no town gives 0 and changes nothing.
    if (town > Hero.MapS) Hero.MapS = static_cast<uint8_t>(town);
}

int32_t TownNumber(std::string_view sub_map_name) {
    for (const Town& t : kTowns) {
        if (t.name == sub_map_name) return t.number;
    }
    return 0;
}

}  // namespace kz
