// Which panels each script command, dialogue link and close control hides or shows, from a
// window where every panel is hidden and from one where every panel is shown, and what of
// the shop, the service pictures, the hand and the pause it clears.
#include <functional>
#include <set>

#include "script/script_runner.h"
#include "script/script_state.h"
#include "service_fixture.h"
#include "world/attribute_panel.h"

namespace kz::test {
namespace {

constexpr const char* kPanels[] = {"Pspt", "Psys2", "Pbuy", "Psell", "Pbank", "PwUP", "PItemInf"};

struct PanelRow {
    const char* name;
    std::function<void()> act;
    std::set<std::string> shows = {}, hides = {};  // the other panels stay as they were
    bool clears_shop = false;  // the picture of `Ibuy` and the caption of `Lbuy`
    bool closes = false;       // also the service pictures, `Lsell`, the hand and the pause
    std::function<void()> then = nullptr;
};

void PrintTo(const PanelRow& row, std::ostream* os) {
    *os << row.name;
}

// As an entry script runs a command: the dialogue box keeps its visibility.
std::function<void()> Command(const char* line) {
    return [line] { RunScript(line, 0); };
}

void ClickMain(const char* name, int32_t index = kNoIndex) {
    MainControl(name, index)->Click();
}

const std::set<std::string> kDialogueAndServices{"Pspt", "Psell", "Pbuy", "Pbank", "PwUP"};

// A control that closes the dialogue: the box, the service panels and the description go,
// with everything they showed, the hand and the pause.
PanelRow Closing(const char* name, const char* control) {
    return {.name = name,
            .act = [control] { ClickMain(control); },
            .hides = {"Pspt", "Psell", "Pbuy", "Pbank", "PwUP", "PItemInf"},
            .clears_shop = true,
            .closes = true};
}

const PanelRow kPanelRows[] = {
    {.name = "buy",
     .act = Command("#BUY@金创药小@#ENDBUY"),
     .shows = {"Pbuy", "Psys2"},
     .hides = {"Psell", "Pbank", "PwUP"},
     .then = [] { EXPECT_EQ(MainControl("BuyList")->List, std::vector<std::string>{"金创药小"}); }},
    {.name = "forge",
     .act = Command("#WUP"),
     .shows = {"PwUP", "Psys2"},
     .hides = {"Pbuy", "Psell", "Pbank"},
     .clears_shop = true},
    {.name = "sell",
     .act = Command("#SELL"),
     .shows = {"Psell", "Psys2"},
     .hides = {"Pbuy", "Pbank", "PwUP"},
     .clears_shop = true},
    {.name = "bank",
     .act = Command("#BANK"),
     .shows = {"Pbank", "Psys2"},
     .hides = {"Pbuy", "Psell", "PwUP"},
     .clears_shop = true,
     .then = [] { EXPECT_EQ(MainControl("Bmoney")->Caption, "4321"); }},
    {.name = "move",
     .act = Command("#MOVE ME00 50 51@#BANK"),
     .hides = {"Psell", "Pspt", "Pbuy", "Pbank"},
     .clears_shop = true},
    {.name = "over",
     .act = Command("#OVER@#BANK"),
     .hides = kDialogueAndServices,
     .clears_shop = true},
    {.name = "other_commands",
     .act = Command("#MC5@#CHANGE HP + 1@#GIVE 金币 0@#TAKE 金币 0@#GOMAP@#END")},
    {.name = "talk",
     .act = [] { RunScript("HELLO", 1); },
     .shows = {"Pspt"},
     .then = [] { EXPECT_EQ(MainControl("LSay")->Caption, "HELLO\r\n"); }},
    {.name = "link_to_a_label",
     .act =
         [] {
             RunScript("A@#B6 GO THERE@#END@#LABEL THERE@B", 0);
             ClickMain("Lb", 6);
         },
     .shows = {"Pspt"},
     .clears_shop = true,
     .then = [] { EXPECT_EQ(MainControl("LSay")->Caption, "B\r\n"); }},
    {.name = "link_to_over",
     .act =
         [] {
             RunScript("#B1 BYE over@#END", 0);
             ClickMain("Lb", 1);
         },
     .hides = kDialogueAndServices,
     .clears_shop = true},
    {.name = "goto_over",
     .act = Command("#GOTO OVER"),
     .hides = kDialogueAndServices,
     .clears_shop = true},
    Closing("close_label", "Lquit"),
    Closing("shop_close_button", "Command11"),
    Closing("sell_close_button", "Command9"),
    Closing("forge_close_button", "Command13"),
};

class PanelTable : public ServiceTest, public ::testing::WithParamInterface<PanelRow> {
protected:
    // Every panel shown or hidden, the shop and the service panels showing a picture and a
    // price, a bag slot in the hand and the game paused.
    void Arrange(bool shown) {
        for (const char* panel : kPanels) Get(panel).Visible = shown;
        for (const char* picture : {"Ibuy", "Isell", "IwUP", "Ibank"}) {
            Get(picture).SetPicture(std::make_shared<Surface>(4, 4));
        }
        Get("Lbuy").Caption = "100";
        Get("Lsell").Caption = "50";
        Get("BuyList").AddItem("木剑");
        Hold(25);
        GamePause = 1;
        Hero.Bank = 4321;
    }
};

TEST_P(PanelTable, HidesAndShowsItsPanels) {
    const PanelRow& row = GetParam();
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "every panel shown" : "every panel hidden");
        Arrange(shown);
        row.act();
        for (const char* panel : kPanels) {
            const bool expected = row.shows.contains(panel)   ? true
                                  : row.hides.contains(panel) ? false
                                                              : shown;
            EXPECT_EQ(Shown(panel), expected) << panel;
        }
        EXPECT_EQ(Get("Ibuy").Picture == nullptr, row.clears_shop);
        EXPECT_EQ(Get("Lbuy").Caption.empty(), row.clears_shop);
        for (const char* picture : {"Isell", "IwUP", "Ibank"}) {
            EXPECT_EQ(Get(picture).Picture == nullptr, row.closes) << picture;
        }
        EXPECT_EQ(Get("Lsell").Caption.empty(), row.closes);
        EXPECT_EQ(SelItemNo, row.closes ? 0 : 25);
        EXPECT_EQ(Shown("ShItem"), !row.closes);
        EXPECT_EQ(GamePause, row.closes ? 0 : 1);
        if (row.then) row.then();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, PanelTable, ::testing::ValuesIn(kPanelRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test
