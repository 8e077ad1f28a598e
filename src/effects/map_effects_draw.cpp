#include "display/display.h"
#include "display/frame_painter.h"
#include "display/picture_cache.h"
#include "effects/map_effects.h"
#include "world/effect_slots.h"
#include "world/hooks.h"

namespace kz {

namespace {

// Advances and draws the live slots of one pass, in slot order. The rules place each picture
// on the composition buffer of the Sorvo build; the view lies inside its margins.
void DrawEffects(FramePainter& painter, const MapEffectVariant& variant, bool centre) {
    for (int32_t slot = 1; slot <= kEffectSlotCount; ++slot) {
        const int32_t kind = EffectSlots[slot].Kind;
        if (kind == 0 || (kind == kEffectShieldEnd) != centre) continue;
        EffectPicture p = AdvanceEffect(slot, variant);
        if (!p.shown) continue;
        if (const PictureEntry* pic = MagicSprites.Find(kind, p.picture)) {
            painter.Picture(*pic, p.x - kViewOriginX, p.y - kViewOriginY, kTintWhite);
        }
    }
}

}  // namespace

void DrawCentreEffect(FramePainter& painter, const MapEffectVariant& variant) {
    DrawEffects(painter, variant, true);
}

void DrawMagicEffects(FramePainter& painter, const MapEffectVariant& variant) {
    DrawEffects(painter, variant, false);
}

void InstallMapEffectRunners(FramePainter& painter, MapEffectVariant variant) {
    hooks().DrawCentreEffect = [&painter, variant] { DrawCentreEffect(painter, variant); };
    hooks().DrawMagicEffects = [&painter, variant] { DrawMagicEffects(painter, variant); };
}

}  // namespace kz
