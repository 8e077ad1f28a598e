// The Kelm program's start-up table: its sprite back end, its own runner variants and the
// rules and texts in which it plays differently from the Sorvo build.
#pragma once

#include "effects/skill_runner.h"
#include "mainwindow/main_window.h"

namespace kz {

// The Kelm window's title.
inline constexpr const char* kKelmCaption = "KZVelden KELM模式";

// The Kelm back end's display routines.
DisplayBackEnd KelmDisplay();

// The rules in which the Kelm build's skill runners differ.
SkillRules KelmSkillRules();

// Installs the Kelm build's rule and text variants: the hero's blow marks no paralysed
// monster, monsters keep their tint and a melee blow marks no paralysed hero, the spirit
// stays at 0 MP and keeps closer, the main window's texts, places and spirit upkeep, and
// the trade window's busy lines and cleared descriptions. Call before the window is built.
void InstallKelmRules();
// Puts the Sorvo build's rules and texts back (tests that run both builds).
void UseSorvoRules();

// Installs the Kelm loaders, the set aura's colour, the map-effect and skill runners drawn
// through the Kelm painter with the Kelm build's longer transformation and its skill rules,
// and the rule and text variants above.
void InstallKelmHooks();

}  // namespace kz
