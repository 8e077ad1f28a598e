#include "world/item_slots.h"

#include <map>

#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "world/attribute_panel.h"
#include "world/equipment_set.h"
#include "world/hooks.h"
#include "world/item_creation.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {

namespace {

// The 15 attributes a worn item lends the hero, as pairs of the item's and the hero's field.
struct WornField {
    int32_t ItemRec::*item;
    int32_t HeroRec::*hero;
};
constexpr WornField kWornFields[] = {
    {&ItemRec::Dc, &HeroRec::Dc},           {&ItemRec::DcMax, &HeroRec::DcMax},
    {&ItemRec::DcSpeed, &HeroRec::DcSpeed}, {&ItemRec::Mc, &HeroRec::Mc},
    {&ItemRec::McMax, &HeroRec::McMax},     {&ItemRec::Df, &HeroRec::Df},
    {&ItemRec::DfMax, &HeroRec::DfMax},     {&ItemRec::Mf, &HeroRec::Mf},
    {&ItemRec::MfMax, &HeroRec::MfMax},     {&ItemRec::Nb, &HeroRec::Nb},
    {&ItemRec::Acc, &HeroRec::Acc},         {&ItemRec::XiHP, &HeroRec::XiHP},
    {&ItemRec::MaBi, &HeroRec::MaBi},       {&ItemRec::zd, &HeroRec::zd},
    {&ItemRec::Luck, &HeroRec::Luck},
};

// The item type each equipment slot 1..10 takes.
constexpr int32_t kEquipTypes[10] = {20, 10, 21, 11, 12, 13, 13, 14, 14, 15};
// Belt slots take potions and scrolls only.
constexpr int32_t kBeltTypeLast = 2;

// Icons loaded so far, by their path; they stay until the program ends.
std::map<std::filesystem::path, std::shared_ptr<Surface>> g_icons;

std::shared_ptr<Surface> LoadIcon(const std::filesystem::path& file) {
    auto found = g_icons.find(file);
    if (found != g_icons.end()) return found->second;
    std::shared_ptr<Surface> picture = CallHook(hooks().LoadPicture, file);
    if (picture) g_icons.emplace(file, picture);
    return picture;
}

std::string IconName(int32_t pic1) {
    return "Date\\Item\\" + Str(pic1) + ".bmp";
}

bool IsSkillNumber(int32_t sp) {
    return sp >= 1 && sp <= kSkillTextCount;
}

// The end of every move: the looks, the set and the end of the hold.
void FinishChange() {
    LoadLookOffsets();
    CheckSetBonus();
    if (Control* frame = MainControl("ShItem")) frame->Visible = false;
    SelItemNo = 0;
}

// The requirements of wearing an item; the first unmet one's message, or "".
const char* UnmetRequirement(const ItemRec& item) {
    if (Hero.Level < item.NdLevel) return "你的等级不够";
    if (Hero.DcMax < item.NdDc) return "你的攻击不够";
    if (Hero.McMax < item.NdMc) return "你的魔法不够";
    return "";
}

// Whether a slot may receive an item: a belt slot takes potions and scrolls only.
bool SlotTakes(int32_t slot, const ItemRec& item) {
    return !IsBeltSlot(slot) || item.Type <= kBeltTypeLast;
}

// The rules of a move; false when it is refused.
bool ApplyMove(int32_t from, int32_t to) {
    ItemRec& source = Hero.ItemSlots[from];
    ItemRec& target = Hero.ItemSlots[to];
    // A swap puts the target's item into `from`: the belt rule holds that way too (a belt
    // potion swapped onto a bag slot holding a sword leaves both where they are).
    const bool belt_allows = SlotTakes(to, source) && SlotTakes(from, target);
    if (IsEquipSlot(to)) {
        if (source.Empty() || source.Type != EquipSlotType(to)) return false;
        if (const char* unmet = UnmetRequirement(source); *unmet) {
            AddMessage(unmet, 255, 20, 20);
            return false;
        }
        if (IsEquipSlot(from) || !belt_allows) return false;
        if (!target.Empty()) TakeOffItem(target);
        PutOnItem(source);
    } else if (IsEquipSlot(from)) {
        if (!target.Empty() || IsBeltSlot(to)) return false;
        if (!source.Empty()) TakeOffItem(source);
    }
    if (!belt_allows) return false;
    std::swap(source, target);
    return true;
}

}  // namespace

int32_t EquipSlotType(int32_t slot) {
    return IsEquipSlot(slot) ? kEquipTypes[slot - 1] : -1;
}

void PutOnItem(const ItemRec& item) {
    for (const WornField& f : kWornFields) Hero.*f.hero = SatAdd(Hero.*f.hero, item.*f.item);
    if (!IsSkillNumber(item.SP)) return;
    SetSkillText(Hero, item.SP, Left(Hero.M[item.SP], 2), SkillLevel(Hero, item.SP) + 1);
}

void TakeOffItem(const ItemRec& item) {
    for (const WornField& f : kWornFields) {
        Hero.*f.hero = SatAdd(Hero.*f.hero, -static_cast<int64_t>(item.*f.item));
    }
    if (!IsSkillNumber(item.SP)) return;
    std::string& m = Hero.M[item.SP];
    const int32_t level = SkillLevel(Hero, item.SP);
    if (level >= 2) {
        SetSkillText(Hero, item.SP, Left(m, 2), level - 1);
        return;
    }
    if (Hero.NowMc == item.SP) {
        Hero.NowMc = 0;
        if (Control* qmc = MainControl("Qmc")) qmc->Picture = nullptr;
    }
    m = Left(m, 2) == "SP" ? "SP0" : "??0";
}

void MoveItem(int32_t from, int32_t to) {
    if (IsTransformed()) return;
    if (Control* bank = MainControl("Ibank")) bank->Picture = nullptr;
    if (IsItemSlot(from) && IsItemSlot(to) && from != to) ApplyMove(from, to);
    ShowItemIcons();
    ShowStats();
    FinishChange();
}

void Unequip(int32_t slot) {
    const int32_t free_slot = FirstFreeBagSlot();
    if (free_slot == 0) {
        AddMessage("道具栏没有位置卸下该装备", 255, 100, 100);
    } else if (IsEquipSlot(slot) && !Hero.ItemSlots[slot].Empty()) {
        TakeOffItem(Hero.ItemSlots[slot]);
        Hero.ItemSlots[free_slot] = Hero.ItemSlots[slot];
        Hero.ItemSlots[slot] = ItemRec{};
        ShowStats();
        ShowItemIcons();
    }
    FinishChange();
}

void ClearSlot(int32_t slot) {
    if (!IsItemSlot(slot)) return;
    // A worn item's attributes and skill bonus are the hero's: they go with it, and the
    // looks and the set follow (the forge destroys a worn weapon this way).
    const bool worn = IsEquipSlot(slot) && !Hero.ItemSlots[slot].Empty();
    if (worn) TakeOffItem(Hero.ItemSlots[slot]);
    Hero.ItemSlots[slot] = ItemRec{};
    if (worn) {
        LoadLookOffsets();
        CheckSetBonus();
    }
    ShowItemIcons();
    ShowStats();
}

void TakeItem(std::string_view name) {
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (!Hero.ItemSlots[i].Empty() && Hero.ItemSlots[i].Name == name) {
            ClearSlot(i);
            return;
        }
    }
}

int32_t CountItem(std::string_view name) {
    if (IsGoldName(name)) return Hero.Money;
    int32_t count = 0;
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (!Hero.ItemSlots[i].Empty() && Hero.ItemSlots[i].Name == name) ++count;
    }
    return count;
}

int32_t FreeBagSlots() {
    int32_t count = 0;
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) count += Hero.ItemSlots[i].Empty() ? 1 : 0;
    return count;
}

int32_t FirstFreeBagSlot() {
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (Hero.ItemSlots[i].Empty()) return i;
    }
    return 0;
}

int32_t FreeWeight() {
    int64_t carried = 0;
    for (int32_t i = kEquipFirst; i <= kBagLast; ++i) {
        if (IsItemSlot(i) && !Hero.ItemSlots[i].Empty()) carried += Hero.ItemSlots[i].Weight;
    }
    return Saturate(static_cast<int64_t>(Hero.Heavy) - carried);
}

std::shared_ptr<Surface> ItemIcon(int32_t pic1) {
    return LoadIcon(ProgramPath(IconName(pic1)));
}

std::shared_ptr<Surface> WorkingItemIcon(int32_t pic1) {
    return LoadIcon(WorkingPath(IconName(pic1)));
}

void ClearItemIcons() {
    g_icons.clear();
}

void ShowItemIcon(int32_t slot) {
    Control* image = MainControl("Iitem", slot);
    if (!image) return;
    const ItemRec& item = Hero.ItemSlots[slot];
    image->Picture = item.Empty() ? nullptr : ItemIcon(item.Pic1);
}

void ShowItemIcons() {
    for (int32_t i = kEquipFirst; i <= kBagLast; ++i) {
        if (IsItemSlot(i)) ShowItemIcon(i);
    }
}

void ShowTradeIcons(Form& trade, std::span<const ItemRec, 10> df_items,
                    std::span<const ItemRec, 10> my_items) {
    auto show = [&](std::string_view name, int32_t index, const ItemRec& item) {
        if (Control* image = trade.Find(name, index)) {
            image->Picture = item.Empty() ? nullptr : ItemIcon(item.Pic1);
        }
    };
    for (int32_t i = 1; i <= 10; ++i) {
        show("Idf", i, df_items[i - 1]);
        show("Imy", i, my_items[i - 1]);
    }
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) show("Iitem", i, Hero.ItemSlots[i]);
}

void LoadLookOffsets() {
    const int32_t weapon = Hero.ItemSlots[1].Pic2;
    if (WeaponLook != weapon) {
        WeaponLook = weapon;
        if (WeaponLook > 0) CallHook(hooks().LoadWeaponLook, WeaponLook);
    }
    const int32_t body = Hero.ItemSlots[5].Pic2;
    if (BodyLook == body && GameLevel != 0) return;
    BodyLook = body;
    CallHook(hooks().LoadBodyLook, BodyLook);
}

}  // namespace kz
