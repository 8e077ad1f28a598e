// The replayer of a fuzz target in builds without libFuzzer: every file named, and every
// file of every folder named, run once through the target. A crash fails the test.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::fprintf(stderr, "replay %s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path named = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(named, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& f : std::filesystem::directory_iterator(named, ec)) {
                if (f.is_regular_file(ec) && f.path().filename().string()[0] != '.')
                    files.push_back(f.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& f : files) Run(f), ++runs;
        } else if (std::filesystem::is_regular_file(named, ec)) {
            Run(named);
            ++runs;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", runs);
    return 0;
}
