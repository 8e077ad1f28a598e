// The sprite device: SDL's GPU renderer, or the software target that draws what SDL's software
// renderer would, drawing into an off-screen target of the game view's size; textures made
// from pictures with opaque black transparent, sprites modulated by a colour with alpha,
// copies of image surfaces, texts, clears and the read-back of what was drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw2d/font.h"
#include "platform/draw2d/surface.h"
#include "platform/sprite/file_image.h"

struct SDL_Texture;

namespace kz {

struct SoftPicture;

// The colour a picture is modulated by: each of its red, green, blue and alpha is multiplied
// by these (0..255). White with alpha 255 draws the picture unchanged; a lower alpha makes it
// translucent, alpha 0 leaves it out.
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Tint&, const Tint&) = default;
};
// A tint from four numbers, each cut to 0..255.
Tint MakeTint(int32_t r, int32_t g, int32_t b, int32_t a);
inline constexpr Tint kTintWhite{};

// --- Settings ---
// The renderer driver: empty lets SDL pick (SDL's own SDL_RENDER_DRIVER is honoured then), but
// a GPU that the processor only emulates gives way to the software target, which costs less;
// a name ("software", "opengl", ...) asks for that driver. Whatever cannot draw here, and
// SDL's own software renderer, give way to the software target: the same pixels, drawn by
// our code without the renderer's work around each copy.
void SetSpriteDriver(std::string name);
const std::string& SpriteDriverSetting();

// Where a texture is made; each pool has its own budget.
enum class TexturePool { Default, Managed };
// The most textures of a pool alive at once (0: no limit). A texture past it cannot be made,
// as a device out of texture memory would refuse it.
void SetTextureBudget(TexturePool pool, int64_t textures);
// Tests: a function asked before every texture is made; true makes that one fail. An empty
// function ends the injected failures.
void SetTextureFailure(std::function<bool(TexturePool pool)> fail);

// --- The device ---
// Opens the renderer and its target of `width` by `height` pixels, cleared to opaque black.
// False, with the reason, when a GPU renderer opened but cannot take image copies. A second
// call reopens it.
bool OpenSpriteDevice(int32_t width, int32_t height, std::string* error = nullptr);
// Destroys every texture and the renderer; textures still held become empty.
void CloseSpriteDevice();
bool SpriteDeviceOpen();
// The driver in use ("software", "opengl", ...), empty while closed.
std::string SpriteDriverInUse();
// Textures of a pool alive now.
int64_t TextureCount(TexturePool pool);

// A picture on the device. Move-only; destroyed with its last owner or with the device.
class Texture {
public:
    Texture();
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // True for no texture, and for one whose device was closed since it was made.
    bool empty() const;

private:
    friend struct TextureAccess;  // the device's own making and drawing
    void Release();

    SDL_Texture* handle_ = nullptr;      // on a GPU renderer
    std::unique_ptr<SoftPicture> soft_;  // on the software target
    uint64_t device_ = 0;                // the opening of the device it belongs to
    int32_t width_ = 0, height_ = 0;
    TexturePool pool_ = TexturePool::Default;
    bool counted_ = false;  // a picture of a pool (the device's own text textures are not)
};

// A texture of the image at its own size, with every opaque black pixel made transparent and
// the image's own alpha kept. Nothing (with the reason) when the device is closed, the pool's
// budget is spent or the injected failure says so.
std::optional<Texture> MakeTexture(const ArgbImage& image, TexturePool pool,
                                   std::string* error = nullptr);
std::optional<Texture> MakeTexture(const Surface& picture, TexturePool pool,
                                   std::string* error = nullptr);

// --- Drawing into the target; every call is clipped to it ---
// Fills the whole target with one colour (its alpha ignored).
void ClearTarget(Tint colour);
// `src` of the texture (the whole texture when absent, cut to the texture), scaled by
// `scale`, its top-left corner at (x, y), modulated by `tint` and blended over the target.
void DrawSprite(const Texture& texture, float x, float y, Tint tint = kTintWhite,
                std::optional<Rect> src = std::nullopt, float scale = 1.0f);
// Copies `src` of an image surface to (x, y) of the target as it is: no key, no scaling.
void CopySurfaceToTarget(const Surface& image, const Rect& src, int32_t x, int32_t y);
// A text with the top-left corner of its line at (x, y) in the colour, only inside `clip`
// when given.
void DrawSpriteText(std::string_view text, int32_t x, int32_t y, Tint colour, TextStyle style,
                    std::optional<Rect> clip = std::nullopt);

// The target at (0, 0) with its size; empty while closed.
Rect TargetBounds();
// What the target holds now, into `out` (made the target's size). False while closed.
bool ReadBackTarget(Surface& out);

}  // namespace kz
