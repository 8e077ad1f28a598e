// The main window during a game with a saved hero "张三" who has room to carry, for the
// service panels, the menus and the death box: the side panel's fixture, and the sounds
// of the channel ring logged too.
#pragma once

#include <string>
#include <vector>

#include "side_panel_fixture.h"

namespace kz::test {

class ServiceTest : public SidePanelTest {
protected:
    static constexpr const char* kHeroName = "张三";

    void SetUp() override {
        SidePanelTest::SetUp();
        hooks().PlayWavMci = [this](const std::string& stem) { sounds.push_back(stem); };
        Hero.ID = kHeroName;
        Hero.ZhiYe = "战士";
        Hero.Level = 1;
        Hero.Heavy = 100;
    }

    // The hero's save file, written fresh.
    std::filesystem::path MakeSaveFile() {
        const std::filesystem::path file = SaveOf(kHeroName);
        WriteNewSaveFile(file, kHeroName, "战士", 1);
        ClearPathCache();
        HeroSaveFile = file;
        return file;
    }

    // A fresh item of the sample table in a slot.
    static ItemRec& Put(int32_t slot, const std::string& name) {
        Hero.ItemSlots[slot] = Item(name);
        return Hero.ItemSlots[slot];
    }
    // Holds a slot as a left click on it does.
    void Hold(int32_t slot) {
        SelItemNo = slot;
        Get("ShItem").Visible = true;
    }

    static std::string LastMessage() {
        const std::vector<std::string> texts = Messages();
        return texts.empty() ? std::string() : texts.back();
    }
};

}  // namespace kz::test
