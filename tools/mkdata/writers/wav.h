// Short PCM wave files made by code: tones and noise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kz {

// A mono 16-bit PCM wave file image of the samples.
std::string EncodeWav(const std::vector<int16_t>& samples, int sample_rate = 22050);

// A sine tone of `hz` for `ms` milliseconds, faded in and out (no clicks).
std::vector<int16_t> ToneSamples(double hz, int ms, int sample_rate = 22050, double volume = 0.5);
// A fixed noise pattern (the same bytes for the same seed) for `ms` milliseconds.
std::vector<int16_t> NoiseSamples(int ms, uint32_t seed = 1, int sample_rate = 22050,
                                  double volume = 0.3);

// Written to a file (parent folders made); false on failure.
bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples,
              int sample_rate = 22050);
bool WriteToneWav(const std::filesystem::path& path, double hz, int ms);
bool WriteNoiseWav(const std::filesystem::path& path, int ms, uint32_t seed = 1);

}  // namespace kz
