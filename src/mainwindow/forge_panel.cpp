#include "mainwindow/forge_panel.h"

#include <iterator>

#include "mainwindow/dialogue_box.h"
#include "mainwindow/item_panel.h"
#include "mainwindow/service_panels.h"
#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "script/script_controls.h"
#include "world/attribute_panel.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/save_file.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kWeaponType = 20;
constexpr const char* kCr = "\r";
constexpr const char* kChooseWeapon = "请选择一件武器";
constexpr const char* kNoMoreForging = "这件武器不能再锻造了";

constexpr int32_t kLastLevel = 9;

// The forge table by the weapon's present level. The fee and ore shown are not always what
// is taken: the smith asks more than he takes at the levels 3 to 7.
constexpr ForgeLevel kForgeLevels[] = {
    {500, 1, 100, "锻造费用：500", "铁矿石1块"},  {800, 1, 80, "锻造费用：800", "铁矿石1块"},
    {1000, 1, 60, "锻造费用：1000", "铁矿石1块"}, {1200, 1, 50, "锻造费用：1500", "铁矿石1块"},
    {1500, 1, 40, "锻造费用：1800", "铁矿石2块"}, {1800, 2, 30, "锻造费用：2000", "铁矿石2块"},
    {2000, 2, 20, "锻造费用：2500", "铁矿石2块"}, {2500, 2, 10, "锻造费用：2800", "铁矿石2块"},
    {3000, 3, 5, "锻造费用：3000", "铁矿石3块"},
};
// From this level on a success also adds the random extras.
constexpr int32_t kExtrasFrom = 3;
// What a success at a level adds besides the 1 on `DcMax` and `McMax` that every one adds.
struct LevelBonus {
    int32_t level;
    int32_t plus_max;  // on `DcMax` and `McMax`
    int32_t plus_min;  // on `Dc` and `Mc`
};
constexpr LevelBonus kLevelBonuses[] = {{6, 1, 0}, {7, 0, 1}, {8, 0, 1}};

void SetForgeText(std::string text) {
    SetMainCaption("LwUP", std::move(text));
}

void PlayForgeSound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWav, std::string(stem));
}

// A chance in percent, tested on a fresh random number.
bool Chance(int32_t percent) {
    return Int(Rnd() * 100) < percent;
}

// The weapon of the held bag slot; nullptr when none is held. Only a bag slot is forged:
// a worn weapon would change the hero's attributes without going through the wearing rules.
ItemRec* HeldWeapon() {
    if (!IsBagSlot(SelItemNo)) return nullptr;
    ItemRec& item = Hero.ItemSlots[SelItemNo];
    return !item.Empty() && item.Type == kWeaponType ? &item : nullptr;
}

void RaiseForged(ItemRec& weapon) {
    const int32_t level = weapon.dzlevel;
    if (level >= kExtrasFrom) RollForgeExtras(weapon);
    int32_t plus_max = 0, plus_min = 0;
    for (const LevelBonus& b : kLevelBonuses) {
        if (b.level == level) {
            plus_max = b.plus_max;
            plus_min = b.plus_min;
        }
    }
    weapon.DcMax = SatAdd(weapon.DcMax, plus_max + 1);
    weapon.McMax = SatAdd(weapon.McMax, plus_max + 1);
    weapon.Dc = SatAdd(weapon.Dc, plus_min);
    weapon.Mc = SatAdd(weapon.Mc, plus_min);
    ++weapon.dzlevel;
    PlayForgeSound("升级成功");
    ShowForgeNeeds();
}

// The failure destroys the weapon and ends the hold.
void ForgeFailed() {
    PlayForgeSound("升级失败");
    ClearSlot(SelItemNo);
    DropHold();
    // The destroyed weapon's icon leaves the panels with it.
    ClearServicePictures();
    SetForgeText("真对不起，我失败了！");
}

}  // namespace

const ForgeLevel* ForgeLevelOf(int32_t dzlevel) {
    if (dzlevel < 0 || dzlevel >= static_cast<int32_t>(std::size(kForgeLevels))) return nullptr;
    return &kForgeLevels[dzlevel];
}

void CompleteForgePanel(Form& form) {
    Control* forge = form.Find("PwUP");
    if (!forge) return;
    GiveServicePanelFace(*forge);
    AddServiceLabel(*forge, "LwUP", Twips(315, 290, 2010, 1420), "武器当前等级：5").WordWrap = true;
    AddServicePicture(*forge, "IwUP", Twips(3000, 300, 600, 495));
    AddServiceButton(*forge, "Command21", Twips(2730, 1110, 1170, 330), "武器升级",
                     WhileAlive(ForgeClick));
    AddServiceButton(*forge, "Command13", Twips(2730, 1420, 1170, 330), "放弃", CloseDialogueClick);
}

std::string ForgeNeedText(const ItemRec& item) {
    if (item.Type != kWeaponType) return kChooseWeapon;
    std::string text = "武器当前等级：" + Str(item.dzlevel) + kCr + kCr;
    if (const ForgeLevel* level = ForgeLevelOf(item.dzlevel)) {
        text += std::string("锻造材料：") + kCr + level->ore_shown + kCr + kCr + level->fee_shown;
    } else if (item.dzlevel == kLastLevel) {
        text += kNoMoreForging;
    }
    return text;
}

void ShowForgeNeeds() {
    if (IsItemSlot(SelItemNo)) SetForgeText(ForgeNeedText(Hero.ItemSlots[SelItemNo]));
}

void RollForgeExtras(ItemRec& item) {
    for (int32_t ItemRec::*field : {&ItemRec::Dc, &ItemRec::Mc, &ItemRec::DcMax, &ItemRec::McMax}) {
        if (Chance(10)) item.*field = SatAdd(item.*field, 1);
    }
    struct Capped {
        int32_t ItemRec::*field;
        int32_t cap;
    };
    for (const Capped& c : {Capped{&ItemRec::zd, 3}, Capped{&ItemRec::MaBi, 5},
                            Capped{&ItemRec::XiHP, 3}, Capped{&ItemRec::Acc, 2}}) {
        // The number is drawn whether or not the field has reached its cap.
        if (Chance(5) && item.*c.field < c.cap) ++(item.*c.field);
    }
    PlayForgeSound("升级成功");
}

void ForgeClick() {
    Randomize();
    ItemRec* weapon = HeldWeapon();
    if (!weapon) {
        SetForgeText(kChooseWeapon);
        return;
    }
    // A level of 9 or more (or none a forge knows) is forged no further.
    const ForgeLevel* level = ForgeLevelOf(weapon->dzlevel);
    if (!level) {
        if (Control* text = MainControl("LwUP")) text->Caption += kNoMoreForging;
        return;
    }
    if (Hero.Money < level->gold || CountItem(kOreName) < level->ore) {
        SetForgeText("升级条件不足！");
    } else {
        for (int32_t i = 0; i < level->ore; ++i) TakeItem(kOreName);
        Hero.Money -= level->gold;
        // The first level needs no roll.
        if (level->chance >= 100 || Chance(level->chance)) {
            RaiseForged(*weapon);
        } else {
            ForgeFailed();
        }
        SaveGame();
    }
    ShowStats();
    ShowItemIcons();
}

}  // namespace kz
