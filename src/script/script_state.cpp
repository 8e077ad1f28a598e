/*
 * Holds the single set of interpreter globals that nested runs share, and clears them together so
 * nothing left by one run reaches the next test.
 */
#include "script/script_state.h"

namespace kz {

CheckedArray<std::string, 1, kScriptLineMax> ScriptLines;
int32_t ScriptLineCount = 0;
int32_t ScriptSkip = 0;
int32_t ScriptBuyMode = 0;
std::string ScriptText;
CheckedArray<std::string, 1, kLinkCount> LinkTarget;

void ResetScriptState() {
    ScriptLines.Fill(std::string());
    ScriptLineCount = 0;
    ScriptSkip = 0;
    ScriptBuyMode = 0;
    ScriptText.clear();
    LinkTarget.Fill(std::string());
}

}  // namespace kz
