/*
 * Gives fuzz targets a private folder in which their input can stand as game files. The first use
 * of GameFolder creates it, points the program's paths at it and answers dialogs without a user.
 * PutFile then writes below it and clears cached paths. Failures go to Broken, whose abort makes
 * the run count as a crash.
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/files/paths.h"
#include "platform/ui/msgbox.h"

namespace kz::fuzz {
namespace {

// The folder of this process, removed when it ends.
struct Folder {
    std::filesystem::path path;
    Folder() {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        // mkdtemp fills in the six X's within this string, so path is taken from it after the
        // call.
        std::string pattern = (base / "kz-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) Broken("no temporary folder under " + base.string());
        path = pattern;
        SetProgramFolder(path);
        SetWorkingFolder(path);
        SetMessageBoxHook([](const MsgBoxRequest&) { return kMsgOk; });
        SetInputBoxHook([](const InputBoxRequest&) { return std::optional<std::string>(); });
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::filesystem::path& GameFolder() {
    static Folder folder;
    return folder.path;
}

void PutFile(const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = GameFolder() / relative;
    std::error_code ec;
    // The error is not looked at here: without the folder the stream fails to open, and the flush
    // check reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) Broken("cannot write " + file.string());
    ClearPathCache();
}

std::optional<PackInput> PutPackInput(const uint8_t* data, size_t size) {
    if (size < 4) return std::nullopt;
    const int32_t n = data[0] | (data[1] << 8);
    const size_t index_size = data[2] | (data[3] << 8);
    const std::string_view rest = Text(data + 4, size - 4);
    const std::string_view index = rest.substr(0, index_size);
    // Cut at the length index really has, as substr clamps an index_size past the end. Bytes 2 0 3
    // 0 and ten more give n 2, a 3-byte index and 7 bytes of data.
    const std::string_view pack_data = rest.substr(index.size());
    PutFile("date/fuzz.Mxx", index);
    PutFile("date/fuzz.dat", pack_data);
    return PackInput{n, pack_data};
}

void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

}  // namespace kz::fuzz
