#include "mainwindow/forge_panel.h"

#include <iterator>

#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/item_slots.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr int32_t kWeaponType = 20;
constexpr int32_t kNoMoreLevel = 9;

constexpr ForgeLevel kForgeLevels[] = {
    {500, 1, 100, "锻造费用：500", "铁矿石1块"},  {800, 1, 80, "锻造费用：800", "铁矿石1块"},
    {1000, 1, 60, "锻造费用：1000", "铁矿石1块"}, {1200, 1, 50, "锻造费用：1500", "铁矿石1块"},
    {1500, 1, 40, "锻造费用：1800", "铁矿石2块"}, {1800, 2, 30, "锻造费用：2000", "铁矿石2块"},
    {2000, 2, 20, "锻造费用：2500", "铁矿石2块"}, {2500, 2, 10, "锻造费用：2800", "铁矿石2块"},
    {3000, 3, 5, "锻造费用：3000", "铁矿石3块"},
};

}  // namespace

const ForgeLevel* ForgeLevelOf(int32_t dzlevel) {
    if (dzlevel < 0 || dzlevel >= static_cast<int32_t>(std::size(kForgeLevels))) return nullptr;
    return &kForgeLevels[dzlevel];
}

std::string ForgeNeedText(const ItemRec& item) {
    if (item.Type != kWeaponType) return "请选择一件武器";
    std::string text = "武器当前等级：" + Str(item.dzlevel) + "\r\r";
    if (const ForgeLevel* level = ForgeLevelOf(item.dzlevel)) {
        text += std::string("锻造材料：\r") + level->ore_shown + "\r\r" + level->fee_shown;
    } else if (item.dzlevel == kNoMoreLevel) {
        text += "这件武器不能再锻造了";
    }
    return text;
}

void ShowForgeNeeds() {
    if (!IsItemSlot(SelItemNo)) return;
    if (Control* text = MainControl("LwUP"))
        text->Caption = ForgeNeedText(Hero.ItemSlots[SelItemNo]);
}

}  // namespace kz
