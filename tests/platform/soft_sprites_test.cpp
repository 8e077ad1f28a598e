// The software target's sprites against SDL's own software renderer: the same pictures drawn
// the same way, one over another, on both, must leave the same pixels, for every kind of
// picture (keyed, with an alpha of its own), tint (none, colour, alpha, both), scale and
// place (inside the target, across its edges, partly or wholly outside).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sprite/device.h"
#include "platform/sprite/file_image.h"

namespace kz {
namespace {

constexpr int32_t kW = 64, kH = 48;

// SDL's software renderer on a surface of the target's size, drawing as the sprite layer
// once drew through it.
class SdlReference {
public:
    SdlReference() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    ~SdlReference() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ != nullptr; }

    void Clear(const Tint& c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
    }
    // The picture keyed as the device keys it, `src` of it drawn to `dst`.
    void Draw(const ArgbImage& image, const Rect& src, const Rect& dst, const Tint& tint) {
        std::vector<uint32_t> keyed = image.pixels;
        for (uint32_t& px : keyed) {
            if (px == 0xFF000000u) px = 0;
        }
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(t, nullptr, keyed.data(), image.width * 4);
        SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t, tint.a);
        const SDL_Rect from{src.x, src.y, src.w, src.h}, to{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopy(renderer_, t, &from, &to);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(t);
    }
    Color At(int32_t x, int32_t y) const {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
        return row[x] & 0xFFFFFFu;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A picture of one of the kinds the game draws.
enum class Kind { Keyed, OwnAlpha, Text };

ArgbImage RandomPicture(std::mt19937& rng, Kind kind) {
    ArgbImage image;
    image.width = 1 + static_cast<int32_t>(rng() % 24);
    image.height = 1 + static_cast<int32_t>(rng() % 24);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const int32_t clear_column = static_cast<int32_t>(rng() % image.width);
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            uint32_t px = rng();
            switch (kind) {
                case Kind::Keyed:  // opaque, some of it black
                    px = rng() % 3 == 0 ? 0xFF000000u : px | 0xFF000000u;
                    break;
                case Kind::OwnAlpha:  // clear, opaque and between
                    if (rng() % 3 == 0) px &= 0xFFFFFFu;
                    if (rng() % 3 == 0) px |= 0xFF000000u;
                    break;
                case Kind::Text:  // white with its coverage as alpha
                    px = rng() % 2 == 0 ? 0 : (px & 0xFF000000u) | 0xFFFFFFu;
                    break;
            }
            // A clear column and a clear first row, as pictures have round their shapes.
            if (x == clear_column || y == 0) px &= kind == Kind::Keyed ? 0xFF000000u : 0;
            image.pixels[static_cast<size_t>(y) * image.width + x] = px;
        }
    }
    return image;
}

Tint RandomTint(std::mt19937& rng, int which) {
    const auto v = [&] { return static_cast<uint8_t>(rng()); };
    switch (which % 4) {
        case 0:
            return kTintWhite;
        case 1:
            return Tint{v(), v(), v(), 255};
        case 2:
            return Tint{255, 255, 255, static_cast<uint8_t>(1 + rng() % 254)};
        default:
            return Tint{v(), v(), v(), static_cast<uint8_t>(1 + rng() % 255)};
    }
}

TEST(SoftSpritesTest, DrawExactlyAsSdlsSoftwareRenderer) {
    SdlReference sdl;
    ASSERT_TRUE(sdl.ok()) << SDL_GetError();
    SetSpriteDriver("software");
    ASSERT_TRUE(OpenSpriteDevice(kW, kH));
    ASSERT_EQ(SpriteDriverInUse(), "software");
    std::mt19937 rng(20240105);
    Surface view;
    int32_t scaled = 0, crossing = 0;
    for (int32_t round = 0; round < 3000; ++round) {
        if (round % 50 == 0) {
            const Tint back{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                            static_cast<uint8_t>(rng()), 255};
            ClearTarget(back);
            sdl.Clear(back);
        }
        const auto kind = static_cast<Kind>(rng() % 3);
        const ArgbImage image = RandomPicture(rng, kind);
        auto texture = MakeTexture(image, TexturePool::Default);
        ASSERT_TRUE(texture);
        // A part of the picture, or all of it.
        Rect src{0, 0, image.width, image.height};
        if (rng() % 2 == 0) {
            src.x = static_cast<int32_t>(rng() % image.width);
            src.y = static_cast<int32_t>(rng() % image.height);
            src.w = 1 + static_cast<int32_t>(rng() % (image.width - src.x));
            src.h = 1 + static_cast<int32_t>(rng() % (image.height - src.y));
        }
        // Mostly as the game draws (whole size, the set aura at twice), now and then at
        // sizes that are no whole multiple.
        constexpr float kScales[] = {1, 1, 1, 1, 2, 2, 1.5f, 0.75f};
        const float scale = kScales[rng() % 8];
        const int32_t x = static_cast<int32_t>(rng() % (kW + 40)) - 30;
        const int32_t y = static_cast<int32_t>(rng() % (kH + 40)) - 30;
        const Rect dst{x, y, static_cast<int32_t>(std::lrint(src.w * scale)),
                       static_cast<int32_t>(std::lrint(src.h * scale))};
        const Tint tint = RandomTint(rng, round);
        scaled += scale != 1;
        crossing += Intersect(dst, Rect{0, 0, kW, kH}) != dst;
        DrawSprite(*texture, static_cast<float>(x), static_cast<float>(y), tint, src, scale);
        sdl.Draw(image, src, dst, tint);
        ASSERT_TRUE(ReadBackTarget(view));
        for (int32_t py = 0; py < kH; ++py) {
            for (int32_t px = 0; px < kW; ++px) {
                ASSERT_EQ(view.Pixel(px, py), sdl.At(px, py))
                    << "draw " << round << " at (" << px << ", " << py << "), picture kind "
                    << static_cast<int>(kind) << ", scale " << scale << ", tint " << int{tint.r}
                    << "," << int{tint.g} << "," << int{tint.b} << "," << int{tint.a};
            }
        }
    }
    EXPECT_GT(scaled, 1000);
    EXPECT_GT(crossing, 500);
    CloseSpriteDevice();
    SetSpriteDriver("");
}

}  // namespace
}  // namespace kz
