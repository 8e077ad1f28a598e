/*
 * Draws the status layer of a frame through a FramePainter and turns game values into bar lengths.
 * DrawStatusDisplay runs the parts in a fixed order, so later ones lie over earlier ones, and
 * painter.Style() supplies the places and colours in which painters differ. BarWidth, ShareWidth
 * and ExpOrbTop only compute, while the drawing helpers read the world's globals. DrawFloatTexts
 * and DrawTarget also change state, moving texts and counting down Life, so one call has to stand
 * for one frame.
 */
#include "display/status_display.h"

#include <algorithm>
#include <string>

#include "display/frame_composer.h"
#include "platform/text/numeric.h"
#include "world/effect_slots.h"
#include "world/state.h"

namespace kz {

Surface HudFrame;
Surface ExpGauge;
Surface HpBar;
Surface MpBar;
Surface MonHpFill;
Surface MonHpFrame;
Surface TargetBar;
Surface TargetBarFrame;
Surface SetIcon;
Surface SpiritGlowPic;

namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr int32_t kOrbSize = 39;
constexpr int32_t kHeroBarLength = 100;
constexpr int32_t kTargetBarLength = 230;
constexpr int kMessageLinesShown = 20;

// Reused for the texts built every frame, so that composing them allocates nothing once
// the buffer has grown.
std::string text_scratch;

// Returns a reference to text_scratch, so the text holds only until the next ValuePair or
// DrawPlace rebuilds it.
const std::string& ValuePair(int32_t value, int32_t max) {
    text_scratch.clear();
    text_scratch += StrInt(value);
    text_scratch += '/';
    text_scratch += StrInt(max);
    return text_scratch;
}

void DrawHeroBars(FramePainter& painter) {
    painter.Single(SinglePicture::HudFrame, 20, 20, std::nullopt, kTintWhite);
    // The source rectangle and the place on screen both start t rows down, which keeps the orb
    // still while it fills from the bottom. With t = 20 the rows 20 to 38 land at y = 40; t = 39
    // means empty and draws nothing.
    if (int32_t t = ExpOrbTop(Hero.Ex, Hero.Level); t < kOrbSize) {
        painter.Single(SinglePicture::ExpGauge, 20, 20 + t, Rect{0, t, kOrbSize, kOrbSize - t},
                       kTintWhite);
    }
    if (int32_t hp = BarWidth(Hero.HP, Hero.HpMax, kHeroBarLength); hp > 0) {
        painter.Single(SinglePicture::HpBar, 75, 27, Rect{0, 0, hp, 10}, kTintWhite);
    }
    painter.Text(ValuePair(Hero.HP, Hero.HpMax), 103, 26, kBlue, TextBounds{200, 20});
    if (int32_t mp = BarWidth(Hero.Mp, Hero.MpMax, kHeroBarLength); mp > 0) {
        painter.Single(SinglePicture::MpBar, 75, 43, Rect{0, 0, mp, 10}, kTintWhite);
    }
    painter.Text(ValuePair(Hero.Mp, Hero.MpMax), 103, 42, painter.Style().mp_text,
                 TextBounds{200, 20});
    painter.Text(StrInt(Fps), 8, 8, painter.Style().fps_text, TextBounds{20, 20});
}

// Raises every live floating text by 2 pixels, draws it and frees it once it has risen far
// enough. While the setting is off they keep their places and slots.
void DrawFloatTexts(FramePainter& painter) {
    if (ActNumber != 1) return;
    const int32_t end = painter.Style().float_text_end;
    for (FloatTextRec& f : FloatTexts) {
        if (f.Rise <= 0) continue;
        f.Rise += 2;
        painter.FloatText(f, (f.X - ViewLeft) * 48 + ScrollX,
                          (f.Y - ViewTop) * 32 + ScrollY - f.Rise);
        // Checked after drawing, so the last picture lies just past the end: with an end of 120 a
        // text at 120 rises to 122, is drawn there and then freed.
        if (f.Rise > end) f.Rise = 0;
    }
}

void DrawPlace(FramePainter& painter) {
    text_scratch.clear();
    if (MapNames.InRange(SubMap)) text_scratch += MapNames[SubMap];
    text_scratch += " (";
    text_scratch += StrInt(ViewLeft + 7);
    text_scratch += ',';
    text_scratch += StrInt(ViewTop + 7);
    text_scratch += ')';
    painter.Text(text_scratch, 14, 384, kWhite, TextBounds{300, 20});
}

// The bar of the monster last pointed at or struck, for 100 drawn frames.
void DrawTarget(FramePainter& painter) {
    if (FullHP != 0 || PointedMon.Life <= 0) return;
    // Counted down before the index checks, so a target that no longer names a valid monster still
    // runs out.
    --PointedMon.Life;
    if (!Mons.InRange(PointedMon.Index)) return;
    const MonRec& mon = Mons[PointedMon.Index];
    if (!MonKinds.InRange(mon.Kind)) return;
    const MonKindRec& kind = MonKinds[mon.Kind];
    const FrameStyle& style = painter.Style();
    const PlacedPicture& under = style.target_under;
    // Drawn first so that the bar covers it; what the shortened bar leaves open shows the part of
    // the life that is lost.
    painter.Single(under.picture, under.x, under.y, under.src, under.tint);
    if (int32_t w = ShareWidth(mon.Hp, kind.Hp, kTargetBarLength); w > 0) {
        painter.Single(SinglePicture::TargetBar, 240, 15, Rect{0, 0, w, 22}, kTintWhite);
    }
    painter.Text(PadName(kind.MonName), style.target_name_x, 20, kWhite, TextBounds{200, 50});
}

void DrawMessageLines(FramePainter& painter) {
    for (int k = 1; k <= kMessageLinesShown; ++k) {
        const MessageRec& line = MessageLines[k];
        if (line.Life <= 0) continue;
        painter.Text(line.Text, 15, 60 + 16 * k, Rgb(line.R, line.G, line.B), TextBounds{400, 30});
    }
}

}  // namespace

int32_t BarWidth(int32_t value, int32_t max, int32_t length) {
    if (max <= 0 || length <= 0) return 0;
    // The product is taken in double, so large values cannot overflow int32_t. 5 of 200 over 100
    // pixels gives 2.5 and rounds to 2; a value above max stops at length and a negative one at 0.
    return std::clamp(RoundHalfEven(static_cast<double>(value) * length / max), 0, length);
}

int32_t ShareWidth(int32_t value, int32_t max, int32_t length) {
    if (max <= 0 || length <= 0) return 0;
    return std::clamp(RoundHalfEven(static_cast<double>(value) / max * length), 0, length);
}

int32_t ExpOrbTop(int32_t ex, int32_t level) {
    double threshold = static_cast<double>(level) * level * 10;
    if (threshold <= 0) return kOrbSize;
    // At level 10 the threshold is 1000, so 500 experience gives 59 - 19.5 - 20 = 19.5, rounded to
    // row 20. No experience gives 39, the empty orb, and 1000 or more gives 0, the full one.
    return std::clamp(RoundHalfEven(59 - ex / threshold * kOrbSize - 20), 0, kOrbSize);
}

void DrawStatusDisplay(FramePainter& painter) {
    DrawHeroBars(painter);
    DrawFloatTexts(painter);
    DrawPlace(painter);
    DrawTarget(painter);
    DrawMessageLines(painter);
    if (const auto& icon = painter.Style().set_icon; icon && SetLevel > 0) {
        painter.Single(icon->picture, icon->x, icon->y, icon->src, icon->tint);
    }
}

void ReleaseStatusPictures() {
    // A surface added to the globals above needs a place in this list too, or it keeps its pixels
    // after the release.
    for (Surface* s : {&HudFrame, &ExpGauge, &HpBar, &MpBar, &MonHpFill, &MonHpFrame, &TargetBar,
                       &TargetBarFrame, &SetIcon, &SpiritGlowPic}) {
        *s = Surface();
    }
}

}  // namespace kz
