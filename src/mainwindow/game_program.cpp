#include "mainwindow/game_program.h"

#include <memory>

#include "display/display.h"
#include "display/frame_composer.h"
#include "display/loaders.h"
#include "display/map_loader.h"
#include "display/screens.h"
#include "display/sorvo_painter.h"
#include "display/sound_player.h"
#include "effects/map_effects.h"
#include "effects/skill_runner.h"
#include "platform/core/random.h"
#include "platform/sound/sound.h"
#include "script/script_runner.h"
#include "world/hero_step.h"
#include "world/hooks.h"
#include "world/item_use.h"

namespace kz {

DisplayBackEnd SorvoDisplay() {
    DisplayBackEnd d;
    d.OpenDisplay = [](Form& form) { OpenDisplay(form); };
    d.ShowSplash = ShowSplash;
    d.LoadStartResources = LoadStartResources;
    d.ShowIntroPicture = ShowIntroPicture;
    return d;
}

void InstallSorvoDisplay() {
    UseSorvoLoaders();
    Hooks& h = hooks();
    h.DrawFrame = DrawFrame;
    h.CloseDisplay = CloseDisplay;
    h.LoadMainMap = LoadMainMap;
    h.ShowEnding = ShowEnding;
    h.ChooseSetColour = nullptr;  // no aura
    InstallMapEffectRunners(SorvoPainter());
    InstallSkillRunners();
}

void InstallGameHooks() {
    Hooks& h = hooks();
    h.LoadBodyLook = SetBodyLook;
    // The frames cached for the old look are dropped before the new look's offsets come in, so the
    // two are not mixed.
    h.LoadWeaponLook = [](int32_t look) {
        WeaponFrames.Clear();
        LoadWeaponOffsets(look);
    };
    InstallSoundPlayer();
    InstallScriptHooks();
    InstallRuleSteps();
    h.UseItem = UseItem;
}

int RunGameProgram(const std::string& caption, const std::string& instance_name,
                   DisplayBackEnd display, void (*install_display)()) {
    FixSeedFromEnvironment();
    // Static, so that the sink outlives this call: only its raw pointer is handed on.
    static std::unique_ptr<SoundSink> sink = MakeMixerSoundSink();
    InstallSoundSink(sink.get());
    InstallGameHooks();
    install_display();
    return RunMainWindow(GameProgram{caption, instance_name, std::move(display)});
}

}  // namespace kz
