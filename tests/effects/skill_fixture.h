// The combat world with the two skill runners: a canvas that records every picture shown,
// the Sorvo rules, and frames that run the runners as the frame composer does.
#pragma once

#include <vector>

#include "effects/skill_runner.h"
#include "world/combat_fixture.h"

namespace kz::testing {

class SkillWorld : public CombatWorld {
protected:
    void SetUp() override {
        CombatWorld::SetUp();
        SetSkillRules(SkillRules{});
        SetSkillCanvas(SkillCanvas{[this](const SkillSprite& s) { shown.push_back(s); }});
        shown.clear();
        given.clear();
        hooks().DoGive = [this](const std::string& line) { given.push_back(line); };
        Hero.Mc = Hero.McMax = 10;
        Hero.Mp = Hero.MpMax = 500;
    }
    void TearDown() override {
        SetSkillCanvas({});
        SetSkillRules(SkillRules{});
        CombatWorld::TearDown();
    }

    // The two runners of one drawn frame, in the composer's order.
    void Draw() {
        RunSpellEffects2();
        RunSpellEffects();
    }
    // Drawn frames until every slot is free; the frames it took.
    int32_t DrawUntilFree(int32_t limit = 5000) {
        int32_t frames = 0;
        auto busy = [] {
            for (const SpellSlotRec& s : SpellSlots) {
                if (s.Kind != 0) return true;
            }
            return false;
        };
        while (busy() && frames < limit) {
            Draw();
            ++frames;
        }
        return frames;
    }
    // A monster of kind 1 with `hp` hit points and no magic defence on a cell.
    MonRec& Target(int32_t n, int32_t x, int32_t y, int32_t hp = 1000) {
        Kind(1).Hp = hp;
        MonRec& m = PlaceMonster(n, x, y);
        m.Hp = hp;
        return m;
    }
    // The pictures shown of one sprite set.
    std::vector<SkillSprite> ShownOf(int32_t set) const {
        std::vector<SkillSprite> out;
        for (const SkillSprite& s : shown) {
            if (s.set == set) out.push_back(s);
        }
        return out;
    }

    std::vector<SkillSprite> shown;
    std::vector<std::string> given;
};

}  // namespace kz::testing
