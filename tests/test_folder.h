// A fresh folder for one test under the system's temporary folder, removed with it; a game
// folder is also the program and working folder while it lives.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files/paths.h"

namespace kz {

class TestFolder {
public:
    explicit TestFolder(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
        ClearPathCache();
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        ClearPathCache();
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestGameFolder : public TestFolder {
public:
    explicit TestGameFolder(const std::string& prefix) : TestFolder(prefix) {
        SetProgramFolder(path());
        SetWorkingFolder(path());
    }
    ~TestGameFolder() {
        SetProgramFolder({});
        SetWorkingFolder({});
    }
};

}  // namespace kz
