// Key codes (the Windows virtual-key numbering the game's handlers test), mouse buttons and
// the shift mask of mouse and key events.
#pragma once

#include <cstdint>

namespace kz::vk {

// Keys. Letters are 'A'..'Z' (65-90) and the digits of the main row '0'..'9' (48-57).
inline constexpr int32_t kBack = 8;
inline constexpr int32_t kTab = 9;
inline constexpr int32_t kReturn = 13;
inline constexpr int32_t kShift = 16;
inline constexpr int32_t kControl = 17;
inline constexpr int32_t kMenu = 18;  // Alt
inline constexpr int32_t kPause = 19;
inline constexpr int32_t kCapital = 20;
inline constexpr int32_t kEscape = 27;
inline constexpr int32_t kSpace = 32;
inline constexpr int32_t kPrior = 33;  // Page Up
inline constexpr int32_t kNext = 34;   // Page Down
inline constexpr int32_t kEnd = 35;
inline constexpr int32_t kHome = 36;
inline constexpr int32_t kLeft = 37;
inline constexpr int32_t kUp = 38;
inline constexpr int32_t kRight = 39;
inline constexpr int32_t kDown = 40;
inline constexpr int32_t kInsert = 45;
inline constexpr int32_t kDelete = 46;
inline constexpr int32_t kNumpad0 = 96;  // ..kNumpad0 + 9
inline constexpr int32_t kMultiply = 106;
inline constexpr int32_t kAdd = 107;
inline constexpr int32_t kSubtract = 109;
inline constexpr int32_t kDecimal = 110;
inline constexpr int32_t kDivide = 111;
inline constexpr int32_t kF1 = 112;  // ..kF1 + 11 = F12 (123)
inline constexpr int32_t kF12 = 123;
inline constexpr int32_t kNumLock = 144;
inline constexpr int32_t kScroll = 145;
inline constexpr int32_t kSemicolon = 186;
inline constexpr int32_t kEquals = 187;
inline constexpr int32_t kComma = 188;
inline constexpr int32_t kMinus = 189;
inline constexpr int32_t kPeriod = 190;
inline constexpr int32_t kSlash = 191;
inline constexpr int32_t kGrave = 192;  // the tilde key, under ESC
inline constexpr int32_t kLeftBracket = 219;
inline constexpr int32_t kBackslash = 220;
inline constexpr int32_t kRightBracket = 221;
inline constexpr int32_t kQuote = 222;
inline constexpr int32_t kKeyCount = 256;  // codes are 0..255

// Mouse buttons as events report them (and as IsMouseButtonDown takes them).
inline constexpr int32_t kLeftButton = 1;
inline constexpr int32_t kRightButton = 2;
inline constexpr int32_t kMiddleButton = 4;

// The shift argument of mouse and key events: a mask of these.
inline constexpr int32_t kShiftMask = 1;
inline constexpr int32_t kCtrlMask = 2;
inline constexpr int32_t kAltMask = 4;

}  // namespace kz::vk
