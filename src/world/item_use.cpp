#include "world/item_use.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/core/random.h"
#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/save_file.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz {
namespace {

constexpr int32_t kDripPotion = 1, kInstantPotion = 2, kUsedByName = 0;
// A pack in the bag gives up its own slot before its six items arrive, so five free slots besides
// it make room for six.
constexpr int32_t kFreeSlotsToUnpack = 5;
constexpr int32_t kOilFieldMax = 5;  // an oil raises its field no higher

struct Pack {
    std::string_view name;
    std::string_view give;
};
constexpr Pack kPacks[] = {
    {"金创药小包", "#give 金创药小 6"},     {"金创药中包", "#give 金创药中 6"},
    {"金创药大包", "#give 金创药大 6"},     {"超级金创药", "#give 强效金创药 6"},
    {"魔法药小包", "#give 魔法药小 6"},     {"魔法药中包", "#give 魔法药中 6"},
    {"魔法药大包", "#give 魔法药大 6"},     {"超级魔法药", "#give 强效魔法药 6"},
    {"绝强金创药包", "#give 绝强金创药 6"}, {"绝强魔法药包", "#give 绝强魔法药 6"},
    {"天仙玉露包", "#give 天仙玉露 6"},     {"回城卷包", "#give 回城卷 6"},
};

// A weapon oil: the field it changes on the worn weapon (and with it on the hero) and its
// three messages.
struct Oil {
    std::string_view name;
    // Pointers to members, so UseOil can change the same attribute on weapon and hero without a
    // branch for each oil.
    int32_t ItemRec::*weapon_field;
    int32_t HeroRec::*hero_field;
    const char* better;
    const char* no_effect;
    const char* worse;
};
const Oil kOils[] = {
    {"祝福油", &ItemRec::Luck, &HeroRec::Luck, "你的武器被祝福了", "你使用了祝福油，没有什么效果。",
     "你的武器幸运衰减"},
    {"战神油", &ItemRec::MaBi, &HeroRec::MaBi, "你的武器麻痹效果增强",
     "你使用了战神油，没有什么效果。", "你的武器痹效果衰减"},
    {"蜘蛛油", &ItemRec::zd, &HeroRec::zd, "你的武器中毒效果增强", "你使用了蜘蛛油，没有什么效果。",
     "你的武器中毒果衰减"},
};

// The order is the shape number: SpiritShape returns the index plus one, so 蝙蝠之灵 is 1 and 血魔之灵 is
// 7. A name put in the middle renumbers those after it.
constexpr std::string_view kSpiritItems[] = {"蝙蝠之灵", "鸡之灵",   "恶蛆之灵", "骷髅之灵",
                                             "卫士之灵", "教主之灵", "血魔之灵"};

void Sound(const char* stem) {
    if (GameMusic == 1) CallHook(hooks().PlayWavMci, std::string(stem));
}

// Wider than the table: a name ending in 包 that kPacks lacks passes here, gets no give line, and
// falls through the later tests in UseByName with its slot untouched.
bool IsPackName(std::string_view name) {
    return name.ends_with("包") || name == "超级金创药" || name == "超级魔法药";
}

const Oil* OilOf(std::string_view name) {
    for (const Oil& oil : kOils) {
        if (oil.name == name) return &oil;
    }
    return nullptr;
}

// The smaller of value + add and the maximum, summed wide.
int32_t AddUpTo(int32_t value, int32_t add, int32_t max) {
    return std::min(SatAdd(value, add), max);
}

void UsePotion(int32_t slot, const ItemRec& item) {
    // A drip potion fills the pools and leaves HP and Mp alone; an instant one raises HP and Mp
    // directly. Both are capped, so with 90 of 100 HP a potion of 30 gives 10.
    if (item.Type == kDripPotion) {
        HealPool = AddUpTo(HealPool, item.Hp, Hero.HpMax);
        ManaPool = AddUpTo(ManaPool, item.Mp, Hero.MpMax);
        if (item.Name == "蟾酥") Hero.Poisoned = 0;
    } else {
        Hero.HP = AddUpTo(Hero.HP, item.Hp, Hero.HpMax);
        Hero.Mp = AddUpTo(Hero.Mp, item.Mp, Hero.MpMax);
    }
    Sound("药水");
    ClearSlot(slot);
    ShowStats();
}

// The worn weapon's field changes by `step`, and the hero's with it. While he is
// transformed his own values wait in BaseHero and come back from there at the end (the
// save that follows the oil ends it at once), so the change goes there too: else taking the
// weapon off later would take away a point the hero never got, or leave him one for nothing.
void ChangeWeaponField(const Oil& oil, int32_t step) {
    Hero.ItemSlots[kEquipFirst].*oil.weapon_field += step;  // raised below 5, lowered above 0
    Hero.*oil.hero_field = SatAdd(Hero.*oil.hero_field, step);
    if (IsTransformed()) BaseHero.*oil.hero_field = SatAdd(BaseHero.*oil.hero_field, step);
}

// r 0..2 better, 3..6 no effect, 7..10 worse; the hero's field follows the worn weapon's.
void UseOil(int32_t slot, const Oil& oil, int32_t r) {
    ClearSlot(slot);
    const ItemRec& weapon = Hero.ItemSlots[kEquipFirst];
    const char* message = oil.no_effect;
    if (!weapon.Empty()) {
        const int32_t field = weapon.*oil.weapon_field;
        if (r <= 2) {
            if (field < kOilFieldMax) ChangeWeaponField(oil, 1);
            message = oil.better;
        } else if (r >= 7) {
            if (field > 0) ChangeWeaponField(oil, -1);
            message = oil.worse;
        }
    }
    AddMessage(message, 0, 255, 0);
    Sound("药水");
    SaveGame();
}

bool ShieldRuns() {
    return std::any_of(SpellSlots.begin(), SpellSlots.end(),
                       [](const SpellSlotRec& s) { return s.Kind == kSkillShield; });
}

void UseSpiritItem(int32_t slot, std::string_view name) {
    if (ShieldRuns()) {
        AddMessage("精神之盾还未失效", 255, 0, 255);
        return;
    }
    const int32_t shape = SpiritShape(name);
    // A second shape while one is on its way in or out would overwrite the kept own values;
    // an item whose effect finds no free slot is kept.
    if (shape == 0 || TransformationUnderWay()) return;
    if (AddEffect(kEffectTransform, 0, 0, shape)) ClearSlot(slot);
}

void UseByName(int32_t slot, const ItemRec& item, int32_t r) {
    const std::string& name = item.Name;
    if (IsPackName(name)) {
        if (FreeBagSlots() < kFreeSlotsToUnpack) {
            AddMessage("没有足够的道具栏空间用于解包！", 255, 0, 0);
            return;
        }
        if (std::string_view give = PackGiveLine(name); !give.empty()) {
            // `give` points into the static table, so it outlives the slot it came from.
            ClearSlot(slot);
            CallHook(hooks().DoGive, std::string(give));
            return;
        }
    }
    if (name == "回城卷") {
        ShowMainControl("Psys2", false);
        ClearSlot(slot);
        Sound("传送");
        ReturnToTown();
        return;
    }
    if (name == "解毒药") {
        Hero.Poisoned = 0;
        ClearSlot(slot);
        Sound("药水");
        return;
    }
    if (const Oil* oil = OilOf(name)) {
        UseOil(slot, *oil, r);
        return;
    }
    // Heroes without magic cannot use the spirit items.
    if (Hero.McMax < 1) return;
    if (name.ends_with("之灵")) UseSpiritItem(slot, name);
}

}  // namespace

std::string_view PackGiveLine(std::string_view name) {
    for (const Pack& p : kPacks) {
        if (p.name == name) return p.give;
    }
    return {};
}

int32_t SpiritShape(std::string_view name) {
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kSpiritItems)); ++i) {
        if (kSpiritItems[i] == name) return i + 1;
    }
    return 0;
}

void UseItem(int32_t slot) {
    // Worn and bank items cannot be used from their slots, and a bad number is turned away before
    // it indexes ItemSlots.
    if (!IsBeltSlot(slot) && !IsBagSlot(slot)) return;
    // A copy: the slot is emptied before some uses are done with the item.
    const ItemRec item = Hero.ItemSlots[slot];
    if (item.Empty()) return;
    // Rounding makes the ends 0 and 10 half as likely as the numbers between. For an oil that
    // means 25 in 100 better (0..2), 40 without effect (3..6) and 35 worse (7..10).
    const int32_t r = RoundHalfEven(Rnd() * 10);
    if (item.Type == kDripPotion || item.Type == kInstantPotion) {
        UsePotion(slot, item);
    } else if (item.Type == kUsedByName) {
        UseByName(slot, item, r);
    }
}

}  // namespace kz
