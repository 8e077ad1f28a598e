// A temporary game folder for the picture, map and sound tests: program and working folder
// both point at it, message boxes are logged and answered, and the caches start empty.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/loaders.h"
#include "platform/files/paths.h"
#include "platform/ui/msgbox.h"
#include "world/state.h"

namespace kz {

class DisplayDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("kz_ddata_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        SetProgramFolder(root_);
        SetWorkingFolder(root_);
        ClearPathCache();
        ResetWorldState();
        EmptyAllCaches();
        ResetPictureFaults();
        boxes_.clear();
        SetMessageBoxHook([this](const MsgBoxRequest& r) {
            boxes_.push_back(r.text);
            return kMsgOk;
        });
    }
    void TearDown() override {
        SetMessageBoxHook({});
        EmptyAllCaches();
        ResetPictureFaults();
        SetProgramFolder({});
        SetWorkingFolder({});
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    std::vector<std::string> boxes_;  // every message box's text, in order
};

}  // namespace kz
