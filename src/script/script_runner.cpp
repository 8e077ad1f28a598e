#include "script/script_runner.h"

#include <memory>

#include "platform/draw2d/picture.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "script/bag_commands.h"
#include "script/npc_table.h"
#include "script/script_args.h"
#include "script/script_conditions.h"
#include "script/script_controls.h"
#include "script/script_lines.h"
#include "script/script_state.h"
#include "script/script_variables.h"
#include "script/world_commands.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/state.h"
#include "world/submap_entry.h"

namespace kz {

namespace {

// These three belong to the outermost run and are reset only when a new one starts at depth 0.
int g_depth = 0;           // runs in progress, the outermost counting as 1
int64_t g_lines_run = 0;   // lines the outermost run and all it nested have run
bool g_bound_hit = false;  // a bound was passed: every level of this run ends

// Counts a run in progress for as long as it lives.
class RunDepth {
public:
    // Tying the count to an object's lifetime lowers it on every early return of RunScript.
    RunDepth() { ++g_depth; }
    ~RunDepth() { --g_depth; }
    RunDepth(const RunDepth&) = delete;
    RunDepth& operator=(const RunDepth&) = delete;
};

// The caption of LSay with one more line.
void AppendDialogueLine(const std::string& line) {
    if (Control* say = MainControl("LSay")) say->Caption += line + "\r\n";
}

// "#B2 Yes SHOP" shows the first argument and keeps the second as the target. With one argument
// GetArg returns it for both, so the caption is also the target.
void SetLink(int k, std::string_view line) {
    SetMainCaption("Lb", GetArg(line, 1), k);
    LinkTarget[k] = GetArg(line, 2);
}

// The skill icon of skill 5 on the skills page.
void ShowSkill5Icon() {
    Control* icon = MainControl("McI", 5);
    if (icon == nullptr) return;
    std::optional<Surface> picture =
        LoadPicture(ProgramPath("date\\mgc\\ico\\5.bmp"), kGamePictures);
    // A picture that fails to load clears the icon instead of leaving the former one.
    icon->SetPicture(picture ? std::make_shared<Surface>(std::move(*picture)) : nullptr);
}

// "#MC5": skill 5 learned at level 1 when it was not yet learned, and the level-up flash.
void LearnSkill5() {
    std::string& m5 = Hero.M[5];
    if (Right(m5, 1) == "0") {
        m5 = "??1";
        ShowSkill5Icon();
    }
    AddEffect(kEffectLevelUp, 0, 0, 0);
}

// Shows one service panel with the side panel; the other three, which share its place,
// are hidden, so that one panel's buttons never lie over another's.
void ShowOneServicePanel(std::string_view panel) {
    ShowMainControl("Psys2", true);
    for (const char* name : {"Pbuy", "Psell", "Pbank", "PwUP"}) {
        ShowServicePanelControl(name, name == panel);
    }
}

// Clears the item picture and price too, which #BUY leaves alone.
void ShowServicePanel(const char* panel) {
    ShowOneServicePanel(panel);
    ClearShopPicture();
}

// kEndRun ends the current run only; a run that reached it through #GOTO goes on after its own
// jump line.
enum class LineResult { kGoOn, kEndRun };

LineResult RunCommand(const std::string& line) {
    const ScriptCommand command = MatchCommand(line);
    if (ScriptSkip != 0 && !IsUngated(command)) return LineResult::kGoOn;
    switch (command) {
        case ScriptCommand::kIf:
            if (!TestIf(line)) ScriptSkip = 1;
            break;
        case ScriptCommand::kLink1:
        case ScriptCommand::kLink2:
        case ScriptCommand::kLink3:
        case ScriptCommand::kLink4:
        case ScriptCommand::kLink5:
        case ScriptCommand::kLink6:
            SetLink(static_cast<int>(command) - static_cast<int>(ScriptCommand::kLink1) + 1, line);
            break;
        case ScriptCommand::kBuy:
            ScriptBuyMode = 1;
            if (Control* list = MainControl("BuyList")) list->ClearList();
            ShowOneServicePanel("Pbuy");
            break;
        case ScriptCommand::kMob:
            DoMob(line);
            break;
        case ScriptCommand::kMonCk:
            if (!TestMonCk(line)) ScriptSkip = 1;
            break;
        case ScriptCommand::kUnNpc:
            DoUnNpc(line);
            break;
        case ScriptCommand::kItemCk:
            if (!TestItemCk(line)) ScriptSkip = 1;
            break;
        case ScriptCommand::kChange:
            DoChange(line);
            break;
        case ScriptCommand::kKillNpc:
            DoKillNpc(line);
            break;
        case ScriptCommand::kKillMonAll:
            DoKillMonAll(line);
            break;
        case ScriptCommand::kWLevelUp:
            DoWLevelUp(line);
            break;
        case ScriptCommand::kKillMon:
            DoKillMon(line);
            break;
        case ScriptCommand::kGive:
            DoGive(line);
            break;
        case ScriptCommand::kTake:
            DoTake(line);
            break;
        case ScriptCommand::kGoto:
            GotoLabel(GetArg(line, 1));
            break;
        case ScriptCommand::kElse:
            --ScriptSkip;
            break;
        case ScriptCommand::kEndIf:
            ScriptSkip = 0;
            break;
        case ScriptCommand::kEndBuy:
            ScriptBuyMode = 0;
            break;
        case ScriptCommand::kMc5:
            LearnSkill5();
            break;
        case ScriptCommand::kWUp:
            ShowServicePanel("PwUP");
            break;
        case ScriptCommand::kSell:
            ShowServicePanel("Psell");
            break;
        case ScriptCommand::kBank:
            ShowServicePanel("Pbank");
            SetMainCaption("Bmoney", StrInt(Hero.Bank));
            break;
        case ScriptCommand::kMove:
            for (const char* name : {"Psell", "Pspt", "Pbuy", "Pbank"}) {
                ShowServicePanelControl(name, false);
            }
            ClearShopPicture();
            DoMove(line);
            return LineResult::kEndRun;
        case ScriptCommand::kOver:
            CloseDialogue();
            return LineResult::kEndRun;
        case ScriptCommand::kGameStop:
            GamePause = 1;
            return LineResult::kEndRun;
        case ScriptCommand::kGameStart:
            GamePause = 0;
            return LineResult::kEndRun;
        case ScriptCommand::kGameEnd:
            // The ending ends the process; nothing after it runs where it is installed.
            CallHook(hooks().ShowEnding);
            return LineResult::kEndRun;
        case ScriptCommand::kBackCity:
            ReturnToTown();
            return LineResult::kEndRun;
        case ScriptCommand::kGoMap:
            DoGoMap(line);
            break;
        case ScriptCommand::kEnd:
            return LineResult::kEndRun;
        case ScriptCommand::kNone:
            break;
    }
    return LineResult::kGoOn;
}

void RunTextLine(const std::string& line) {
    // Shop mode is asked first, so inside a #BUY block text lines are listed even while ScriptSkip
    // is set.
    if (ScriptBuyMode == 1) {
        if (Control* list = MainControl("BuyList")) list->AddItem(line);
    } else if (ScriptSkip == 0) {
        AppendDialogueLine(line);
    }
}

// True when this run may go on; false once a bound of the outermost run was passed.
bool WithinBounds() {
    if (g_bound_hit) return false;
    // Called once per run and once per line, so starting a run also uses up one of kMaxRunLines.
    // The flag makes callers stop too, where a plain return would let each of them carry on.
    if (g_depth > kMaxRunDepth || ++g_lines_run > kMaxRunLines) g_bound_hit = true;
    return !g_bound_hit;
}

}  // namespace

// A start below 1 runs from the first line without opening the dialogue box; 1 or more opens it
// and begins at that line. `text` is taken by value because GotoLabel passes ScriptText, which is
// assigned below.
void RunScript(std::string text, int32_t start_line) {
    // Must precede the RunDepth object, which raises the depth to 1.
    if (g_depth == 0) {
        g_lines_run = 0;
        g_bound_hit = false;
    }
    RunDepth depth;
    if (!WithinBounds()) return;

    ScriptText = text;
    ScriptSkip = 0;
    ScriptBuyMode = 0;
    ScriptLineCount = 0;
    if (start_line < 1) {
        // Only this path empties the table; otherwise old lines stay beyond ScriptLineCount.
        ScriptLines.Fill(std::string());
        start_line = 1;
    } else {
        ShowMainControl("Pspt", true);
    }
    SetMainCaption("LSay", "");
    for (int k = 1; k <= kLinkCount; ++k) SetMainCaption("Lb", "", k);

    for (std::string& line : SplitScriptLines(text, kScriptLineMax)) {
        ScriptLines[++ScriptLineCount] = std::move(line);
    }

    const int32_t last = ScriptLineCount;  // later changes to the count do not move the bound
    for (int32_t i = start_line; i <= last; ++i) {
        if (!WithinBounds()) return;
        // A copy, because a command may start a nested run that refills ScriptLines while this
        // line is still in use.
        const std::string line = ScriptLines[i];
        if (IsCommandLine(line)) {
            if (RunCommand(line) == LineResult::kEndRun) return;
        } else {
            RunTextLine(line);
        }
    }
}

// Apart from OVER, the label must equal the stored upper-case line exactly, so a lower-case one
// finds nothing. The first match wins, and an unknown label only clears ScriptSkip.
void GotoLabel(std::string_view label) {
    ScriptSkip = 0;
    if (UCase(label) == "OVER") {
        CloseDialogue();
        return;
    }
    const std::string wanted = "#LABEL " + std::string(label);
    for (int32_t i = 1; i <= ScriptLineCount; ++i) {
        if (ScriptLines[i] == wanted) {
            // Splitting the same text again gives the same numbering, so `i` still points at the
            // label line, which itself does nothing.
            RunScript(ScriptText, i);
            return;
        }
    }
}

void RunNpcScript(std::string_view npc_code) {
    const std::string map_name = MapNames.InRange(SubMap) ? MapNames[SubMap] : std::string();
    RunScript(UCase(ReadNpcScript(npc_code, map_name)), 1);
}

// Lets code that knows only the hook table start scripts, move and give; a script started this way
// during a run counts as nested.
void InstallScriptHooks() {
    hooks().RunScript = [](const std::string& text, int32_t start) { RunScript(text, start); };
    hooks().DoMove = [](const std::string& line) { DoMove(line); };
    hooks().DoGive = [](const std::string& line) { DoGive(line); };
}

}  // namespace kz
