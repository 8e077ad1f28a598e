/*
 * Generates tones and noise as 16-bit mono samples, wraps them in a WAV header and writes them to
 * disk. Both generators take their length from SampleCount and their fades from Envelope, and both
 * file helpers end in WriteWav, which makes the folder first. Nothing depends on time or chance,
 * so equal arguments give equal files.
 */
#include "mkdata/writers/wav.h"

#include <cmath>
#include <numbers>

#include "mkdata/writers/bytes.h"
#include "mkdata/writers/folder.h"
#include "platform/files/binary.h"

namespace kz {
namespace {

// Fades the first and last 5 ms in and out.
double Envelope(size_t i, size_t n, int rate) {
    // At 22050 samples a second the ramp is 110 samples. `i` must be below `n`, since the
    // subtraction below is unsigned.
    auto ramp = static_cast<size_t>(rate / 200);
    if (ramp == 0) return 1.0;
    if (i < ramp) return static_cast<double>(i) / static_cast<double>(ramp);
    if (n - i < ramp) return static_cast<double>(n - i) / static_cast<double>(ramp);
    return 1.0;
}

size_t SampleCount(int ms, int rate) {
    // Widened before multiplying: a minute at 44100 would overflow a 32-bit int. Fractions are
    // dropped.
    return ms <= 0 ? 0 : static_cast<size_t>(static_cast<int64_t>(rate) * ms / 1000);
}

}  // namespace

std::string EncodeWav(const std::vector<int16_t>& samples, int sample_rate) {
    auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes of the 44-byte header, hence 36.
    AppendLe32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    AppendLe32(out, 16);
    AppendLe16(out, 1);  // PCM
    AppendLe16(out, 1);  // mono
    AppendLe32(out, static_cast<uint32_t>(sample_rate));
    // Bytes per second, at two bytes per sample.
    AppendLe32(out, static_cast<uint32_t>(sample_rate) * 2);
    AppendLe16(out, 2);
    AppendLe16(out, 16);
    out += "data";
    AppendLe32(out, data_bytes);
    for (int16_t s : samples) AppendLe16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<int16_t> ToneSamples(double hz, int ms, int sample_rate, double volume) {
    size_t n = SampleCount(ms, sample_rate);
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / sample_rate;
        double v = std::sin(2.0 * std::numbers::pi * hz * t) * volume * Envelope(i, n, sample_rate);
        // A volume above 1 could exceed the 16-bit range.
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

std::vector<int16_t> NoiseSamples(int ms, uint32_t seed, int sample_rate, double volume) {
    size_t n = SampleCount(ms, sample_rate);
    std::vector<int16_t> out(n);
    // Xorshift never leaves a state of 0, so seed 0 becomes 1.
    uint32_t state = seed ? seed : 1;
    for (size_t i = 0; i < n; ++i) {
        // xorshift: a fixed pattern, so the sample folder is the same on every run.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the state to the range from -1 to 1 before volume and fade.
        double v = (static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0) * volume *
                   Envelope(i, n, sample_rate);
        out[i] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples,
              int sample_rate) {
    if (path.has_parent_path() && !MakeFolders(path.parent_path())) return false;
    return WriteFileAtomic(path, EncodeWav(samples, sample_rate));
}

bool WriteToneWav(const std::filesystem::path& path, double hz, int ms) {
    return WriteWav(path, ToneSamples(hz, ms));
}

bool WriteNoiseWav(const std::filesystem::path& path, int ms, uint32_t seed) {
    return WriteWav(path, NoiseSamples(ms, seed));
}

}  // namespace kz
