#include "fuzz_world.h"

#include <memory>

#include "display/display.h"
#include "display/map_loader.h"
#include "display/screens.h"
#include "fuzz_support.h"
#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "mkdata/writers/maps.h"
#include "mkdata/writers/monsters.h"
#include "mkdata/writers/npcs.h"
#include "mkdata/writers/save_template.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/files/paths.h"
#include "platform/ui/controls.h"
#include "script/script_controls.h"
#include "script/script_runner.h"
#include "script/script_state.h"
#include "script/world_commands.h"
#include "world/attribute_panel.h"
#include "world/effect_slots.h"
#include "world/game_loop.h"
#include "world/hero_step.h"
#include "world/hooks.h"
#include "world/monster_table.h"
#include "world/state.h"

namespace kz::fuzz {
namespace {

// A generator of chance that depends on the input alone.
struct SeededChance {
    uint64_t state = 1;
    double Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits of the state, divided by 2^53, give a value from 0 up to but not
        // including 1. From state 1 the first result is about 0.4232.
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    }
};

SeededChance g_chance;
std::unique_ptr<ManualClock> g_clock;

}  // namespace

void PrepareWorld() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    const std::filesystem::path& root = GameFolder();
    if (!WriteFolderTree(root) || !WriteNpcs(root) || !WriteItems(root) ||
        !WriteSaveTemplate(root) || !WriteMaps(root) || !WriteMonsters(root)) {
        Broken("cannot write the sample world");
    }
    // The hero's own file, so that the saves of level-ups and story events are written.
    WriteNewSaveFile(root / "Save" / "张三.kzs", "张三", "战士", 5);
    ClearPathCache();
    Form& form = CreateForm("Form1", "fuzz", 1024, 768);
    CreateScriptControls(form);
    g_clock = std::make_unique<ManualClock>();
    SetRandomSource([] { return g_chance.Next(); });
    SetProcessEnd([](ExitStatus) { throw ProgramEnded{}; });
}

void EnterWorld(uint32_t seed) {
    PrepareWorld();
    ResetWorldState();
    ResetScriptState();
    ResetEffectSlots();
    hooks() = Hooks{};
    InstallScriptHooks();
    InstallRuleSteps();
    // The 2D back end's end, map load and ending, as the Sorvo program installs them.
    hooks().CloseDisplay = CloseDisplay;
    hooks().LoadMainMap = LoadMainMap;
    hooks().ShowEnding = ShowEnding;
    hooks().KeyPressed = [](int) { return true; };  // the player answers every wait
    g_chance.state = seed | 1;
    GameLevel = 1;
    Hero.ID = "张三";
    Hero.ZhiYe = "战士";
    Hero.Level = 5;
    Hero.HP = Hero.HpMax = 60;
    Hero.Mp = Hero.MpMax = 30;
    Hero.Dc = 3;
    Hero.DcMax = 8;
    Hero.Df = Hero.DfMax = 2;
    Hero.Acc = 10;
    Hero.DcSpeed = 5;
    Hero.Heavy = 50;
    Hero.Money = 1000;
    Hero.ActState = "停";
    for (int i = 1; i <= kSkillTextCount; ++i) Hero.M[i] = "??1";
    GoPoint = {1, 1, 13, 13};
    LoadMonKinds(GameLevel);
    ReadMainMap(1);
    DoMove("#move 0101 13 13");
}

// Needs the clock PrepareWorld makes. Forty frames move it 1040 ms.
void PlayFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        g_clock->Advance(26);
        RunFrame();
    }
}

void ClickLinks() {
    for (int32_t k = 1; k <= 6; ++k) {
        // Looked up anew on each pass, since the script run by one link may change the captions
        // and targets of the next.
        const Control* link = MainControl("Lb", k);
        if (link && !link->Caption.empty()) GotoLabel(LinkTarget[k]);
    }
}

}  // namespace kz::fuzz
