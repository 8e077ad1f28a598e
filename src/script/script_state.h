// The run state of the script interpreter, shared by every run and every nested run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/checked.h"

namespace kz {

constexpr int kScriptLineMax = 999;  // lines kept from one script text
constexpr int kLinkCount = 6;        // dialogue links Lb(1)..Lb(6)

extern CheckedArray<std::string, 1, kScriptLineMax> ScriptLines;  // kept lines of the script
extern int32_t ScriptLineCount;                                   // lines kept by the last split
extern int32_t ScriptSkip;      // 0 while lines run; else gated lines are passed over
extern int32_t ScriptBuyMode;   // 1 between "#BUY" and "#ENDBUY": text lines go to the shop
extern std::string ScriptText;  // the text last handed to RunScript
extern CheckedArray<std::string, 1, kLinkCount> LinkTarget;  // label behind each link

// Puts the run state back to its process-start value (for tests).
void ResetScriptState();

}  // namespace kz
