#include "world/submap_entry.h"

#include "platform/text/numeric.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/monster_step.h"
#include "world/state.h"

namespace kz {

void EnterSubMap(int32_t n) {
    if (n < 1 || n > kSubMapCount) return;
    ShowMainControl("Psys2", false);
    SubMap = n;
    CallHook(hooks().ShowMinimap, MainMap, n);

    Corpses.Clear();
    GroundItems.Clear();
    GroundItemList.Fill(ItemRec{});
    GroundItemCount = 0;
    MapMonCount = 0;
    PointedMon.Life = 0;
    // A lock on a monster of the last visit would aim at whatever has its number here.
    MgcLockTarget = 0;

    MapCells.Clear();
    for (int32_t y = 1; y <= kMapSize; ++y) {
        for (int32_t x = 1; x <= kMapSize; ++x) {
            const std::string& code = MapBlock.Get(n, x, y);
            if (code.empty()) continue;
            MapCells.Set(x, y, code);
            if (code[0] == 'M') ++MapMonCount;
        }
    }

    const MonList& templates = MapMons[n];
    for (int32_t i = 1; i <= kMonsterCount; ++i) {
        // Place, kind, HP, direction and frame count come from the template; the rest
        // starts afresh, the tint from the kind (element 0 for a template never filled).
        MonRec m = templates[i];
        m.State = "停";
        m.HitFlag = 0;
        m.Paralysed = m.Poisoned = 0;
        m.Frame = 1;
        m.AnimStep = 1;
        m.OffX = m.OffY = 0;
        m.LastAction = 0;
        const MonKindRec& kind = KindOf(MonKinds.InRange(m.Kind) ? m.Kind : 0);
        m.R = kind.R;
        m.G = kind.G;
        m.B = kind.B;
        m.A = kind.A;
        Mons[i] = m;
    }

    CallHook(hooks().RunScript, MapScripts[n], -1);
}

std::string ReturnToTownLine() {
    return "#move " + ZeroPad(GoPoint.GoMain, 2) + ZeroPad(GoPoint.GoSub, 2) + " " +
           StrInt(GoPoint.GoX) + " " + StrInt(GoPoint.GoY);
}

void ReturnToTown() {
    CallHook(hooks().DoMove, ReturnToTownLine());
}

}  // namespace kz
