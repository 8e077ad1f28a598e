// The one source of chance: every random number of the game comes from Rnd().
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace kz {

// Uniform in [0, 1).
double Rnd();

// Mixes the clock into the generator's state. Never restarts the sequence, so two
// reseeds within the same second still give different numbers.
void Randomize();

// A roll from a to b: a + Int(Rnd() * (b - a + 1)).
int32_t Roll(int32_t a, int32_t b);

// Starts the generator from a fixed seed and keeps Randomize from mixing the clock in, so
// that a whole run draws the same numbers every time (end-to-end test runs).
void FixSeed(uint64_t seed);
// Lets Randomize mix the clock in again (tests).
void FreeSeed();

// FixSeed with the number in the environment variable KZ_RANDOM_SEED, which only tests
// set; true when it was set to a number.
bool FixSeedFromEnvironment();

// Replaces the generator (an empty function restores it).
void SetRandomSource(std::function<double()> source);

// A fixed sequence for tests; it repeats from the start when used up. Installs itself and
// restores the generator when gone.
class FixedRandom {
public:
    explicit FixedRandom(std::vector<double> values);
    ~FixedRandom();
    FixedRandom(const FixedRandom&) = delete;
    FixedRandom& operator=(const FixedRandom&) = delete;

    void Reset(std::vector<double> values);
    size_t drawn() const { return drawn_; }

private:
    std::vector<double> values_;
    size_t drawn_ = 0;
};

}  // namespace kz
