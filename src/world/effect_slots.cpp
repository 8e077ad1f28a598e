#include "world/effect_slots.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "platform/text/numeric.h"
#include "world/attribute_panel.h"
#include "world/state.h"

namespace kz {

CheckedArray<EffectSlotRec, 1, kEffectSlotCount> EffectSlots;
CheckedArray<FloatTextRec, 1, kFloatTextCount> FloatTexts;
CheckedArray<SnowFlakeRec, 0, kSnowFlakeCount - 1> SnowFlakes;
CheckedArray<SpellSlotRec, 1, kSpellSlotCount> SpellSlots;

namespace {

constexpr int32_t kShapeLast = 7;           // transformation shapes are 1..7
constexpr int32_t kNoActFrame = INT32_MIN;  // a swing effect that has not acted yet

// The skills that run in a spell slot. The others (the passive 1 and 6, the spirit's 9 and
// any number outside 1..15) have no runner step, so nothing would ever free their slot.
constexpr int32_t kSlotSkills[] = {kSkillZhanKong, kSkillCrit,  kSkillZhenQi,  kSkillCorpse,
                                   kSkillShield,   kSkillHeal,  kSkillSnow,    kSkillBolt,
                                   kSkillRock,     kSkillWhirl, kSkillWindRun, kSkillFireRing};

bool RunsInSlot(int32_t kind) {
    return std::find(std::begin(kSlotSkills), std::end(kSlotSkills), kind) != std::end(kSlotSkills);
}

// A start that a live slot of the same kind refuses.
bool SpellRefused(const SpellSlotRec& live, int32_t kind, int32_t chain) {
    if (live.Kind != kind) return false;
    if (kind == kSkillShield || kind == kSkillSnow) return true;
    if (kind == kSkillWindRun) return live.Chain <= 0;
    // With a live ring of chain 5, a new start of chain 8 is refused but one of chain 7 is let in.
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
        // The final 1 is `Rise`; a 0 there would leave the slot counted as free.
        slot = FloatTextRec{x, y, r, g, b, text, 1};
        return true;
    }
    return false;
}

bool TransformationUnderWay() {
    for (const EffectSlotRec& e : EffectSlots) {
        if (e.Kind == kEffectTransform && e.Extra >= 1 && e.Extra <= kShapeLast) return true;
    }
    return false;
}

void AddSpell(int32_t kind, int32_t x, int32_t y, int32_t dir, int32_t chain) {
    if (!RunsInSlot(kind)) return;
    if (kind == kSkillShield && TransformationUnderWay()) return;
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
        slot.AddedDfMax = slot.AddedMfMax = 0;
        slot.LastActFrame = kNoActFrame;
        return;
    }
}

void EndShield(SpellSlotRec& slot) {
    AddEffect(kEffectShieldEnd, 0, 0, 0);
    // Widening before the minus sign keeps the negation from overflowing. A maximum of 30 with 8
    // added goes back to 22.
    Hero.DfMax = SatAdd(Hero.DfMax, -static_cast<int64_t>(slot.AddedDfMax));
    Hero.MfMax = SatAdd(Hero.MfMax, -static_cast<int64_t>(slot.AddedMfMax));
    // Zeroed so that the same bonus cannot be taken off twice.
    slot.AddedDfMax = slot.AddedMfMax = 0;
    slot.Kind = 0;
    slot.Tick = 0;
    ShowStats();
}

// Clears the slots directly, without `EndShield`, so a bonus already added to `Hero` stays there.
void ResetEffectSlots() {
    EffectSlots.Fill(EffectSlotRec{});
    FloatTexts.Fill(FloatTextRec{});
    SnowFlakes.Fill(SnowFlakeRec{});
    SpellSlots.Fill(SpellSlotRec{});
}

}  // namespace kz
