// The drivers SDL may use, and the end of the program with its display.
#include "platform/ui/window_display.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace kz {
namespace {

// A test's replacement of the end.
std::function<void(const char*)>& LostEnd() {
    static std::function<void(const char*)> end;
    return end;
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib calls this when the connection to the server breaks; it must not return.
int OnXConnectionLost(Display*) {
    DisplayLost("the connection to the X server broke");
}
#endif

}  // namespace

void ChooseDisplayDrivers() {
    // A hint of normal priority: SDL_VIDEODRIVER in the environment still wins (the tests'
    // "dummy", or a player's own choice).
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kDisplayDrivers);
}

void WatchForDisplayLoss() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL opens libX11 itself; the handler is the library's, one for every connection.
    XSetIOErrorHandler(OnXConnectionLost);
#endif
}

void DisplayLost(const char* why) {
    if (LostEnd()) LostEnd()(why);
    // Only what cannot fail is done here: Xlib may be in the middle of a call.
    const std::string line = std::string(program_invocation_short_name) +
                             ": the display has gone away (" + why + "); the program ends\n";
    ssize_t written = 0;
    while ((written = write(STDERR_FILENO, line.data(), line.size())) < 0 && errno == EINTR) {
    }
    _exit(kDisplayLostStatus);
}

void SetDisplayLostEnd(std::function<void(const char* why)> end) {
    LostEnd() = std::move(end);
}

}  // namespace kz
