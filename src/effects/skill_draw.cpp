// The Sorvo build's canvas of the running skills: their sprites keyed onto the composition
// buffer, whose view starts at (96, 64).
#include "display/display.h"
#include "display/picture_cache.h"
#include "effects/skill_runner.h"

namespace kz {

namespace {

void DrawOnBackBuffer(const SkillSprite& s) {
    const Surface* pic = SpellFrames.Get(s.set, s.frame);  // loads the set on first use
    if (pic == nullptr) return;
    const HotSpot h = s.hot_spot ? SpellOffs.At(s.set, s.frame) : HotSpot{};
    const int32_t x = s.x + h.x + kViewOriginX, y = s.y + h.y + kViewOriginY;
    if (s.cut_top <= 0) {
        Blit(BackBuffer, x, y, *pic, BlitMode::KeyedBlack);
        return;
    }
    // Rows left out at the top; when none of the picture remains nothing is drawn.
    if (s.cut_top >= pic->height()) return;
    Blit(BackBuffer, x, y + s.cut_top, *pic, BlitMode::KeyedBlack,
         Rect{0, s.cut_top, pic->width(), pic->height() - s.cut_top});
}

}  // namespace

SkillCanvas BackBufferSkillCanvas() {
    return SkillCanvas{DrawOnBackBuffer};
}

}  // namespace kz
