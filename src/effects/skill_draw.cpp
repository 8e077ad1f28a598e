// The canvas of the running skills over a build's painter: each sprite at its anchor plus its
// hot spot in the view, rows left out at its top, with the alpha the rules give it.
#include "display/frame_painter.h"
#include "display/picture_cache.h"
#include "display/sorvo_painter.h"
#include "effects/skill_runner.h"

namespace kz {

SkillCanvas PainterSkillCanvas(FramePainter& painter) {
    return SkillCanvas{[&painter](const SkillSprite& s) {
        const PictureEntry* pic = SpellFrames.Find(s.set, s.frame);  // the set on first use
        if (pic == nullptr) return;
        const HotSpot h = s.hot_spot ? SpellOffs.At(s.set, s.frame) : HotSpot{};
        const int32_t x = s.x + h.x, y = s.y + h.y;
        const Tint tint = MakeTint(255, 255, 255, s.alpha);
        if (s.cut_top <= 0) {
            painter.Picture(*pic, x, y, tint);
            return;
        }
        // Rows left out at the top; when none of the picture remains nothing is drawn.
        if (s.cut_top >= pic->Height()) return;
        painter.Picture(*pic, x, y + s.cut_top, tint,
                        Rect{0, s.cut_top, pic->Width(), pic->Height() - s.cut_top});
    }};
}

SkillCanvas BackBufferSkillCanvas() {
    return PainterSkillCanvas(SorvoPainter());
}

}  // namespace kz
