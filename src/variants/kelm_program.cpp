#include "variants/kelm_program.h"

#include "display3d/kelm_back_end.h"
#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "effects/map_effects.h"

namespace kz {

namespace {

// The Kelm build's map-effect runners: a transformation lasts 901 frames.
constexpr MapEffectVariant kKelmMapEffects{.transform_restart = 900};

}  // namespace

DisplayBackEnd KelmDisplay() {
    DisplayBackEnd d;
    d.OpenDisplay = OpenKelmDisplay;
    d.ShowSplash = ShowKelmSplash;
    d.LoadStartResources = LoadKelmStartResources;
    d.ShowIntroPicture = ShowKelmIntroPicture;
    d.LoadMainMap = LoadKelmMainMap;
    d.CloseDisplay = [] { CloseKelmDisplay(); };
    return d;
}

void InstallKelmHooks() {
    InstallKelmDisplay();
    InstallMapEffectRunners(KelmPainter(), kKelmMapEffects);
}

}  // namespace kz
