// The main window during a game, for the side panel's tests: the sample item table and
// icons, a hero of level 10 on a free sub-map, and every sound and item use logged.
#pragma once

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "mkdata/writers/items.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/messages.h"

namespace kz::test {

class SidePanelTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(WriteItems(root_));
        ClearItemIcons();
        hooks().PlayWav = [this](const std::string& stem) { sounds.push_back(stem); };
        hooks().UseItem = [this](int32_t slot) { used.push_back(slot); };
        form_->Show();
        GameLevel = 1;
        GameMusic = 1;
        SubMap = 1;
        MapWidth[1] = 100;
        MapHeight[1] = 100;
        ViewLeft = 42;
        ViewTop = 42;
        Hero.HP = Hero.HpMax = 50;
        Hero.Level = 10;
        for (int i = 1; i <= kSkillTextCount; ++i) Hero.M[i] = "??0";
    }
    void TearDown() override {
        ClearItemIcons();
        MainWindowTest::TearDown();
    }

public:
    static ItemRec Item(const std::string& name) {
        std::optional<ItemRec> item = ReadItemRow(name);
        EXPECT_TRUE(item.has_value()) << name;
        return item.value_or(ItemRec{});
    }
    // Puts an item on: into its slot with its attributes added to the hero.
    static void Wear(int32_t slot, const std::string& name) {
        Hero.ItemSlots[slot] = Item(name);
        PutOnItem(Hero.ItemSlots[slot]);
    }

protected:
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (int i = 1; i <= 20; ++i) {
            if (MessageLines[i].Life > 0) texts.push_back(MessageLines[i].Text);
        }
        return texts;
    }
    bool Shown(const char* name) { return Get(name).Visible; }

    ManualClock clock;
    std::vector<std::string> sounds;  // stems played on the single voice
    std::vector<int32_t> used;        // slots handed to UseItem
};

}  // namespace kz::test
