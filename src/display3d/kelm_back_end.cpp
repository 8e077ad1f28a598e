#include "display3d/kelm_back_end.h"

#include "display3d/kelm_display.h"
#include "display3d/kelm_painter.h"
#include "display3d/kelm_screens.h"
#include "display3d/kelm_textures.h"
#include "world/hooks.h"

namespace kz {

void InstallKelmDisplay() {
    UseKelmLoaders();
    Hooks& h = hooks();
    h.DrawFrame = DrawKelmFrame;
    h.CloseDisplay = CloseKelmDisplay;
    h.LoadMainMap = LoadKelmMainMap;
    h.ShowEnding = ShowKelmEnding;
    h.ChooseSetColour = ChooseSetColour;
}

}  // namespace kz
