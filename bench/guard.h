// What every benchmark runs under: a message box is shown on stderr and answered OK, and an
// end of the process (which no benchmark means: a picture that cannot be loaded ends the
// game after its message) stops the whole run at once with status 1, instead of a quiet
// status 0 that cuts the report short.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "display/display.h"
#include "platform/ui/msgbox.h"

namespace kz::bench {

// Installs both; a benchmark that replaces them puts them back with this when it ends.
inline void GuardRun() {
    SetMessageBoxHook([](const MsgBoxRequest& box) {
        std::fprintf(stderr, "message box: %s\n", box.text.c_str());
        return kMsgOk;
    });
    SetProcessEnd([](ExitStatus) {
        std::fprintf(stderr, "a benchmark ended the process: it met something it did not set up\n");
        std::fflush(nullptr);
        std::_Exit(1);
    });
}

}  // namespace kz::bench
