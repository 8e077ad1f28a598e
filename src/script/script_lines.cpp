/*
 * Turns script text into upper-case lines and maps a command line to its enum value through an
 * ordered prefix table. The splitting comes first, since the keywords are compared in upper case
 * only. Nothing here runs a command or keeps state between calls.
 */
#include "script/script_lines.h"

#include "platform/text/text.h"

namespace kz {

namespace {

// A word that begins another must stand after the longer one in the table, or the longer one could
// never match.
struct Keyword {
    std::string_view word;
    ScriptCommand command;
};

// Tested in this order; the first prefix that matches wins.
constexpr Keyword kKeywords[] = {
    {"#IF", ScriptCommand::kIf},
    {"#B1", ScriptCommand::kLink1},
    {"#B2", ScriptCommand::kLink2},
    {"#B3", ScriptCommand::kLink3},
    {"#B4", ScriptCommand::kLink4},
    {"#B5", ScriptCommand::kLink5},
    {"#B6", ScriptCommand::kLink6},
    {"#BUY", ScriptCommand::kBuy},
    {"#MOB", ScriptCommand::kMob},
    {"#MONCK", ScriptCommand::kMonCk},
    {"#UNNPC", ScriptCommand::kUnNpc},
    {"#ITEMCK", ScriptCommand::kItemCk},
    {"#CHANGE", ScriptCommand::kChange},
    {"#KILLNPC", ScriptCommand::kKillNpc},
    {"#KILLMONALL", ScriptCommand::kKillMonAll},
    {"#WLEVELUP", ScriptCommand::kWLevelUp},
    {"#KILLMON", ScriptCommand::kKillMon},
    {"#GIVE", ScriptCommand::kGive},
    {"#TAKE", ScriptCommand::kTake},
    {"#GOTO", ScriptCommand::kGoto},
    {"#ELSE", ScriptCommand::kElse},
    {"#ENDIF", ScriptCommand::kEndIf},
    {"#ENDBUY", ScriptCommand::kEndBuy},
    {"#MC5", ScriptCommand::kMc5},
    {"#WUP", ScriptCommand::kWUp},
    {"#SELL", ScriptCommand::kSell},
    {"#BANK", ScriptCommand::kBank},
    {"#MOVE", ScriptCommand::kMove},
    {"#OVER", ScriptCommand::kOver},
    {"#GAMESTOP", ScriptCommand::kGameStop},
    {"#GAMESTART", ScriptCommand::kGameStart},
    {"#GAMEEND", ScriptCommand::kGameEnd},
    {"#BACKCITY", ScriptCommand::kBackCity},
    {"#GOMAP", ScriptCommand::kGoMap},
    {"#END", ScriptCommand::kEnd},
};

}  // namespace

// The "@" added at the end closes the last line, so the loop needs no special case for it. With
// room for two lines, "a", ";x", an empty line and "b" give "A" and "B".
std::vector<std::string> SplitScriptLines(std::string_view text, size_t max_lines) {
    // "@" is ASCII and so never part of a multi-byte character of the UTF-8 text.
    const std::string flat = UCase(Replace(text, "\r\n", "@")) + "@";
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at = flat.find('@'); at != std::string::npos; at = flat.find('@', from)) {
        std::string_view piece(flat.data() + from, at - from);
        from = at + 1;
        // Dropped lines are passed over before the limit is tested, so they use up none of
        // `max_lines`. The empty test must come first because the other reads piece[0].
        if (piece.empty() || piece[0] == ';') continue;
        if (lines.size() >= max_lines) break;
        lines.emplace_back(piece);
    }
    return lines;
}

// Only the beginning counts: whatever follows the keyword is left for the command's own argument
// reading.
ScriptCommand MatchCommand(std::string_view line) {
    for (const Keyword& k : kKeywords) {
        if (line.starts_with(k.word)) return k.command;
    }
    return ScriptCommand::kNone;
}

// #ELSE and #ENDIF have to act while lines are skipped, or skipping could not end within the run.
// #ITEMCK and #MONCK are not among the four, so a skipped block does not evaluate them.
bool IsUngated(ScriptCommand command) {
    return command == ScriptCommand::kIf || command == ScriptCommand::kElse ||
           command == ScriptCommand::kEndIf || command == ScriptCommand::kEndBuy;
}

}  // namespace kz
