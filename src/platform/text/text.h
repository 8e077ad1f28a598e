// UTF-8 texts counted by characters, and the GBK code page used at file and peer boundaries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// GBK bytes to UTF-8. A byte sequence that is not GBK becomes U+FFFD (one per bad byte), and
// a lead byte cut off by the end of the text is dropped: never a crash, never an over-read.
std::string GbkToUtf8(std::string_view gbk);
// The same into `utf8`, whose content it replaces and whose room it reuses (readers of many
// large files).
void GbkToUtf8(std::string_view gbk, std::string& utf8);
// The same for a piece of a longer GBK text cut at an ASCII byte, as it comes out of the
// whole text decoded at once: unless the piece ends the text, a lead byte at its end had a
// byte after it that no GBK character ends with, so it is a bad byte (U+FFFD).
void GbkToUtf8(std::string_view gbk, std::string& utf8, bool ends_text);

// UTF-8 to GBK. A character GBK cannot hold, or a broken UTF-8 sequence, becomes "?".
std::string Utf8ToGbk(std::string_view utf8);

// The length of a text in GBK bytes: 1 for an ASCII character, 2 for a Chinese one.
int32_t GbkLength(std::string_view utf8);

// True when the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The character-wise helpers below count code points. A broken UTF-8 byte counts as one
// character of its own, so no helper splits or over-reads a text.

// The number of characters.
int32_t Len(std::string_view text);

// The first n characters (all of them when n exceeds the length, "" when n <= 0).
std::string Left(std::string_view text, int32_t n);

// The last n characters.
std::string Right(std::string_view text, int32_t n);

// From character `start` (counted from 1) on, `length` characters (a negative length: to the
// end). A start past the end gives ""; a start below 1 counts as 1.
std::string Mid(std::string_view text, int32_t start, int32_t length = -1);

// The position (counted from 1, in characters) of the first `find` in `text` at or after
// character `start`; 0 when there is none or `start` lies past the end. An empty `find`
// gives `start` when it lies within the text.
int32_t InStr(std::string_view text, std::string_view find, int32_t start = 1);

// ASCII letters to upper and lower case; every other character (Chinese included) unchanged.
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

// True when the texts are equal but for the letter case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Blanks (U+0020 only) removed from the left, the right or both ends.
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string Trim(std::string_view text);

// Every `find` replaced by `with`, scanning left to right (an empty `find` changes nothing).
std::string Replace(std::string_view text, std::string_view find, std::string_view with);

// The parts between separators: "a,,b" on "," gives "a", "", "b"; "" gives one empty part.
// An empty separator gives the whole text as one part.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// n blanks ("" for n <= 0).
std::string Space(int32_t n);

// The text of one code point (U+FFFD for a value that is not one).
std::string ChrW(uint32_t code_point);

// The code point of the first character (0 for an empty text, U+FFFD for a broken byte).
uint32_t AscW(std::string_view text);

}  // namespace kz
