// The main-map load behind the loading screen.
#include "display/map_loader.h"

#include "display/display.h"
#include "display/loaders.h"
#include "display/screens.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace kz {
namespace {

// The border strips and the minimap box hidden while a main map loads.
constexpr const char* kStrips[] = {"PbkUp",    "PbkLeft",  "PbkRight",
                                   "PBkDown1", "PbkDown2", "Pminimap"};

}  // namespace

void ShowMapStrips(bool visible) {
    Form* form = GameScreen != nullptr ? GameScreen->form() : nullptr;
    if (form == nullptr) return;
    for (const char* name : kStrips) {
        if (Control* c = form->Find(name)) c->Visible = visible;
    }
    if (!visible) {
        if (Control* side = form->Find("Psys2")) side->Visible = false;
    }
}

void LoadMainMap(int32_t m) {
    ShowMapStrips(false);
    DoEvents();
    FillAndPresent(0);
    Blit(BackBuffer, 356, 184, TitlePicB);
    Blit(BackBuffer, 596, 464, TitlePicA);
    DoEvents();
    Present();
    EmptyMapCaches();
    ReadMainMap(m);
    ShowMapStrips(true);
}

}  // namespace kz
