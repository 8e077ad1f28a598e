// The sprite device: a GPU renderer of SDL's in a hidden window drawing into a target
// texture, which image copies and the read-back reach through a streaming texture and SDL's
// read-back; or, in place of SDL's software renderer, a target in memory on which our own
// code draws every sprite exactly as that renderer would (soft_sprites.h), and which image
// copies and the read-back reach directly.
#include "platform/sprite/device.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sprite/soft_sprites.h"

namespace kz {

struct TextureAccess {
    static std::optional<Texture> Make(const ArgbImage& image, TexturePool pool, bool counted,
                                       std::string* error);
    // The texture's SDL texture, nullptr when it has none or its device was closed.
    static SDL_Texture* Handle(const Texture& t);
    // The texture's picture on the software target, the same way.
    static const SoftPicture* Soft(const Texture& t);
};

namespace {

constexpr size_t kTextTextures = 512;     // rendered texts kept as textures
constexpr uint32_t kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString

// One text made into a texture, most recently drawn first.
using TextEntry = std::pair<std::string, Texture>;

struct DeviceState {
    std::string driver_setting;
    // budget and alive are indexed by PoolIndex; a budget of 0 sets no limit.
    std::array<int64_t, 2> budget{};
    std::array<int64_t, 2> alive{};
    // Returning true makes the creation of a counted texture fail as if memory had run out.
    std::function<bool(TexturePool)> fail;

    uint64_t opening = 0;  // counts openings and closings; textures of another are dead
    bool open = false;
    SDL_Renderer* renderer = nullptr;       // a GPU renderer; none on the software target
    SDL_Window* window = nullptr;           // the hidden window of a GPU renderer
    Surface soft_target;                    // the software target
    SDL_Texture* target_texture = nullptr;  // a GPU renderer's target
    SDL_Texture* copy_texture = nullptr;    // image surfaces pass through it to a GPU target
    int32_t width = 0, height = 0;
    std::string driver;

    std::list<TextEntry> texts;
    // Holds list iterators, which stay valid while entries are moved about in texts.
    std::unordered_map<std::string, std::list<TextEntry>::iterator> text_index;
};

// The one device of the process.
DeviceState& Dev() {
    static DeviceState state;
    return state;
}

size_t PoolIndex(TexturePool pool) {
    return pool == TexturePool::Managed ? 1 : 0;
}

// Clamps instead of wrapping: 300 gives 255 and -5 gives 0.
uint8_t Cut(int32_t v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// True for a GL renderer whose GL runs on the processor (Mesa's llvmpipe, softpipe, swrast):
// it costs more than the software target.
bool EmulatedGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six characters also accepts SDL's "opengles" and "opengles2". Other drivers have
    // no GL name to ask for and count as real GPUs.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(uint32_t);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
    if (name == nullptr) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"}) {
        if (std::strstr(name, soft) != nullptr) return true;
    }
    return false;
}

void DestroyRenderer(DeviceState& d) {
    d.texts.clear();
    d.text_index.clear();
    if (d.copy_texture) SDL_DestroyTexture(d.copy_texture);
    if (d.target_texture) SDL_DestroyTexture(d.target_texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.copy_texture = d.target_texture = nullptr;
    d.renderer = nullptr;
    d.soft_target = Surface();
    d.window = nullptr;
    d.driver.clear();
    d.alive = {};
    d.open = false;
}

// A GPU renderer of a hidden window drawing into a target texture; false (and nothing made)
// when SDL's pick is its software renderer, an emulated GPU while no driver was asked for, or
// nothing that can draw into a texture.
bool OpenGpuRenderer(DeviceState& d, std::string* error) {
    // Without SDL's video subsystem there is no window to be had; no error text is set, so the
    // fallback to software stays quiet.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const bool asked = !d.driver_setting.empty();
    if (asked) SDL_SetHint(SDL_HINT_RENDER_DRIVER, d.driver_setting.c_str());
    d.window = SDL_CreateWindow("", 0, 0, d.width, d.height, SDL_WINDOW_HIDDEN);
    if (d.window) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_TARGETTEXTURE);
    // The hint holds for the whole process, so the driver name is taken out once the renderer has
    // been tried.
    if (asked) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    SDL_RendererInfo info{};
    // SDL's own "software" pick is refused because OpenSoftwareRenderer draws on a surface that
    // can be reached directly. An emulated GPU is refused only when SDL chose it; one asked for by
    // name is kept.
    if (d.renderer == nullptr || SDL_GetRendererInfo(d.renderer, &info) != 0 ||
        std::strcmp(info.name, "software") == 0 || (!asked && EmulatedGpu(d.renderer))) {
        // The error is fetched before DestroyRenderer, whose SDL calls could replace it.
        if (d.renderer == nullptr && asked) SetError(error, SDL_GetError());
        DestroyRenderer(d);
        return false;
    }
    d.target_texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, d.width, d.height);
    if (d.target_texture == nullptr || SDL_SetRenderTarget(d.renderer, d.target_texture) != 0) {
        SetError(error, SDL_GetError());
        DestroyRenderer(d);
        return false;
    }
    d.driver = info.name;
    return true;
}

// The target in memory that our code draws on as SDL's software renderer would.
void OpenSoftwareTarget(DeviceState& d) {
    d.soft_target = Surface(d.width, d.height);
    d.driver = "software";
}

// The text's texture (white, its coverage as alpha), made on first use.
const Texture* TextTexture(std::string_view text, const TextStyle& style) {
    DeviceState& d = Dev();
    // Size, weight letter and newline come before the text, so a text that starts with digits
    // cannot be confused with another size, and bold and plain get entries of their own.
    std::string key = std::to_string(style.points) + (style.bold ? "b" : "n") + '\n';
    key.append(text);
    if (auto it = d.text_index.find(key); it != d.text_index.end()) {
        // splice moves the entry to the front without copying it, so the iterator in text_index
        // and the texture's address stay good.
        d.texts.splice(d.texts.begin(), d.texts, it->second);
        return &it->second->second;
    }
    const TextMask* mask = RenderTextMask(text, style);
    // A text with nothing to show is not cached and draws nothing.
    if (mask == nullptr || mask->width <= 0 || mask->height <= 0) return nullptr;
    ArgbImage image;
    image.width = mask->width;
    image.height = mask->height;
    image.pixels.resize(mask->alpha.size());
    for (size_t i = 0; i < mask->alpha.size(); ++i) {
        // Coverage 0x80 becomes 0x80FFFFFF and coverage 0 becomes 0. With white pixels the colour
        // modulation in Copy can give the text any colour, so one texture serves them all.
        image.pixels[i] = mask->alpha[i] == 0 ? 0 : (uint32_t{mask->alpha[i]} << 24) | 0xFFFFFFu;
    }
    // Uncounted, so cached texts neither use up a pool's budget nor run the failure hook.
    auto texture = TextureAccess::Make(image, TexturePool::Default, false, nullptr);
    if (!texture) return nullptr;
    d.texts.emplace_front(key, std::move(*texture));
    d.text_index[key] = d.texts.begin();
    // The entry at the back is the one drawn longest ago. The new text is at the front and
    // survives, but a returned pointer holds only until later texts push its entry out or the
    // device closes.
    if (d.texts.size() > kTextTextures) {
        // The index entry goes first, because its key is read from the list entry about to be
        // removed.
        d.text_index.erase(d.texts.back().first);
        d.texts.pop_back();
    }
    return &d.texts.front().second;
}

// One row of pixels copied with each pixel's top byte cleared: the read-back of a GPU target
// and image copies onto the software target.
void CopyRgb(uint32_t* to, const uint32_t* from, int32_t n) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_and_si128(px, rgb));
    }
#endif
    for (; i < n; ++i) to[i] = from[i] & 0xFFFFFFu;
}

void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Tint tint) {
    // SDL keeps these modulations on the texture, so both are set for each draw; otherwise the
    // tint of the last draw would carry over. A value of 255 leaves a channel as it is.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(Dev().renderer, texture, &src, &dst);
}

// `src` of a texture drawn into `dst` of whichever target the device has.
void DrawPart(const Texture& texture, const Rect& src, const Rect& dst, Tint tint) {
    DeviceState& d = Dev();
    if (const SoftPicture* soft = TextureAccess::Soft(texture)) {
        DrawSoftSprite(d.soft_target, *soft, src, dst, tint);
    } else if (SDL_Texture* handle = TextureAccess::Handle(texture)) {
        Copy(handle, SDL_Rect{src.x, src.y, src.w, src.h}, SDL_Rect{dst.x, dst.y, dst.w, dst.h},
             tint);
    }
}

}  // namespace

Tint MakeTint(int32_t r, int32_t g, int32_t b, int32_t a) {
    return Tint{Cut(r), Cut(g), Cut(b), Cut(a)};
}

// Takes effect at the next OpenSpriteDevice; a device already open keeps its renderer. An empty
// name leaves the choice to SDL.
void SetSpriteDriver(std::string name) {
    Dev().driver_setting = std::move(name);
}

const std::string& SpriteDriverSetting() {
    return Dev().driver_setting;
}

void SetTextureBudget(TexturePool pool, int64_t textures) {
    // Negative budgets become 0, which means no limit. Lowering a budget below the number alive
    // destroys nothing; it only refuses new textures.
    Dev().budget[PoolIndex(pool)] = std::max<int64_t>(textures, 0);
}

void SetTextureFailure(std::function<bool(TexturePool pool)> fail) {
    Dev().fail = std::move(fail);
}

bool OpenSpriteDevice(int32_t width, int32_t height, std::string* error) {
    CloseSpriteDevice();
    DeviceState& d = Dev();
    ++d.opening;
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
    std::string why;
    const bool gpu = d.driver_setting != "software" && OpenGpuRenderer(d, &why);
    if (!gpu) OpenSoftwareTarget(d);
    if (!why.empty()) {
        std::fprintf(stderr, "sprite driver %s: %s; drawing with %s\n", d.driver_setting.c_str(),
                     why.c_str(), d.driver.c_str());
    }
    if (gpu) {
        d.copy_texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, d.width, d.height);
        if (d.copy_texture == nullptr) {
            SetError(error, SDL_GetError());
            DestroyRenderer(d);
            return false;
        }
        SDL_SetTextureBlendMode(d.copy_texture, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    }
    d.open = true;
    ClearTarget(Tint{0, 0, 0, 255});
    return true;
}

void CloseSpriteDevice() {
    DeviceState& d = Dev();
    if (!d.open && d.renderer == nullptr && d.window == nullptr) return;
    DestroyRenderer(d);
    ++d.opening;
}

bool SpriteDeviceOpen() {
    return Dev().open;
}

std::string SpriteDriverInUse() {
    return Dev().driver;
}

int64_t TextureCount(TexturePool pool) {
    return Dev().alive[PoolIndex(pool)];
}

SDL_Texture* TextureAccess::Handle(const Texture& t) {
    const DeviceState& d = Dev();
    return t.device_ == d.opening && d.open ? t.handle_ : nullptr;
}

const SoftPicture* TextureAccess::Soft(const Texture& t) {
    const DeviceState& d = Dev();
    return t.device_ == d.opening && d.open ? t.soft_.get() : nullptr;
}

bool Texture::empty() const {
    return TextureAccess::Handle(*this) == nullptr && TextureAccess::Soft(*this) == nullptr;
}

Texture::Texture() = default;

Texture::~Texture() {
    Release();
}

Texture::Texture(Texture&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      soft_(std::move(other.soft_)),
      device_(other.device_),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pool_(other.pool_),
      counted_(std::exchange(other.counted_, false)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        soft_ = std::move(other.soft_);
        device_ = other.device_;
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pool_ = other.pool_;
        counted_ = std::exchange(other.counted_, false);
    }
    return *this;
}

void Texture::Release() {
    DeviceState& d = Dev();
    // A texture of an earlier opening went with that device.
    if ((handle_ != nullptr || soft_ != nullptr) && device_ == d.opening && d.open) {
        if (handle_ != nullptr) SDL_DestroyTexture(handle_);
        if (counted_) --d.alive[PoolIndex(pool_)];
    }
    handle_ = nullptr;
    soft_.reset();
    width_ = height_ = 0;
    counted_ = false;
}

std::optional<Texture> TextureAccess::Make(const ArgbImage& image, TexturePool pool, bool counted,
                                           std::string* error) {
    DeviceState& d = Dev();
    if (!d.open) {
        SetError(error, "the sprite device is not open");
        return std::nullopt;
    }
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        SetError(error, "empty picture");
        return std::nullopt;
    }
    const size_t p = PoolIndex(pool);
    if (counted && ((d.budget[p] > 0 && d.alive[p] >= d.budget[p]) || (d.fail && d.fail(pool)))) {
        SetError(error, "out of texture memory");
        return std::nullopt;
    }
    ArgbImage keyed = image;
    if (counted) KeyOpaqueBlack(keyed);
    std::vector<uint32_t> pixels = std::move(keyed.pixels);
    Texture t;
    if (d.renderer == nullptr) {
        t.soft_ = std::make_unique<SoftPicture>(image.width, image.height, std::move(pixels));
    } else {
        t.handle_ = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (t.handle_ == nullptr) {
            SetError(error, std::string("texture cannot be made: ") + SDL_GetError());
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(t.handle_, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t.handle_, nullptr, pixels.data(), image.width * 4);
    }
    if (counted) ++d.alive[p];
    t.device_ = d.opening;
    t.width_ = image.width;
    t.height_ = image.height;
    t.pool_ = pool;
    t.counted_ = counted;
    return t;
}

std::optional<Texture> MakeTexture(const ArgbImage& image, TexturePool pool, std::string* error) {
    return TextureAccess::Make(image, pool, true, error);
}

std::optional<Texture> MakeTexture(const Surface& picture, TexturePool pool, std::string* error) {
    return TextureAccess::Make(ImageFromSurface(picture), pool, true, error);
}

void ClearTarget(Tint colour) {
    DeviceState& d = Dev();
    if (!d.open) return;
    if (d.renderer == nullptr) {
        Fill(d.soft_target, Rgb(colour.r, colour.g, colour.b));
        return;
    }
    SDL_SetRenderDrawColor(d.renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(d.renderer);
}

void DrawSprite(const Texture& texture, float x, float y, Tint tint, std::optional<Rect> src,
                float scale) {
    if (!Dev().open || texture.empty() || tint.a == 0) return;
    const Rect s = Intersect(src.value_or(Rect{0, 0, texture.width(), texture.height()}),
                             Rect{0, 0, texture.width(), texture.height()});
    if (s.empty()) return;
    // What a source rectangle cut off on the left or above moves the picture along.
    const Rect want = src.value_or(s);
    const float dx = x + static_cast<float>(s.x - want.x) * scale;
    const float dy = y + static_cast<float>(s.y - want.y) * scale;
    const Rect to{static_cast<int32_t>(std::lrint(dx)), static_cast<int32_t>(std::lrint(dy)),
                  static_cast<int32_t>(std::lrint(s.w * scale)),
                  static_cast<int32_t>(std::lrint(s.h * scale))};
    DrawPart(texture, s, to, tint);
}

void CopySurfaceToTarget(const Surface& image, const Rect& src, int32_t x, int32_t y) {
    DeviceState& d = Dev();
    if (!d.open) return;
    Rect s = Intersect(src, image.bounds());
    x += s.x - src.x;
    y += s.y - src.y;
    s.w = std::min(s.w, d.width);
    s.h = std::min(s.h, d.height);
    if (s.empty()) return;
    if (d.renderer == nullptr) {
        // The image's pixels as they are, their top byte kept 0.
        const Rect to = Intersect(Rect{x, y, s.w, s.h}, d.soft_target.bounds());
        for (int32_t row = 0; row < to.h; ++row) {
            CopyRgb(d.soft_target.row(to.y + row) + to.x,
                    image.row(s.y + to.y - y + row) + s.x + to.x - x, to.w);
        }
        return;
    }
    const SDL_Rect area{0, 0, s.w, s.h};
    SDL_UpdateTexture(d.copy_texture, &area, image.row(s.y) + s.x, image.width() * 4);
    const SDL_Rect to{x, y, s.w, s.h};
    SDL_RenderCopy(d.renderer, d.copy_texture, &area, &to);
}

void DrawSpriteText(std::string_view text, int32_t x, int32_t y, Tint colour, TextStyle style,
                    std::optional<Rect> clip) {
    if (!Dev().open || colour.a == 0) return;
    const Texture* texture = TextTexture(text, style);
    if (texture == nullptr) return;
    Rect shown{x, y, texture->width(), texture->height()};
    if (clip) shown = Intersect(shown, *clip);
    if (shown.empty()) return;
    DrawPart(*texture, Rect{shown.x - x, shown.y - y, shown.w, shown.h}, shown, colour);
}

Rect TargetBounds() {
    const DeviceState& d = Dev();
    return d.open ? Rect{0, 0, d.width, d.height} : Rect{};
}

bool ReadBackTarget(Surface& out) {
    DeviceState& d = Dev();
    if (!d.open) return false;
    if (out.width() != d.width || out.height() != d.height) out = Surface(d.width, d.height);
    if (d.renderer == nullptr) {
        std::copy_n(d.soft_target.data(), static_cast<size_t>(d.width) * d.height, out.data());
        return true;
    }
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             d.width * 4) != 0) {
        return false;
    }
    for (int32_t y = 0; y < d.height; ++y) CopyRgb(out.row(y), out.row(y), d.width);
    return true;
}

}  // namespace kz
