// The launcher program: starts the window layer and runs Form1 until it closes.
#include "launcher/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "launcher/launcher_form.h"
#include "platform/files/paths.h"
#include "platform/shell/shell.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"

namespace kz {

int RunLauncher(int argc, char** argv) {
    // The document opener of the help page is a setting: KZVELDEN_OPENER, else xdg-open.
    if (const char* opener = std::getenv("KZVELDEN_OPENER"); opener != nullptr && *opener) {
        SetDocumentOpener(opener);
    }
    std::string error;
    if (!InitUi(&error)) {
        std::fprintf(stderr, "KZVelden: %s\n", error.c_str());
        return 1;
    }
    SetAppTitle("KZVelden");
    Form& form = BuildLauncherForm({WorkingFolder(), ProgramFolder()});
    form.Show();
    while (form.loaded()) WaitEvents(100);
    ShutdownUi();
    return 0;
}

}  // namespace kz
