// The skills page `Pmc`: the fifteen skills' descriptions and costs, learning a level with
// skill points through the yes/no box `Psplyn`, and binding active skills to F1 to F8
// through the chooser `Pf`.
#pragma once

#include <cstdint>
#include <string>

#include "mainwindow/item_info.h"

namespace kz {

class Form;

constexpr int32_t kSkillPageCount = 15;
constexpr int32_t kSkillTopLevel = 3;  // no skill is learned past this level

// One skill of the page.
struct SkillInfo {
    const char* name;     // in the learn question
    const char* title;    // the description's line 1 name
    const char* mp_text;  // "" for passive skills and for 炼尸咒, whose text is the build's
    const char* line2;    // what the skill does
    int32_t base_cost;    // points of level 1; each level costs one more
    int32_t needs;        // the skill that must be at level 2 first, 0 none
    bool passive;         // takes no hot key
};
// Skill n (1..15); skill 1 for any other number.
const SkillInfo& SkillInfoOf(int32_t n);

// The points skill n's next level costs: its base cost plus its present level.
int32_t NextLevelCost(int32_t n);
// Every condition of learning skill n's next level: below the top level, enough points,
// the needed skill at level 2, skill 5 first given by a script, the hero not transformed.
bool CanLearn(int32_t n);
// The learn question: "学习『<name>』这个技能吗".
std::string LearnQuestion(int32_t n);
// Skill n's two description lines at its present level.
ItemInfoLines SkillDescription(int32_t n);

// Wires the icons `McI`(1..15), the learn box and the hot-key chooser.
void WireSkillsPage(Form& form);

// The pointer over skill n's icon: its description in the description box.
void PointAtSkill(int32_t n);
// A button pressed on skill n's icon: the learn question (left), the hot-key chooser or the
// passive-skill notice (right).
void SkillMouseDown(int32_t n, int32_t button);
// "是": learns the skill the question names, when it still can be learned.
void LearnClick();
// The hot-key button Fk pressed, and released: skill `SelMgcNo` takes key Fk.
void HotKeyMouseDown(int32_t k);
void BindHotKey(int32_t k);

// The skill whose hot key is being chosen, and the skill the learn box asks about.
extern int32_t SelMgcNo;
extern int32_t LearnSkillNo;

// Forgets the two (tests).
void ResetSkillsPage();

}  // namespace kz
