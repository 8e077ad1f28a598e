// A temporary game folder for the launcher's tests, with stand-in programs that record how
// they were started.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_folder.h"

namespace kz {

class LauncherFolderTest : public ::testing::Test {
protected:
    void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A program that writes its argument count, its arguments and its folder to `record`.
    std::filesystem::path WriteStandIn(const std::filesystem::path& file,
                                       const std::filesystem::path& record) {
        WriteFile(file,
                  "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; pwd; } > '" +
                      record.string() + ".part'\nmv '" + record.string() + ".part' '" +
                      record.string() + "'\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    }

    // The lines of a record, waiting a while for its program to write it.
    static std::vector<std::string> ReadRecord(const std::filesystem::path& record) {
        for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::vector<std::string> lines;
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    TestFolder folder_{"kz-launcher"};
    const std::filesystem::path dir_ = folder_.path();
};

}  // namespace kz
