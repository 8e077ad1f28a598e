#include "display/status_display.h"

#include <algorithm>
#include <string>

#include "display/display.h"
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
constexpr int32_t kOrbSize = 39;
constexpr int32_t kHeroBarLength = 100;
constexpr int32_t kTargetBarLength = 230;
constexpr int kMessageLinesShown = 20;

// Reused for the texts built every frame, so that composing them allocates nothing once
// the buffer has grown.
std::string text_scratch;

void DrawText(int32_t x, int32_t y, std::string_view text, Color color) {
    BackTextColor = color;
    DrawBackText(x, y, text);
}

const std::string& ValuePair(int32_t value, int32_t max) {
    text_scratch.clear();
    text_scratch += StrInt(value);
    text_scratch += '/';
    text_scratch += StrInt(max);
    return text_scratch;
}

void DrawHeroBars() {
    Blit(BackBuffer, 116, 84, HudFrame, BlitMode::KeyedBlack);
    if (int32_t t = ExpOrbTop(Hero.Ex, Hero.Level); t < kOrbSize) {
        Blit(BackBuffer, 116, 84 + t, ExpGauge, BlitMode::KeyedBlack,
             Rect{0, t, kOrbSize, kOrbSize - t});
    }
    int32_t hp = std::min(BarWidth(Hero.HP, Hero.HpMax, kHeroBarLength), HpBar.width());
    if (hp > 0) Blit(BackBuffer, 171, 91, HpBar, BlitMode::KeyedBlack, Rect{0, 0, hp, 10});
    DrawText(199, 90, ValuePair(Hero.HP, Hero.HpMax), Rgb(0, 0, 255));
    int32_t mp = std::min(BarWidth(Hero.Mp, Hero.MpMax, kHeroBarLength), MpBar.width());
    if (mp > 0) Blit(BackBuffer, 171, 107, MpBar, BlitMode::KeyedBlack, Rect{0, 0, mp, 10});
    DrawText(199, 106, ValuePair(Hero.Mp, Hero.MpMax), Rgb(255, 155, 0));
    DrawText(104, 72, StrInt(Fps), kWhite);
}

// Raises every live floating text by 2 pixels, draws it and frees it past 100 pixels. While
// the setting is off they keep their places and slots.
void DrawFloatTexts() {
    if (ActNumber != 1) return;
    for (FloatTextRec& f : FloatTexts) {
        if (f.Rise <= 0) continue;
        f.Rise += 2;
        DrawText((f.X - ViewLeft) * 48 + ScrollX + kViewOriginX,
                 (f.Y - ViewTop) * 32 + ScrollY - f.Rise + kViewOriginY, f.Text,
                 Rgb(f.R, f.G, f.B));
        if (f.Rise > 100) f.Rise = 0;
    }
}

void DrawPlace() {
    text_scratch.clear();
    if (MapNames.InRange(SubMap)) text_scratch += MapNames[SubMap];
    text_scratch += " (";
    text_scratch += StrInt(ViewLeft + 7);
    text_scratch += ',';
    text_scratch += StrInt(ViewTop + 7);
    text_scratch += ')';
    DrawText(110, 448, text_scratch, kWhite);
}

// The bar of the monster last pointed at or struck, for 100 drawn frames.
void DrawTarget() {
    if (FullHP != 0 || PointedMon.Life <= 0) return;
    --PointedMon.Life;
    if (!Mons.InRange(PointedMon.Index)) return;
    const MonRec& mon = Mons[PointedMon.Index];
    if (!MonKinds.InRange(mon.Kind)) return;
    const MonKindRec& kind = MonKinds[mon.Kind];
    Blit(BackBuffer, 336, 79, TargetBarFrame, BlitMode::Plain, Rect{0, 0, kTargetBarLength, 22});
    int32_t w = std::min(ShareWidth(mon.Hp, kind.Hp, kTargetBarLength), TargetBar.width());
    if (w > 0) Blit(BackBuffer, 336, 79, TargetBar, BlitMode::Plain, Rect{0, 0, w, 22});
    DrawText(431, 84, PadName(kind.MonName), kWhite);
}

void DrawMessageLines() {
    for (int k = 1; k <= kMessageLinesShown; ++k) {
        const MessageRec& line = MessageLines[k];
        if (line.Life <= 0) continue;
        DrawText(111, 124 + 16 * k, line.Text, Rgb(line.R, line.G, line.B));
        BackTextColor = kWhite;
    }
}

}  // namespace

int32_t BarWidth(int32_t value, int32_t max, int32_t length) {
    if (max <= 0 || length <= 0) return 0;
    return std::clamp(RoundHalfEven(static_cast<double>(value) * length / max), 0, length);
}

int32_t ShareWidth(int32_t value, int32_t max, int32_t length) {
    if (max <= 0 || length <= 0) return 0;
    return std::clamp(RoundHalfEven(static_cast<double>(value) / max * length), 0, length);
}

int32_t ExpOrbTop(int32_t ex, int32_t level) {
    double threshold = static_cast<double>(level) * level * 10;
    if (threshold <= 0) return kOrbSize;
    return std::clamp(RoundHalfEven(59 - ex / threshold * kOrbSize - 20), 0, kOrbSize);
}

void DrawStatusDisplay() {
    DrawHeroBars();
    DrawFloatTexts();
    DrawPlace();
    DrawTarget();
    DrawMessageLines();
    if (SetLevel > 0) Blit(BackBuffer, 280, 85, SetIcon, BlitMode::Plain, Rect{0, 0, 37, 37});
}

void ReleaseStatusPictures() {
    for (Surface* s : {&HudFrame, &ExpGauge, &HpBar, &MpBar, &MonHpFill, &MonHpFrame, &TargetBar,
                       &TargetBarFrame, &SetIcon, &SpiritGlowPic}) {
        *s = Surface();
    }
}

}  // namespace kz
