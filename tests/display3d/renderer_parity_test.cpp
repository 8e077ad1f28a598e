// The Kelm frame drawn by SDL's software renderer and by its OpenGL renderer, the default of
// a player with a GPU, compared pixel by pixel over the whole view. Runs where an OpenGL
// renderer can be made (the run under Xvfb); skipped elsewhere. Every difference is
// reported: how many pixels, by how much, and where.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "display/frame_composer.h"
#include "kelm_frame_fixture.h"
#include "platform/draw2d/picture.h"
#include "platform/ui/msgbox.h"

namespace kz {
namespace {

using namespace scene;

// The most a channel may differ: what the renderers' rounding of one blend may give.
constexpr int kMostChannelDifference = 5;

struct ParityScene {
    const char* name;
    std::function<void()> pose;  // changes to the golden scene
    int frames;                  // frames drawn before the view is read
};

void PrintTo(const ParityScene& s, std::ostream* os) {
    *os << s.name;
}

// The view as `driver` draws the scene; nothing when that renderer cannot be made here.
std::optional<Surface> Drawn(const char* driver, const ParityScene& scene) {
    SetSpriteDriver(driver);
    std::optional<Surface> view;
    if (OpenSpriteDevice(kViewWidth, kViewHeight) && SpriteDriverInUse() == driver) {
        KelmFrameTest::PoseKelmScene();
        scene.pose();
        for (int f = 0; f < scene.frames; ++f) DrawKelmFrame();
        view.emplace();
        if (!ReadBackTarget(*view)) view.reset();
    }
    KelmFrameTest::ForgetKelmScene();
    SetSpriteDriver("");
    return view;
}

// What differs between two views of the same size.
struct Differences {
    int64_t pixels = 0;
    int most = 0;                        // the largest difference of one channel
    std::array<int64_t, 256> by_most{};  // pixels by their largest channel difference
    Rect box;                            // where they lie
};

Differences Compare(const Surface& a, const Surface& b) {
    Differences d;
    int32_t x0 = a.width(), y0 = a.height(), x1 = -1, y1 = -1;
    for (int32_t y = 0; y < a.height(); ++y) {
        for (int32_t x = 0; x < a.width(); ++x) {
            const Color p = a.Pixel(x, y), q = b.Pixel(x, y);
            if (p == q) continue;
            const int most =
                std::max({std::abs(RedOf(p) - RedOf(q)), std::abs(GreenOf(p) - GreenOf(q)),
                          std::abs(BlueOf(p) - BlueOf(q))});
            ++d.pixels;
            ++d.by_most[static_cast<size_t>(most)];
            d.most = std::max(d.most, most);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    if (d.pixels > 0) d.box = Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return d;
}

std::string Describe(const Differences& d) {
    if (d.pixels == 0) return "identical";
    std::string text =
        std::to_string(d.pixels) + " pixels differ, by at most " + std::to_string(d.most) + " (";
    for (int m = 1; m <= d.most; ++m) {
        if (d.by_most[static_cast<size_t>(m)] == 0) continue;
        text +=
            std::to_string(d.by_most[static_cast<size_t>(m)]) + " by " + std::to_string(m) + " ";
    }
    text += "), within x " + std::to_string(d.box.x) + ".." + std::to_string(d.box.right() - 1) +
            ", y " + std::to_string(d.box.y) + ".." + std::to_string(d.box.bottom() - 1);
    return text;
}

// Thrown where the program would have ended: a picture of the scene could not be made.
struct Ended {};

class RendererParityTest : public ::testing::TestWithParam<ParityScene> {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitUi());
        SetMessageBoxHook([](const MsgBoxRequest& r) {
            ADD_FAILURE() << r.text;
            return kMsgOk;
        });
        SetProcessEnd([](ExitStatus) { throw Ended{}; });
    }
    void TearDown() override {
        SetProcessEnd({});
        SetMessageBoxHook({});
    }
};

TEST_P(RendererParityTest, OpenGlDrawsWhatTheSoftwareRendererDraws) {
    const std::optional<Surface> gl = Drawn("opengl", GetParam());
    if (!gl) GTEST_SKIP() << "no OpenGL renderer here";
    const std::optional<Surface> software = Drawn("software", GetParam());
    ASSERT_TRUE(software);
    const Differences d = Compare(*software, *gl);
    std::printf("%s: %s\n", GetParam().name, Describe(d).c_str());
    RecordProperty("differences", Describe(d));
    EXPECT_LE(d.most, kMostChannelDifference) << Describe(d);
    if (const char* folder = std::getenv("KZ_PARITY_BMP")) {
        SaveBmp(*software, std::string(folder) + "/" + GetParam().name + "_software.bmp");
        SaveBmp(*gl, std::string(folder) + "/" + GetParam().name + "_opengl.bmp");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, RendererParityTest,
    ::testing::Values(
        ParityScene{"layers", [] {}, 1},
        ParityScene{"tints_and_translucency",
                    [] {
                        Mons[1].R = 128;
                        Mons[1].B = 0;
                        MonKinds[1].A = 128;
                        Corpses.Set(2, 3, 1);
                        MouseTileX = 9;
                        MouseTileY = 2;  // the NPC at alpha 200
                        Hero.PlayerTint = TintRec{50, 255, 50, 255};
                        SetIconColour = SetIconColourRec{0, 255, 0};  // the aura, twice its size
                    },
                    2},
        ParityScene{"digits_glow_and_bars",
                    [] {
                        for (int32_t d = 0; d <= 10; ++d) {
                            Put(DigitPics, 0, d, Solid(6, 8, Rgb(10 * d + 5, 200, 100)));
                        }
                        AddFloatText("123", 12, 8, 255, 128, 0);
                        FloatTexts[1].Rise = 109;  // fading
                        Put(MonFrames, 83, 1, Solid(20, 20, kMonster));
                        Spirit.Level = 1, Spirit.X = 2, Spirit.Y = 10, Spirit.Frame = 1;
                        Spirit.State = "魔法";
                        Spirit.StateFrame = 3;  // its glow at alpha 60
                        FullHP = 1;
                    },
                    1},
        ParityScene{"busy_view_with_texts",
                    [] {
                        BuildBusyScene(40);
                        for (MonRec& m : Mons) m.R = m.G = m.B = m.A = 255;
                        for (int32_t k = 1; k <= 2; ++k) MonKinds[k].A = 255;
                        for (int32_t d = 0; d <= 10; ++d) {
                            Put(DigitPics, 0, d, Solid(8, 12, Rgb(250, 220, 60), true));
                        }
                    },
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz
