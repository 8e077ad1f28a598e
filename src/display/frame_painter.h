// The drawing interface behind the frame composer, the status display and the map-effect
// runners that both builds share: each build paints their pictures and texts its own way,
// and the few places where the builds' frames differ are data of its style.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "display/picture_cache.h"
#include "platform/draw2d/surface.h"
#include "platform/sprite/device.h"

namespace kz {

struct FloatTextRec;

// The single pictures of the status display and the spirit's glow.
enum class SinglePicture {
    HudFrame,
    ExpGauge,
    HpBar,
    MpBar,
    MonHpFrame,
    MonHpFill,
    TargetBar,
    TargetBarFrame,
    SetIcon,
    SpiritGlow,
};

// The right and bottom bounds a text is handed to the font with (view pixels).
struct TextBounds {
    int32_t right = 0, bottom = 0;
};

// A single picture at a fixed place of the status display.
struct PlacedPicture {
    SinglePicture picture = SinglePicture::HudFrame;
    int32_t x = 0, y = 0;
    std::optional<Rect> src;  // the whole picture when absent
    Tint tint;
};

// Where the builds' frames differ in what they draw rather than in how.
struct FrameStyle {
    std::optional<Rect> object_tile_src;  // part of an object tile drawn; whole when absent
    std::optional<Rect> head_src;         // part of the hero's head drawn
    // The small HP bar over a monster, from its corner plus its own offsets.
    int32_t mon_bar_dx = 0, mon_bar_dy = 0;
    std::optional<Rect> mon_bar_frame_src;
    int32_t mon_bar_fill_height = 0;
    Color mp_text = 0;   // the colour of the MP text
    Color fps_text = 0;  // the colour of the frame rate
    // What lies under the target bar, and where the target's name stands.
    PlacedPicture target_under;
    int32_t target_name_x = 0;
    int32_t float_text_end = 0;  // a floating text is freed once it has risen past this
    std::optional<PlacedPicture>
        set_icon;  // the set icon of the status display, while a set is worn
};

// How one build paints. Positions are view pixels: (0, 0) is the top-left corner of the 720
// by 448 view. Every picture is named with the colour its build modulates it by; a build
// without colour modulation draws it keyed and as it is.
class FramePainter {
public:
    virtual ~FramePainter() = default;

    virtual const FrameStyle& Style() const = 0;

    // The frame: begun, the cells off the map blanked, its floor tiles (a cell without one
    // keeps what was there), the floor finished, and the frame shown.
    virtual void BeginFrame() = 0;
    // A rectangle of the floor in one colour (what lies off the map).
    virtual void Blank(const Rect& r, Color colour) = 0;
    virtual void FloorTile(const PictureEntry& tile, int32_t x, int32_t y) = 0;
    virtual void EndFloor() = 0;
    virtual void EndFrame() = 0;

    // A cached picture with black transparent; `src` of it only when given.
    virtual void Picture(const PictureEntry& picture, int32_t x, int32_t y, Tint tint,
                         std::optional<Rect> src = std::nullopt) = 0;
    // A single picture; `src` of it only when given.
    virtual void Single(SinglePicture picture, int32_t x, int32_t y, std::optional<Rect> src,
                        Tint tint) = 0;

    // A text with its top-left corner at (x, y).
    virtual void Text(std::string_view text, int32_t x, int32_t y, Color colour,
                      TextBounds bounds) = 0;
    // The name of the monster under the pointer at its cell's corner.
    virtual void MonsterName(std::string_view name, int32_t x, int32_t y) = 0;
    // One floating text whose `Rise` has just grown, its cell's corner less the rise at (x, y).
    virtual void FloatText(const FloatTextRec& text, int32_t x, int32_t y) = 0;
    // The glow of a worn set under the actors, where the build has one.
    virtual void SetAura() = 0;
};

}  // namespace kz
