// The main window's key handler during play: ESC with its one-time notice in `ESC.CFG`,
// the belt keys, the page keys, R, the skill keys F1 to F8, the screenshot and the quit.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kz {

// True once a difficulty was chosen: the keys that act on the hero work only then.
bool GameRunning();

// The window's KeyDown, seen before the control with the focus; a key it spends (the Home
// that shows or hides the command box) is set to 0, so the focus does not see it.
void MainKeyDown(int32_t& key_code, int32_t shift);

// "ESC.CFG" under the working folder.
std::filesystem::path EscConfigPath();
// The numeric value of its first item; 0 when the file is missing, empty or holds no number.
int32_t ReadEscFlag();
// Shows the ESC notice when it was not shown yet, then remembers that it was.
void EscNotice();
// The notice's text: three lines with an empty line between each.
const char* EscNoticeText();

// The belt key of the digit 1 to 6: the first bag slot with the belt item's name is used,
// else the belt slot itself; at most once in 600 ms.
void UseBeltKey(int32_t digit);

// The skill key Fn (n 1 to 8): every skill bound to it becomes the current one; skill 4
// switches the 震气斩 and skill 9 summons or dismisses the spirit.
void SkillKey(int32_t n);

}  // namespace kz
