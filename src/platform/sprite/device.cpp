// The sprite device on SDL's renderer: the software renderer on an off-screen surface, which
// image copies and the read-back reach directly, or a GPU renderer of a hidden window drawing
// into a target texture, which they reach through a streaming texture and SDL's read-back.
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

namespace kz {

// Draws sprites, texts and image copies into one off-screen target and reads it back. Opening
// tries a GPU renderer unless "software" is set, then falls back to the software one;
// target_surface is non-null only for the latter and decides how copies and read-back work. Each
// texture carries the number of the opening it was made in, so one left over from a closed device
// counts as empty and is not destroyed a second time. All of this state sits in Dev(), and
// TextureAccess makes the textures and hands drawing their SDL handles.
struct TextureAccess {
    static std::optional<Texture> Make(const ArgbImage& image, TexturePool pool, bool counted,
                                       std::string* error);
    // The texture's SDL texture, nullptr when it has none or its device was closed.
    static SDL_Texture* Handle(const Texture& t);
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
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;           // the hidden window of a GPU renderer
    SDL_Surface* target_surface = nullptr;  // the software renderer's target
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
// it costs more than SDL's own software renderer.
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

// Tears down in order of dependence: cached texts and textures while the renderer still exists,
// then the renderer, then the surface or window it draws to. It copes with a half-made device, so
// the opening functions also use it to clean up after a failure.
void DestroyRenderer(DeviceState& d) {
    d.texts.clear();
    d.text_index.clear();
    if (d.copy_texture) SDL_DestroyTexture(d.copy_texture);
    if (d.target_texture) SDL_DestroyTexture(d.target_texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.target_surface) SDL_FreeSurface(d.target_surface);
    if (d.window) SDL_DestroyWindow(d.window);
    d.copy_texture = d.target_texture = nullptr;
    d.renderer = nullptr;
    d.target_surface = nullptr;
    d.window = nullptr;
    d.driver.clear();
    // Textures still held by callers went with the renderer. Their own Release will no longer
    // count them down, so the counts are zeroed here.
    d.alive = {};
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

bool OpenSoftwareRenderer(DeviceState& d, std::string* error) {
    d.target_surface =
        SDL_CreateRGBSurfaceWithFormat(0, d.width, d.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (d.target_surface) d.renderer = SDL_CreateSoftwareRenderer(d.target_surface);
    // Catches a failed surface too, since the renderer is then never tried and stays null.
    if (d.renderer == nullptr) {
        SetError(error, std::string("no software renderer: ") + SDL_GetError());
        DestroyRenderer(d);
        return false;
    }
    d.driver = "software";
    return true;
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

// One row of pixels copied with each pixel's bits cut by `keep` and then `set` added: the
// software target's alpha set opaque on the way in, taken off on the way out.
void CopyRow(uint32_t* to, const uint32_t* from, int32_t n, uint32_t keep, uint32_t set) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i k = _mm_set1_epi32(static_cast<int>(keep));
    const __m128i s = _mm_set1_epi32(static_cast<int>(set));
    // Four pixels a round, the rest one by one below: a row of 10 takes two rounds and two single
    // pixels. Each block is loaded before it is stored, so `to` and `from` may be the same row, as
    // in ReadBackTarget.
    for (; i + 4 <= n; i += 4) {
        // Unaligned loads and stores, since a copy may start at any column of a row.
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_or_si128(_mm_and_si128(px, k), s));
    }
#endif
    for (; i < n; ++i) to[i] = (from[i] & keep) | set;
}

// Row y of the software renderer's target.
uint32_t* TargetRow(const DeviceState& d, int32_t y) {
    // The pitch counts bytes and may be larger than width * 4, so the row is found in bytes before
    // the cast to pixels.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(d.target_surface->pixels) +
                                       static_cast<ptrdiff_t>(y) * d.target_surface->pitch);
}

void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Tint tint) {
    // SDL keeps these modulations on the texture, so both are set for each draw; otherwise the
    // tint of the last draw would carry over. A value of 255 leaves a channel as it is.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopy(Dev().renderer, texture, &src, &dst);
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
    // CloseSpriteDevice returns early, without counting, when nothing is open, so each opening
    // takes a fresh number here.
    ++d.opening;
    d.width = std::max(width, 1);
    d.height = std::max(height, 1);
    // The GPU's failure is kept apart from the caller's error, because falling back to software
    // still counts as success; it is then only told on stderr.
    std::string why;
    const bool opened = (d.driver_setting != "software" && OpenGpuRenderer(d, &why)) ||
                        OpenSoftwareRenderer(d, error);
    if (!opened) return false;
    if (!why.empty()) {
        std::fprintf(stderr, "sprite driver %s: %s; drawing with %s\n", d.driver_setting.c_str(),
                     why.c_str(), d.driver.c_str());
    }
    if (d.target_surface == nullptr) {
        // A GPU target cannot be written directly, so images pass through this texture, as large
        // as the target. Its format has no alpha and blending is off, so they land opaque whatever
        // their top byte holds.
        d.copy_texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, d.width, d.height);
        if (d.copy_texture == nullptr) {
            SetError(error, SDL_GetError());
            DestroyRenderer(d);
            return false;
        }
        SDL_SetTextureBlendMode(d.copy_texture, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    // A new target texture has undefined contents, so it starts out black.
    ClearTarget(Tint{0, 0, 0, 255});
    return true;
}

void CloseSpriteDevice() {
    DeviceState& d = Dev();
    if (d.renderer == nullptr && d.window == nullptr && d.target_surface == nullptr) return;
    DestroyRenderer(d);
    // Raised only after DestroyRenderer, since the cached texts must still match the number to be
    // destroyed there. From now on, textures held by callers no longer match.
    ++d.opening;
}

bool SpriteDeviceOpen() {
    return Dev().renderer != nullptr;
}

std::string SpriteDriverInUse() {
    return Dev().driver;
}

int64_t TextureCount(TexturePool pool) {
    return Dev().alive[PoolIndex(pool)];
}

// Comparing the numbers lets callers keep Texture objects across a closing: they read as empty,
// and DrawSprite skips them.
SDL_Texture* TextureAccess::Handle(const Texture& t) {
    const DeviceState& d = Dev();
    return t.device_ == d.opening && d.renderer != nullptr ? t.handle_ : nullptr;
}

bool Texture::empty() const {
    return TextureAccess::Handle(*this) == nullptr;
}

Texture::~Texture() {
    Release();
}

// The source is left with no handle and uncounted, so its destructor neither destroys the texture
// nor lowers the count again.
Texture::Texture(Texture&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      device_(other.device_),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pool_(other.pool_),
      counted_(std::exchange(other.counted_, false)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this test a self-assignment would release the very texture it is about to take.
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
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
    // A texture of an earlier opening went with that renderer.
    if (handle_ != nullptr && device_ == d.opening && d.renderer != nullptr) {
        // Only a texture of the open device gets here. A late one must not lower alive, which was
        // zeroed with its renderer and may already count textures of the new one.
        SDL_DestroyTexture(handle_);
        if (counted_) --d.alive[PoolIndex(pool_)];
    }
    handle_ = nullptr;
    width_ = height_ = 0;
    counted_ = false;
}

std::optional<Texture> TextureAccess::Make(const ArgbImage& image, TexturePool pool, bool counted,
                                           std::string* error) {
    DeviceState& d = Dev();
    if (d.renderer == nullptr) {
        SetError(error, "the sprite device is not open");
        return std::nullopt;
    }
    // The pixel count must match exactly, because SDL_UpdateTexture reads height rows of width
    // pixels from the bare pointer.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height) {
        SetError(error, "empty picture");
        return std::nullopt;
    }
    const size_t p = PoolIndex(pool);
    // With a budget of 2 and 2 alive, the third texture is refused. The failure hook is asked only
    // when the budget would allow the texture, and uncounted textures skip both.
    if (counted && ((d.budget[p] > 0 && d.alive[p] >= d.budget[p]) || (d.fail && d.fail(pool)))) {
        SetError(error, "out of texture memory");
        return std::nullopt;
    }
    SDL_Texture* handle = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (handle == nullptr) {
        SetError(error, std::string("texture cannot be made: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    if (counted) {
        // Opaque black is the colour key of counted pictures and becomes fully clear. Only the
        // exact value matches: 0xFF000001 stays visible. The work is done on a copy because the
        // image belongs to the caller.
        std::vector<uint32_t> keyed(image.pixels);
        for (uint32_t& px : keyed) {
            if (px == 0xFF000000u) px = 0;
        }
        SDL_UpdateTexture(handle, nullptr, keyed.data(), image.width * 4);
        // Counted only once the SDL texture exists, so a failed creation leaves the count alone.
        ++d.alive[p];
    } else {
        SDL_UpdateTexture(handle, nullptr, image.pixels.data(), image.width * 4);
    }
    Texture t;
    t.handle_ = handle;
    // The stamp that Handle and Release later compare with the current opening.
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
    if (d.renderer == nullptr) return;
    // The tint's alpha is ignored; the target is cleared opaque.
    SDL_SetRenderDrawColor(d.renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(d.renderer);
}

void DrawSprite(const Texture& texture, float x, float y, Tint tint, std::optional<Rect> src,
                float scale) {
    DeviceState& d = Dev();
    SDL_Texture* handle = TextureAccess::Handle(texture);
    if (d.renderer == nullptr || handle == nullptr || tint.a == 0) return;
    // Without a source rectangle the whole texture is drawn; a given one is cut to the texture so
    // that SDL never gets an area outside it.
    const Rect s = Intersect(src.value_or(Rect{0, 0, texture.width(), texture.height()}),
                             Rect{0, 0, texture.width(), texture.height()});
    if (s.empty()) return;
    // What a source rectangle cut off on the left or above moves the picture along.
    const Rect want = src.value_or(s);
    // For example, a source starting at x = -4 is cut to start at 0; at scale 2 the picture moves
    // right by 4 * 2 = 8 pixels, so the visible part stays where it would have been.
    const float dx = x + static_cast<float>(s.x - want.x) * scale;
    const float dy = y + static_cast<float>(s.y - want.y) * scale;
    const SDL_Rect from{s.x, s.y, s.w, s.h};
    // Position and size are rounded separately to whole pixels; in the default rounding mode
    // halves go to the even number, 2.5 to 2.
    const SDL_Rect to{static_cast<int>(std::lrint(dx)), static_cast<int>(std::lrint(dy)),
                      static_cast<int>(std::lrint(s.w * scale)),
                      static_cast<int>(std::lrint(s.h * scale))};
    Copy(handle, from, to, tint);
}

void CopySurfaceToTarget(const Surface& image, const Rect& src, int32_t x, int32_t y) {
    DeviceState& d = Dev();
    if (d.renderer == nullptr) return;
    Rect s = Intersect(src, image.bounds());
    // As in DrawSprite, a source cut on the left or above moves the destination: src.x = -3 cut to
    // 0 moves x by 3.
    x += s.x - src.x;
    y += s.y - src.y;
    s.w = std::min(s.w, d.width);
    s.h = std::min(s.h, d.height);
    if (s.empty()) return;
    if (d.target_surface != nullptr) {
        // The software renderer's target is written at once, as the copy texture would have
        // left it: the image's pixels, opaque.
        const Rect to = Intersect(Rect{x, y, s.w, s.h}, Rect{0, 0, d.width, d.height});
        if (to.empty()) return;
        // SDL may still hold queued drawing; without the flush it would run later and cover the
        // pixels written here.
        SDL_RenderFlush(d.renderer);
        for (int32_t row = 0; row < to.h; ++row) {
            // to.x - x and to.y - y are what the target's edge cut off: with x = -5, to.x is 0 and
            // reading starts 5 pixels further into the image row.
            CopyRow(TargetRow(d, to.y + row) + to.x,
                    image.row(s.y + to.y - y + row) + s.x + to.x - x, to.w, 0xFFFFFFu, 0xFF000000u);
        }
        return;
    }
    const SDL_Rect area{0, 0, s.w, s.h};
    // The piece goes into the top left corner of the copy texture. The pitch is that of the whole
    // image, since the rows of a cut piece do not lie next to each other.
    SDL_UpdateTexture(d.copy_texture, &area, image.row(s.y) + s.x, image.width() * 4);
    const SDL_Rect to{x, y, s.w, s.h};
    SDL_RenderCopy(d.renderer, d.copy_texture, &area, &to);
}

void DrawSpriteText(std::string_view text, int32_t x, int32_t y, Tint colour, TextStyle style,
                    std::optional<Rect> clip) {
    if (Dev().renderer == nullptr || colour.a == 0) return;
    const Texture* texture = TextTexture(text, style);
    if (texture == nullptr) return;
    Rect shown{x, y, texture->width(), texture->height()};
    if (clip) shown = Intersect(shown, *clip);
    if (shown.empty()) return;
    // A clip trims the text instead of squeezing it: with x = 10 and a clip starting at 14,
    // drawing begins 4 pixels into the texture, at the same scale.
    const SDL_Rect from{shown.x - x, shown.y - y, shown.w, shown.h};
    const SDL_Rect to{shown.x, shown.y, shown.w, shown.h};
    Copy(TextureAccess::Handle(*texture), from, to, colour);
}

Rect TargetBounds() {
    const DeviceState& d = Dev();
    // Empty while no device is open.
    return d.renderer != nullptr ? Rect{0, 0, d.width, d.height} : Rect{};
}

bool ReadBackTarget(Surface& out) {
    DeviceState& d = Dev();
    if (d.renderer == nullptr) return false;
    // A surface that already has the target's size is reused. Otherwise it is replaced, even if
    // the read-back then fails.
    if (out.width() != d.width || out.height() != d.height) out = Surface(d.width, d.height);
    if (d.target_surface != nullptr) {
        // The software renderer's target is in reach: one pass copies it without its alpha.
        SDL_RenderFlush(d.renderer);
        for (int32_t y = 0; y < d.height; ++y) {
            CopyRow(out.row(y), TargetRow(d, y), d.width, 0xFFFFFFu, 0);
        }
        return true;
    }
    // Reads the current render target, which OpenGpuRenderer set to the target texture. The pitch
    // passed means that the rows of `out` lie packed, width * 4 bytes apart.
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(),
                             d.width * 4) != 0) {
        return false;
    }
    // Clears the top byte in place, so a GPU read-back has the same 0x00RRGGBB pixels as the
    // software path.
    for (int32_t y = 0; y < d.height; ++y) CopyRow(out.row(y), out.row(y), d.width, 0xFFFFFFu, 0);
    return true;
}

}  // namespace kz
