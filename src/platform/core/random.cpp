/*
 * Draws numbers from g_engine, a 64-bit Mersenne Twister, unless g_source replaces it. Roll scales
 * what Rnd gives, so a replaced source steers both. While g_fixed is set, Randomize does nothing,
 * which keeps a seeded sequence unbroken.
 */
#include "platform/core/random.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>

#include "platform/core/clock.h"

namespace kz {
namespace {

std::mt19937_64 g_engine{0x6b7a76656c64656eull};  // the game's generator
std::function<double()> g_source;                 // a replaced generator, for tests
bool g_fixed = false;                             // a fixed seed: the clock is never mixed in

}  // namespace

double Rnd() {
    if (g_source) return g_source();
    // 53 random bits make a double in [0, 1).
    return static_cast<double>(g_engine() >> 11) * (1.0 / 9007199254740992.0);
}

void Randomize() {
    if (g_fixed) return;
    // The two draws from g_engine carry the old state into the new seed.
    std::seed_seq seq{static_cast<uint64_t>(std::time(nullptr)), TickCount(), g_engine(),
                      g_engine()};
    g_engine.seed(seq);
}

int32_t Roll(int32_t a, int32_t b) {
    // Worked out in double, since b - a + 1 can overflow 32 bits. From 1 to 6 the span is 6, and a
    // draw of 0.5 gives 1 + 3 = 4.
    double span = static_cast<double>(b) - static_cast<double>(a) + 1.0;
    return static_cast<int32_t>(static_cast<double>(a) + std::floor(Rnd() * span));
}

void SetRandomSource(std::function<double()> source) {
    g_source = std::move(source);
}

void FixSeed(uint64_t seed) {
    g_engine.seed(seed);
    g_fixed = true;
}

void FreeSeed() {
    g_fixed = false;
}

bool FixSeedFromEnvironment() {
    const char* text = std::getenv("KZ_RANDOM_SEED");
    if (text == nullptr || *text == 0) return false;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // The number must reach the end of the text: "12x" is refused and the generator stays as it
    // was.
    if (end == text || *end != 0) return false;
    FixSeed(seed);
    return true;
}

FixedRandom::FixedRandom(std::vector<double> values) : values_(std::move(values)) {
    SetRandomSource([this] {
        // Without values there is nothing to repeat, and the modulo below would divide by zero.
        if (values_.empty()) return 0.0;
        return values_[drawn_++ % values_.size()];
    });
}

FixedRandom::~FixedRandom() {
    SetRandomSource({});
}

void FixedRandom::Reset(std::vector<double> values) {
    values_ = std::move(values);
    drawn_ = 0;
}

}  // namespace kz
