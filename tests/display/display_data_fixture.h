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
#include "test_folder.h"
#include "world/state.h"

namespace kz {

class DisplayDataTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    }

    TestGameFolder folder_{"kz-ddata"};
    const std::filesystem::path root_ = folder_.path();
    std::vector<std::string> boxes_;  // every message box's text, in order
};

}  // namespace kz
