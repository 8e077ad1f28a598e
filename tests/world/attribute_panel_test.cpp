/*
 * Checks the attribute page through its visible output: the fixture builds a bare Form1 holding
 * the controls the page writes to, a test sets fields of the global Hero, and ShowStats turns them
 * into captions and border colours that are read back by control name. A second test needs no
 * captions and follows Hero's own fields through a backup and a restore.
 */
#include "world/attribute_panel.h"

#include <gtest/gtest.h>

#include "items_fixture.h"
#include "platform/ui/controls.h"
#include "world/state.h"

namespace kz {
namespace {

class AttributePanelTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        Form& form = CreateForm("Form1", "", 800, 600);
        for (const char* name : {"Llevel", "Lex", "Lspot", "Ldc", "Lmc", "Ldf", "Lmf", "Lhp", "Lmp",
                                 "Lnb", "Lacc", "Lmoney", "Lfz", "LspPoint"}) {
            form.Add(ControlType::Label, name, {0, 0, 10, 10});
        }
        // The fifteen labels share one name and differ only by index, so reading one back needs
        // Caption's second argument.
        for (int n = 1; n <= 15; ++n) form.Add(ControlType::Label, "Lsp", {0, 0, 1, 1}, "", n);
        form.Add(ControlType::Line, "Line11", {0, 0, 1, 1});
        form.Add(ControlType::Line, "Line12", {0, 0, 1, 1});
    }
    void TearDown() override {
        // Forms are found by name outside the fixture, so Form1 must go before the next test
        // creates its own.
        DestroyAllForms();
        ItemsTest::TearDown();
    }
    std::string Caption(const char* name, int32_t index = kNoIndex) {
        return FindForm("Form1")->Get(name, index).Caption;
    }
};

TEST_F(AttributePanelTest, ShowStatsFillsThePage) {
    Hero.Level = 3;
    Hero.Ex = 45;
    Hero.Dc = 2;
    Hero.DcMax = 7;
    Hero.Heavy = 35;
    Hero.Nb = 4;
    Hero.Acc = 5;
    Hero.Money = 88;
    Hero.ItemSlots[21] = Item("铁剑");     // weight 5
    Hero.ItemSlots[1] = Item("轻型盔甲");  // weight 8, counted wherever worn
    Hero.ItemSlots[61] = Item("屠龙刀");   // the bank does not weigh
    Hero.M[1] = "F12";
    Hero.M[2] = "F31";
    ShowStats();
    EXPECT_EQ(Caption("Llevel"), "3");
    EXPECT_EQ(Caption("Lex"), "50%");
    EXPECT_EQ(Caption("Ldc"), "2-7");
    // 5 for the sword in slot 21 plus 8 for the armour in slot 1 gives 13; slot 61 adds nothing.
    EXPECT_EQ(Caption("Lfz"), "13/35");
    EXPECT_EQ(Caption("Lnb"), "中");
    EXPECT_EQ(Caption("Lacc"), "很低");
    EXPECT_EQ(Caption("Lmoney"), "88");
    // M[1] holds "F12", and the label shows only its "F1".
    EXPECT_EQ(Caption("Lsp", 1), "F1");
    EXPECT_EQ(FindForm("Form1")->Get("Line11").BorderColor, Rgb(255, 0, 0));
    EXPECT_EQ(FindForm("Form1")->Get("Line12").BorderColor, Color{0});

    Hero.Acc = -1;  // a negative value leaves the word as it was
    Hero.Level = 0;
    Hero.Ex = 0;
    ShowStats();
    EXPECT_EQ(Caption("Lacc"), "很低");
    EXPECT_EQ(Caption("Lex"), "0%");
}

TEST_F(AttributePanelTest, BackupAndRestoreKeepTheHerosOwnValues) {
    Hero.Dc = 4;
    Hero.McMax = 9;
    Hero.HpMax = 30;
    BackupBaseStats();
    EXPECT_EQ(Hero.McMax, 0);
    Hero.Dc = 50;
    Hero.HpMax = 32;
    RestoreBaseStats();
    EXPECT_EQ(Hero.Dc, 4);
    EXPECT_EQ(Hero.McMax, 9);
    // HpMax keeps the 32 set after the backup, while Dc drops from 50 back to 4.
    EXPECT_EQ(Hero.HpMax, 32);
}

}  // namespace
}  // namespace kz
