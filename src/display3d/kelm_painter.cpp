#include "display3d/kelm_painter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/display.h"
#include "display/frame_composer.h"
#include "display/picture_cache.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_textures.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "world/effect_slots.h"
#include "world/state.h"

namespace kz {

SetIconColourRec SetIconColour;
int32_t SetIconAlpha = 0;

namespace {

constexpr Tint kWhite{255, 255, 255, 255};
constexpr Color kRed = Rgb(255, 0, 0);
constexpr int32_t kMissDigit = 10;  // the digit picture of the word MISS
constexpr int32_t kAuraX = 308, kAuraY = 206;
constexpr float kAuraScale = 2.0f;

// The Kelm frame's differences: pictures whole, the small monster bars higher, red MP text
// and frame rate, the whole target bar in blue under it, digit pictures rising 120 pixels,
// and no set icon on the status display.
const FrameStyle kKelmStyle = {
    .object_tile_src = std::nullopt,
    .head_src = std::nullopt,
    .mon_bar_dx = 5,
    .mon_bar_dy = -50,
    .mon_bar_frame_src = std::nullopt,
    .mon_bar_fill_height = 3,
    .mp_text = kRed,
    .fps_text = kRed,
    .target_under = {SinglePicture::TargetBar, 240, 15, std::nullopt, Tint{0, 0, 255, 255}},
    .target_name_x = 330,
    .float_text_end = 120,
    .set_icon = std::nullopt,
};

// The aura colours by the first two characters of the set's name.
struct SetColour {
    std::string_view name;
    int32_t r, g, b;
};
constexpr std::array<SetColour, 11> kSetColours = {{
    {"剧毒", 0, 255, 0},
    {"魔血", 255, 0, 0},
    {"圣战", 255, 100, 100},
    {"法神", 100, 100, 255},
    {"狂战", 255, 0, 0},
    {"圣尊", 0, 255, 255},
    {"魔神", 0, 0, 255},
    {"死神", 0, 0, 0},
    {"皇族", 255, 50, 0},
    {"精忠", 50, 255, 255},
    {"魔术", 0, 50, 255},
}};

class Kelm final : public FramePainter {
public:
    const FrameStyle& Style() const override { return kKelmStyle; }

    void BeginFrame() override {}
    // What lies off the map is blanked on the canvas, which the floor then covers.
    void Blank(const Rect& r, Color colour) override {
        FillRect(FloorCanvas, Rect{r.x + kViewOriginX, r.y + kViewOriginY, r.w, r.h}, colour);
    }
    // Floor tiles go onto the canvas at their place with the margins; the canvas's view is
    // then copied to the target.
    void FloorTile(const PictureEntry& tile, int32_t x, int32_t y) override {
        Blit(FloorCanvas, x + kViewOriginX, y + kViewOriginY, tile.Picture, BlitMode::Plain,
             Rect{0, 0, 48, 32});
    }
    void EndFloor() override {
        CopySurfaceToTarget(FloorCanvas, Rect{kViewOriginX, kViewOriginY, kViewWidth, kViewHeight},
                            0, 0);
    }
    void EndFrame() override { PresentScene(); }

    void Picture(const PictureEntry& picture, int32_t x, int32_t y, Tint tint,
                 std::optional<Rect> src) override {
        DrawSprite(picture.Tex, static_cast<float>(x), static_cast<float>(y), tint, src);
    }
    void Single(SinglePicture which, int32_t x, int32_t y, std::optional<Rect> src,
                Tint tint) override {
        DrawSprite(KelmSingle(which), static_cast<float>(x), static_cast<float>(y), tint, src);
    }

    void Text(std::string_view text, int32_t x, int32_t y, Color colour,
              TextBounds bounds) override {
        DrawTextAt(text, PackColour(RedOf(colour), GreenOf(colour), BlueOf(colour), 255),
                   static_cast<float>(x), static_cast<float>(y), bounds.right, bounds.bottom);
    }
    void MonsterName(std::string_view name, int32_t x, int32_t y) override {
        DrawTextAt(name, kWhite, static_cast<float>(x), static_cast<float>(y), 800, 20);
    }
    // A number as digit pictures 10 pixels apart from 10 pixels right of the cell, "MISS" as
    // its own picture; both fade out over the last 20 pixels of the rise.
    void FloatText(const FloatTextRec& text, int32_t x, int32_t y) override {
        const int32_t alpha = text.Rise > 99 ? 1255 - 10 * text.Rise : 255;
        if (text.Text == "MISS") {
            DrawDigit(kMissDigit, x, y, PackColour(255, 255, 255, alpha));
            return;
        }
        const Tint tint = PackColour(text.R, text.G, text.B, alpha);
        const int32_t n = Len(text.Text);
        for (int32_t l = 1; l <= n; ++l) {
            DrawDigit(static_cast<int32_t>(Val(Mid(text.Text, l, 1))), x + 10 * l, y, tint);
        }
    }
    // Under the actors while a whole set is worn, twice its size, pulsing: its alpha drops by
    // 10 each frame from 255 and starts again once it is below 11.
    void SetAura() override {
        if (SetLevel <= 1) return;
        SetIconAlpha = SetIconAlpha < 11 ? 255 : SetIconAlpha - 10;
        DrawSprite(KelmSingle(SinglePicture::SetIcon), kAuraX, kAuraY,
                   PackColour(SetIconColour.R, SetIconColour.G, SetIconColour.B, SetIconAlpha),
                   std::nullopt, kAuraScale);
    }

private:
    static void DrawDigit(int32_t digit, int32_t x, int32_t y, Tint tint) {
        if (const PictureEntry* pic = DigitPics.Find(0, std::clamp(digit, 0, kMissDigit))) {
            DrawSprite(pic->Tex, static_cast<float>(x), static_cast<float>(y), tint);
        }
    }
};

}  // namespace

FramePainter& KelmPainter() {
    static Kelm painter;
    return painter;
}

void DrawKelmFrame() {
    ComposeFrame(KelmPainter());
}

void ChooseSetColour(const std::string& set_name) {
    SetIconColour = SetIconColourRec{255, 255, 255};
    for (const SetColour& c : kSetColours) {
        if (set_name == c.name) SetIconColour = SetIconColourRec{c.r, c.g, c.b};
    }
}

}  // namespace kz
