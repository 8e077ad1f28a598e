// The script runner: a script text split into lines and run from a line, each command line
// dispatched by its keyword and each text line sent to the dialogue box or the shop list;
// dialogue links and "#GOTO" jump to labels; NPC scripts come from the NPC table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

constexpr int kMaxRunDepth = 32;          // runs nested inside one another
constexpr int64_t kMaxRunLines = 100000;  // lines of one outermost run with all it nests

// Runs a script text from `start_line`. Below 1 it is an entry script: every kept line is
// emptied first, it runs from line 1 and the dialogue box keeps its visibility; from 1 on
// the dialogue box is shown. The text and link captions are emptied either way. Past
// kMaxRunDepth nested runs or kMaxRunLines lines every level of the run ends silently.
void RunScript(std::string text, int32_t start_line);

// Follows a dialogue link or a "#GOTO": "OVER" (any letter case) closes the dialogue; any
// other label runs the last script again from its "#LABEL " line; an unknown one does
// nothing.
void GotoLabel(std::string_view label);

// Talks to the NPC of that code on the current sub-map (its script from the NPC table,
// from line 1). Without a row the box opens empty.
void RunNpcScript(std::string_view npc_code);

// Installs hooks().RunScript, hooks().DoMove and hooks().DoGive.
void InstallScriptHooks();

}  // namespace kz
