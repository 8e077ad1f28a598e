// A main window over a small game folder in a temporary directory, with every message box
// answered and logged and the end of the program turned into an exception.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/game_entry.h"
#include "mainwindow/main_window.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/mainwindow.h"
#include "mkdata/writers/save_template.h"
#include "platform/core/clock.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "test_folder.h"
#include "world/hero_list.h"
#include "world/hooks.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz::test {

// Thrown where the program would end.
struct ProgramEnded {};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFolderTree(root_));
        WriteSaveTemplate(root_);
        ASSERT_TRUE(WriteMainWindowFiles(root_));
        ResetWorldState();
        ResetEvents();
        hooks() = Hooks{};
        InstallWindowHooks();
        hooks().CloseDisplay = [this](ExitStatus status) {
            ended = status;
            throw ProgramEnded{};
        };
        SetMessageBoxHook([this](const MsgBoxRequest& r) {
            boxes.push_back(r.text);
            return answers.empty() ? kMsgOk : Next();
        });
        Program = GameProgram{caption_, "", {}};
        form_ = &BuildMainWindow();
        form_->LoadForm();  // the start-up without a display: the window and the hero list
    }
    void TearDown() override {
        SetMessageBoxHook({});
        ResetMainWindow();
        DestroyAllForms();
        hooks() = Hooks{};
        SaveEntries.clear();
        HeroSaveFile.clear();
        ResetWorldState();
    }

    Control& Get(const char* name, int32_t index = kNoIndex) { return form_->Get(name, index); }
    void Click(const char* name, int32_t index = kNoIndex) {
        Control& c = Get(name, index);
        ASSERT_TRUE(static_cast<bool>(c.Click)) << name;
        c.Click();
    }
    std::filesystem::path SaveOf(const std::string& name) {
        return root_ / "Save" / (name + ".kzs");
    }
    void Key(int32_t code) { PressKey(*form_, code); }

    std::string caption_ = "KZVelden SORVO模式";  // the window's title
    TestGameFolder folder_{"kz-mainwindow"};
    const std::filesystem::path root_ = folder_.path();
    Form* form_ = nullptr;
    std::vector<std::string> boxes;   // every message box's text, in order
    std::vector<int32_t> answers;     // the answers to give, in order (then OK)
    std::optional<ExitStatus> ended;  // the status the program would have ended with

private:
    int32_t Next() {
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

}  // namespace kz::test
