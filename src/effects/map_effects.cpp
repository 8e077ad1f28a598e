/*
 * Steps a map effect's slot from its tick count: sound cues, picture number and position all
 * derive from the tick, and clearing Kind frees the slot. Each call counts as one frame, so a
 * second call in the same frame would make the effect run faster. Nothing is drawn here; the
 * caller gets the picture and its place.
 */
#include "effects/map_effects.h"

#include "effects/transform.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {

namespace {

// The blows of ranged monsters, by kind: the picture's place beside the cell and its end.
struct RangedBlow {
    int32_t dx, dy, last;
};
// Indexed directly by effect kind, so the empty entries must stay to keep the others in place.
constexpr RangedBlow kBlows[10] = {
    {}, {}, {}, {}, {36, -16, 22}, {16, -26, 19}, {21, -56, 22}, {11, -66, 22}, {}, {8, -48, 28},
};

void Sound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string(stem));
}

// A picture that stays on a map cell and follows the scroll.
EffectPicture OnCell(const EffectSlotRec& e, int32_t dx, int32_t dy, int32_t picture) {
    return {true, (e.X - ViewLeft) * 48 + ScrollX + dx, (e.Y - ViewTop) * 32 + ScrollY + dy,
            picture};
}

EffectPicture AdvanceTransformation(EffectSlotRec& e, const MapEffectVariant& variant) {
    if (e.Tick == 2) Sound("变身");
    // A nonzero Extra is still pending: it keeps the slot alive past tick 22, and after the
    // restart the step is tried again at tick 12.
    if (e.Tick == 12 && e.Extra >= 1 && e.Extra <= kShapeCount) {
        if (TransformStep(e.Extra)) e.Extra = 0;
    }
    EffectPicture p;
    if (e.Tick < 24) p = {true, ScrollX + 392, ScrollY + 218, e.Tick / 3 + 1};
    if (e.Tick > 22 && e.Extra == 0) e.Kind = 0;
    if (e.Tick > variant.transform_restart) e.Tick = 0;
    return p;
}

}  // namespace

EffectPicture AdvanceEffect(int32_t slot, const MapEffectVariant& variant) {
    EffectSlotRec& e = EffectSlots[slot];
    if (e.Kind < 1 || e.Kind > kEffectKindLast) return {};
    ++e.Tick;
    const int32_t t = e.Tick;
    EffectPicture p;
    int32_t last = 0;  // the slot ends after the draw of a tick above this
    switch (e.Kind) {
        case 1:
            if (t == 1) Sound("升级");
            p = {true, 416, 184, t / 6 + 1};
            last = 46;
            break;
        case 2:
            p = {true, 404, 264, t / 4 + 1};
            last = 22;
            break;
        case 3:
            if (t % 5 == 0) e.Extra = e.Extra >= 3 ? 0 : e.Extra + 1;
            p = OnCell(e, 36, -16, e.Extra + 1);
            last = 100;
            break;
        case 8:
            // Returns early because last is still 0, and the common check below would free the
            // slot on its first tick.
            return AdvanceTransformation(e, variant);
        case 4:
        case 5:
        case 6:
        case 7:
        case 9: {
            const RangedBlow& b = kBlows[e.Kind];
            int32_t picture = t / 3;
            // Six pictures repeat: tick 18 gives 18 / 3 = 6, which wraps to picture 1.
            if (e.Kind == 9) picture %= 6;
            p = OnCell(e, b.dx, b.dy, picture + 1);
            last = b.last;
            break;
        }
        case 10:
            p = {true, e.X * 48 + 40, e.Y * 32 - 58, t / 3 + 1};
            last = 19;
            break;
        default:
            break;
    }
    if (t > last) e.Kind = 0;
    return p;
}

}  // namespace kz
