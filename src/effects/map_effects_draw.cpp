#include "display/display.h"
#include "display/picture_cache.h"
#include "effects/map_effects.h"
#include "world/effect_slots.h"
#include "world/hooks.h"

namespace kz {

namespace {

// Advances and draws the live slots of one pass, in slot order.
void DrawEffects(bool centre) {
    for (int32_t slot = 1; slot <= kEffectSlotCount; ++slot) {
        const int32_t kind = EffectSlots[slot].Kind;
        if (kind == 0 || (kind == kEffectShieldEnd) != centre) continue;
        EffectPicture p = AdvanceEffect(slot);
        if (!p.shown) continue;
        DrawX = p.x;
        DrawY = p.y;
        if (const Surface* pic = MagicSprites.Get(kind, p.picture)) {
            Blit(BackBuffer, DrawX, DrawY, *pic, BlitMode::KeyedBlack);
        }
    }
}

}  // namespace

void DrawCentreEffect() {
    DrawEffects(true);
}

void DrawMagicEffects() {
    DrawEffects(false);
}

void InstallMapEffectRunners() {
    hooks().DrawCentreEffect = DrawCentreEffect;
    hooks().DrawMagicEffects = DrawMagicEffects;
}

}  // namespace kz
