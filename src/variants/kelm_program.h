// The Kelm program's start-up table: its sprite back end and its own runner variants.
#pragma once

#include "effects/skill_runner.h"
#include "mainwindow/main_window.h"

namespace kz {

// The Kelm back end's display routines.
DisplayBackEnd KelmDisplay();

// The rules in which the Kelm build's skill runners differ.
SkillRules KelmSkillRules();

// Installs the Kelm loaders, the set aura's colour, and the map-effect and skill runners
// drawn through the Kelm painter with the Kelm build's longer transformation and its skill
// rules.
void InstallKelmHooks();

}  // namespace kz
