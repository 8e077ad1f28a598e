// A small world for script tests: the main window's script controls, a clean world and
// run state, recorded sounds, and map files written into a temporary game folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "display/map_loader.h"
#include "mkdata/writers/gbk_text.h"
#include "mkdata/writers/items.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "script/script_controls.h"
#include "script/script_runner.h"
#include "script/script_state.h"
#include "test_folder.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz::test {

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldState();
        ResetScriptState();
        ResetEffectSlots();
        DestroyAllForms();
        hooks() = Hooks{};
        form_ = &CreateForm("Form1", "test", 1024, 768);
        CreateScriptControls(*form_);
        InstallScriptHooks();
        hooks().LoadMainMap = LoadMainMap;  // the 2D back end's, as the Sorvo program has it
        hooks().PlayWav = [this](const std::string& stem) { sounds_.push_back(stem); };
        WriteItemTable(root_ / "date" / "Mon" / "74.dat", SampleItems());
        ClearPathCache();
        GameLevel = 1;
    }

    void TearDown() override {
        hooks() = Hooks{};
        DestroyAllForms();
    }

public:
    Control& Get(const char* name, int32_t index = kNoIndex) { return form_->Get(name, index); }
    std::string Say() { return Get("LSay").Caption; }
    bool Shown(const char* name) { return Get(name).Visible; }

    // A sub-map of empty cells with an entry script, for the map files below.
    struct TestSubMap {
        std::string name;
        int32_t width = 20, height = 20;
        std::vector<std::string> script;
    };
    // Writes map\<m>.Mxx and map\<MM><SS>.map for the given sub-maps.
    void WriteMainMap(int32_t m, const std::vector<TestSubMap>& subs) {
        const auto dir = root_ / "map";
        ASSERT_TRUE(WriteGbkText(dir / (std::to_string(m) + ".Mxx"),
                                 ItemLine({std::to_string(subs.size())})));
        for (size_t s = 0; s < subs.size(); ++s) {
            const TestSubMap& sub = subs[s];
            std::string text = ItemLine(
                {QuoteItem(sub.name), std::to_string(sub.width), std::to_string(sub.height)});
            for (int32_t c = 0; c < sub.width * sub.height; ++c) text += ItemLine({"", "", "", ""});
            for (const std::string& line : sub.script) text += ItemLine({QuoteItem(line)});
            char file[16];
            std::snprintf(file, sizeof file, "%02d%02d.map", m, static_cast<int>(s + 1));
            ASSERT_TRUE(WriteGbkText(dir / file, text));
        }
    }

    Form* form_ = nullptr;
    std::vector<std::string> sounds_;
    TestGameFolder folder_{"kz-script"};
    const std::filesystem::path root_ = folder_.path();
};

// The dialogue text of these lines: each followed by CR LF.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

}  // namespace kz::test
