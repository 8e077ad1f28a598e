// A temporary game folder for the item, drop and save tests: the sample item table, one
// hero's save file, a free 100 by 100 sub-map and a clean world state.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "mkdata/writers/items.h"
#include "mkdata/writers/save_template.h"
#include "platform/files/paths.h"
#include "test_folder.h"
#include "world/effect_slots.h"
#include "world/hooks.h"
#include "world/item_creation.h"
#include "world/item_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {

class ItemsTest : public ::testing::Test {
protected:
    static constexpr const char* kHeroName = "张三";

    void SetUp() override {
        ResetWorldState();
        ResetEffectSlots();
        ClearItemIcons();
        SetSaveStepHook({});
        HeroSaveFile.clear();
        hooks() = Hooks{};
        WriteItemTable(dir_ / "date" / "Mon" / "74.dat", SampleItems());
        SubMap = 1;
        MapWidth[1] = 100;
        MapHeight[1] = 100;
        ViewLeft = 42;  // the hero on (50, 50)
        ViewTop = 42;
        GameLevel = 1;
        for (int i = 1; i <= kSkillTextCount; ++i) Hero.M[i] = "??0";
    }
    void TearDown() override {
        SetSaveStepHook({});
        hooks() = Hooks{};
        ResetWorldState();
    }

    // The hero `kHeroName` with his save file in the save folder.
    std::filesystem::path MakeSavedHero(int level = 1) {
        const std::filesystem::path file = dir_ / "Save" / (std::string(kHeroName) + ".kzs");
        WriteNewSaveFile(file, kHeroName, "战士", level);
        ClearPathCache();
        Hero.ID = kHeroName;
        Hero.ZhiYe = "战士";
        Hero.Level = level;
        return file;
    }

    // A fresh item of the sample table.
    static ItemRec Item(const std::string& name) {
        std::optional<ItemRec> item = ReadItemRow(name);
        EXPECT_TRUE(item.has_value()) << name;
        return item.value_or(ItemRec{});
    }

    TestGameFolder folder_{"kz-items"};
    const std::filesystem::path dir_ = folder_.path();
};

}  // namespace kz
