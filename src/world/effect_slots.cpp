#include "world/effect_slots.h"

namespace kz {

CheckedArray<EffectSlotRec, 1, kEffectSlotCount> EffectSlots;
CheckedArray<FloatTextRec, 1, kFloatTextCount> FloatTexts;
CheckedArray<SnowFlakeRec, 0, kSnowFlakeCount - 1> SnowFlakes;
CheckedArray<SpellSlotRec, 1, kSpellSlotCount> SpellSlots;

namespace {

constexpr int32_t kSkillShield = 7, kSkillSnow = 10, kSkillWindRun = 14, kSkillFireRing = 15;

// A start that a live slot of the same kind refuses.
bool SpellRefused(const SpellSlotRec& live, int32_t kind, int32_t chain) {
    if (live.Kind != kind) return false;
    if (kind == kSkillShield || kind == kSkillSnow) return true;
    if (kind == kSkillWindRun) return live.Chain <= 0;
    if (kind == kSkillFireRing) return live.Chain > 1 && chain == 8;
    return false;
}

}  // namespace

bool AddEffect(int32_t kind, int32_t x, int32_t y, int32_t extra) {
    // A slot of an unknown kind would never be freed, so such a start is refused.
    if (kind < 1 || kind > kEffectKindLast) return false;
    for (EffectSlotRec& slot : EffectSlots) {
        if (slot.Kind != 0) continue;
        slot = EffectSlotRec{x, y, kind, 0, extra};
        return true;
    }
    return false;
}

bool AddFloatText(const std::string& text, int32_t x, int32_t y, int32_t r, int32_t g, int32_t b) {
    for (FloatTextRec& slot : FloatTexts) {
        if (slot.Rise != 0) continue;
        slot = FloatTextRec{x, y, r, g, b, text, 1};
        return true;
    }
    return false;
}

void AddSpell(int32_t kind, int32_t x, int32_t y, int32_t dir, int32_t chain) {
    for (const SpellSlotRec& slot : SpellSlots) {
        if (SpellRefused(slot, kind, chain)) return;
    }
    for (SpellSlotRec& slot : SpellSlots) {
        if (slot.Kind != 0) continue;
        slot.Kind = kind;
        slot.X = x;
        slot.Y = y;
        slot.Dir = dir;
        slot.Chain = chain;
        slot.Tick = 0;
        return;
    }
}

void ResetEffectSlots() {
    EffectSlots.Fill(EffectSlotRec{});
    FloatTexts.Fill(FloatTextRec{});
    SnowFlakes.Fill(SnowFlakeRec{});
    SpellSlots.Fill(SpellSlotRec{});
}

}  // namespace kz
