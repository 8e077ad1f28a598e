#include "mainwindow/service_panels.h"

#include <functional>

#include "platform/files/binary.h"
#include "platform/text/numeric.h"
#include "platform/ui/msgbox.h"
#include "script/script_runner.h"
#include "service_fixture.h"

namespace kz::test {
namespace {

using namespace item_names;

// A click on the dialogue or a service panel, with what opens the panel and readies the
// click to act.
struct ServiceClick {
    const char* name;
    const char* script;
    std::function<void(Form& form)> arrange;
    const char* control;
    int32_t index = kNoIndex;
    friend void PrintTo(const ServiceClick& c, std::ostream* os) { *os << c.name; }
};

class DeadHeroTable : public ServiceTest, public ::testing::WithParamInterface<ServiceClick> {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        save_ = MakeSaveFile();
        SetInputBoxHook([this](const InputBoxRequest&) {
            ++asked_;
            return std::optional<std::string>("10");
        });
        Hero.Money = 600;
        Hero.Bank = 50;
    }
    void TearDown() override {
        SetInputBoxHook({});
        ServiceTest::TearDown();
    }
    // What any of the clicks changes: the gold, the slots, the panels' texts and pictures,
    // the questions asked, the sounds and the save file.
    std::string Fingerprint() {
        std::string print = Str(Hero.Money) + "/" + Str(Hero.Bank) + "/" + Str(asked_) + "/" +
                            Str(static_cast<int64_t>(sounds.size())) + "/";
        for (int32_t slot = 1; slot <= kItemSlotCount; ++slot) {
            const ItemRec& item = Hero.ItemSlots[slot];
            if (!item.Empty()) print += Str(slot) + item.Name + Str(item.dzlevel) + ",";
        }
        for (const char* label : {"LSay", "Lbuy", "LwUP"}) print += Get(label).Caption + "/";
        print += Get("Ibank").Picture ? "bank picture/" : "/";
        return print + ReadWholeFile(save_).value_or("");
    }

    std::filesystem::path save_;
    int32_t asked_ = 0;
};

TEST_P(DeadHeroTable, DoesNothingWhileTheHeroLiesDead) {
    const ServiceClick& c = GetParam();
    RunScript(c.script, 1);
    c.arrange(*form_);
    Control& control = Get(c.control, c.index);
    ASSERT_TRUE(static_cast<bool>(control.Click));
    sounds.clear();
    for (const int32_t hp : {0, -3}) {
        Hero.HP = hp;
        const std::string before = Fingerprint();
        control.Click();
        EXPECT_EQ(Fingerprint(), before) << "HP " << hp;
    }
    // Alive again, the same click acts: the case is one that does something.
    Hero.HP = 1;
    const std::string before = Fingerprint();
    control.Click();
    EXPECT_NE(Fingerprint(), before);
}

void HoldSword(Form&) {
    Hero.ItemSlots[25] = SidePanelTest::Item(kWoodSword);
    SelItemNo = 25;
}

void StoreSword(Form& form) {
    Hero.ItemSlots[kBankFirst] = SidePanelTest::Item(kWoodSword);
    Control& list = form.Get("BankList");
    list.List[0] = kWoodSword;
    list.SetListIndex(0);
    form.Get("Ibank").SetPicture(nullptr);
}

const ServiceClick kClicks[] = {
    {"link", "HELLO@#B1 GO GIFT@#END@#LABEL GIFT@#GIVE 金币 5", [](Form&) {}, "Lb", 1},
    {"shop_pick", "#BUY@金创药小@#ENDBUY",
     [](Form& form) {
         form.Get("BuyList").SetListIndex(0);
         form.Get("Lbuy").Caption.clear();
     },
     "BuyList"},
    {"buy", "#BUY@金创药小@#ENDBUY", [](Form& form) { form.Get("BuyList").SetListIndex(0); },
     "Command12"},
    {"sell", "#SELL", HoldSword, "Command10"},
    {"store", "#BANK", HoldSword, "Command5"},
    {"bank_pick", "#BANK", StoreSword, "BankList"},
    {"take_out", "#BANK", StoreSword, "Command6"},
    {"deposit", "#BANK", [](Form&) {}, "Command7"},
    {"withdraw", "#BANK", [](Form&) {}, "Command8"},
    {"forge", "#WUP",
     [](Form& form) {
         HoldSword(form);
         Hero.ItemSlots[40] = SidePanelTest::Item(kIronOre);
     },
     "Command21"},
};

INSTANTIATE_TEST_SUITE_P(Clicks, DeadHeroTable, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kz::test
