#include "display/sorvo_painter.h"

#include "display/display.h"
#include "display/status_display.h"
#include "world/effect_slots.h"
#include "world/hooks.h"

namespace kz {
namespace {

constexpr Color kWhite = Rgb(255, 255, 255);

// The Sorvo frame's differences: object tiles and the head cut to their cells, the small
// monster bars a cell above the monster, the target bar's frame, the set icon.
const FrameStyle kSorvoStyle = {
    .object_tile_src = Rect{0, 0, 48, 32},
    .head_src = Rect{0, 0, 16, 16},
    .mon_bar_dx = 0,
    .mon_bar_dy = -32,
    .mon_bar_frame_src = Rect{0, 0, 38, 4},
    .mon_bar_fill_height = 4,
    .mp_text = Rgb(255, 155, 0),
    .fps_text = kWhite,
    .target_under = {SinglePicture::TargetBarFrame, 240, 15, Rect{0, 0, 230, 22}, kTintWhite},
    .target_name_x = 335,
    .float_text_end = 100,
    .set_icon = PlacedPicture{SinglePicture::SetIcon, 184, 21, Rect{0, 0, 37, 37}, kTintWhite},
};

class Sorvo final : public FramePainter {
public:
    const FrameStyle& Style() const override { return kSorvoStyle; }

    void BeginFrame() override {}
    void Blank(const Rect& r, Color colour) override {
        FillRect(BackBuffer, Rect{r.x + kViewOriginX, r.y + kViewOriginY, r.w, r.h}, colour);
    }
    void FloorTile(const PictureEntry& tile, int32_t x, int32_t y) override {
        Blit(BackBuffer, x + kViewOriginX, y + kViewOriginY, tile.Picture, BlitMode::Plain,
             Rect{0, 0, 48, 32});
    }
    void EndFloor() override {}
    // The window's events run once between the composition and the presentation.
    void EndFrame() override {
        CallHook(hooks().DoEvents);
        Present();
    }

    void Picture(const PictureEntry& picture, int32_t x, int32_t y, Tint,
                 std::optional<Rect> src) override {
        Blit(BackBuffer, x + kViewOriginX, y + kViewOriginY, picture.Picture, BlitMode::KeyedBlack,
             src);
    }
    void Single(SinglePicture which, int32_t x, int32_t y, std::optional<Rect> src, Tint) override {
        const auto [picture, mode] = Lookup(which);
        Blit(BackBuffer, x + kViewOriginX, y + kViewOriginY, picture, mode, src);
    }

    // Every text sets its colour; the colour is white again after it, as every frame leaves
    // it, so that a monster's name takes the colour that was set last only after a fill.
    void Text(std::string_view text, int32_t x, int32_t y, Color colour, TextBounds) override {
        BackTextColor = colour;
        DrawBackText(x + kViewOriginX, y + kViewOriginY, text);
        BackTextColor = kWhite;
    }
    void MonsterName(std::string_view name, int32_t x, int32_t y) override {
        DrawBackText(x + kViewOriginX, y + kViewOriginY, name);
    }
    void FloatText(const FloatTextRec& text, int32_t x, int32_t y) override {
        Text(text.Text, x, y, Rgb(text.R, text.G, text.B), TextBounds{});
    }
    void SetAura() override {}

private:
    // The picture behind a name, and whether it is copied with black transparent.
    static std::pair<const Surface&, BlitMode> Lookup(SinglePicture which) {
        switch (which) {
            case SinglePicture::HudFrame:
                return {HudFrame, BlitMode::KeyedBlack};
            case SinglePicture::ExpGauge:
                return {ExpGauge, BlitMode::KeyedBlack};
            case SinglePicture::HpBar:
                return {HpBar, BlitMode::KeyedBlack};
            case SinglePicture::MpBar:
                return {MpBar, BlitMode::KeyedBlack};
            case SinglePicture::MonHpFrame:
                return {MonHpFrame, BlitMode::KeyedBlack};
            case SinglePicture::MonHpFill:
                return {MonHpFill, BlitMode::Plain};
            case SinglePicture::TargetBar:
                return {TargetBar, BlitMode::Plain};
            case SinglePicture::TargetBarFrame:
                return {TargetBarFrame, BlitMode::Plain};
            case SinglePicture::SetIcon:
                return {SetIcon, BlitMode::Plain};
            case SinglePicture::SpiritGlow:
                break;
        }
        return {SpiritGlowPic, BlitMode::KeyedBlack};
    }
};

}  // namespace

FramePainter& SorvoPainter() {
    static Sorvo painter;
    return painter;
}

}  // namespace kz
