// The script language's lines and command words: splitting a script text into kept lines
// and recognising a command line's keyword by prefix.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The kept lines of a script text: CR LF pairs and "@" end lines, the text is upper-cased,
// empty lines and lines beginning with ";" are dropped, at most `max_lines` are kept. A lone
// CR or LF stays inside its line; lines are not trimmed.
std::vector<std::string> SplitScriptLines(std::string_view text, size_t max_lines);

// A line beginning with "#" is a command line; every other kept line is a text line.
inline bool IsCommandLine(std::string_view line) {
    return !line.empty() && line[0] == '#';
}

// The command words in the order they are tested.
enum class ScriptCommand {
    kIf,
    kLink1,
    kLink2,
    kLink3,
    kLink4,
    kLink5,
    kLink6,
    kBuy,
    kMob,
    kMonCk,
    kUnNpc,
    kItemCk,
    kChange,
    kKillNpc,
    kKillMonAll,
    kWLevelUp,
    kKillMon,
    kGive,
    kTake,
    kGoto,
    kElse,
    kEndIf,
    kEndBuy,
    kMc5,
    kWUp,
    kSell,
    kBank,
    kMove,
    kOver,
    kGameStop,
    kGameStart,
    kGameEnd,
    kBackCity,
    kGoMap,
    kEnd,
    kNone,  // no keyword: does nothing (a label line is such a line)
};

// The first keyword, in table order, that the line begins with ("#KILLMONALL" before
// "#KILLMON", "#ENDIF" and "#ENDBUY" before "#END"; "#B10" is link 1).
ScriptCommand MatchCommand(std::string_view line);

// The four commands that act whatever ScriptSkip holds.
bool IsUngated(ScriptCommand command);

}  // namespace kz
