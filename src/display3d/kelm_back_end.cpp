/*
 * Points the shared picture caches and the set-colour hook at the Kelm functions.
 */
#include "display3d/kelm_back_end.h"

#include "display3d/kelm_painter.h"
#include "display3d/kelm_textures.h"
#include "world/hooks.h"

namespace kz {

void InstallKelmDisplay() {
    UseKelmLoaders();
    hooks().ChooseSetColour = ChooseSetColour;
}

}  // namespace kz
