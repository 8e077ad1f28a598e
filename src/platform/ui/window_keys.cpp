// SDL keys to the game's key codes, and the keyboard polled from the X server, which also
// answers while the window is hidden (the key under ESC brings a hidden game back).
#include "platform/ui/window_keys.h"

#include <SDL_syswm.h>

#include <array>
#include <utility>

#include "platform/core/clock.h"
#include "platform/ui/keys.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace kz {
namespace {

// Turns SDL scancodes, modifier bits and mouse buttons into the vk:: codes, and can ask the X
// server directly whether a key is held. Letters, digits, F1 to F12 and the keypad digits are
// converted by their offset in a run; other keys go through a table searched in order. The poll
// keeps its state in one static object: StartX11KeyPoll must find a display before X11KeyDown can
// answer, and StopX11KeyPoll clears it. Built without SDL's X11 driver, the same functions are
// stubs that report no poll.
struct KeyPair {
    SDL_Scancode scancode;
    int32_t code;
};

// Keys other than letters, digits and function keys.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, vk::kBack},
    {SDL_SCANCODE_TAB, vk::kTab},
    {SDL_SCANCODE_RETURN, vk::kReturn},
    {SDL_SCANCODE_KP_ENTER, vk::kReturn},
    {SDL_SCANCODE_LSHIFT, vk::kShift},
    {SDL_SCANCODE_RSHIFT, vk::kShift},
    {SDL_SCANCODE_LCTRL, vk::kControl},
    {SDL_SCANCODE_RCTRL, vk::kControl},
    {SDL_SCANCODE_LALT, vk::kMenu},
    {SDL_SCANCODE_RALT, vk::kMenu},
    {SDL_SCANCODE_PAUSE, vk::kPause},
    {SDL_SCANCODE_CAPSLOCK, vk::kCapital},
    {SDL_SCANCODE_ESCAPE, vk::kEscape},
    {SDL_SCANCODE_SPACE, vk::kSpace},
    {SDL_SCANCODE_PAGEUP, vk::kPrior},
    {SDL_SCANCODE_PAGEDOWN, vk::kNext},
    {SDL_SCANCODE_END, vk::kEnd},
    {SDL_SCANCODE_HOME, vk::kHome},
    {SDL_SCANCODE_LEFT, vk::kLeft},
    {SDL_SCANCODE_UP, vk::kUp},
    {SDL_SCANCODE_RIGHT, vk::kRight},
    {SDL_SCANCODE_DOWN, vk::kDown},
    {SDL_SCANCODE_INSERT, vk::kInsert},
    {SDL_SCANCODE_DELETE, vk::kDelete},
    {SDL_SCANCODE_KP_MULTIPLY, vk::kMultiply},
    {SDL_SCANCODE_KP_PLUS, vk::kAdd},
    {SDL_SCANCODE_KP_MINUS, vk::kSubtract},
    {SDL_SCANCODE_KP_PERIOD, vk::kDecimal},
    {SDL_SCANCODE_KP_DIVIDE, vk::kDivide},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::kNumLock},
    {SDL_SCANCODE_SCROLLLOCK, vk::kScroll},
    {SDL_SCANCODE_SEMICOLON, vk::kSemicolon},
    {SDL_SCANCODE_EQUALS, vk::kEquals},
    {SDL_SCANCODE_COMMA, vk::kComma},
    {SDL_SCANCODE_MINUS, vk::kMinus},
    {SDL_SCANCODE_PERIOD, vk::kPeriod},
    {SDL_SCANCODE_SLASH, vk::kSlash},
    {SDL_SCANCODE_GRAVE, vk::kGrave},
    {SDL_SCANCODE_LEFTBRACKET, vk::kLeftBracket},
    {SDL_SCANCODE_BACKSLASH, vk::kBackslash},
    {SDL_SCANCODE_RIGHTBRACKET, vk::kRightBracket},
    {SDL_SCANCODE_APOSTROPHE, vk::kQuote},
};

#if defined(SDL_VIDEO_DRIVER_X11)
// The X connection SDL opened, and the key state read last (kept 5 ms: the main loop asks
// on every pass).
struct X11Poll {
    // Borrowed from SDL and not closed here, so it is usable only while SDL's video is up. Null
    // means the poll is off.
    Display* display = nullptr;
    // One bit for each of the 256 X key codes: the code's bit is in byte code / 8, at position
    // code % 8.
    std::array<char, 32> keymap{};
    uint64_t read_at = 0;
    // Tells "not read yet" from a read at tick 0. Without it, a question within 5 ms of the
    // clock's start would be answered from the empty keymap.
    bool read_once = false;
};
X11Poll& Poll() {
    static X11Poll poll;
    return poll;
}

// The X key symbols of a key code (up to two: left and right variants).
std::pair<KeySym, KeySym> KeySymsOf(int32_t code) {
    // The lower-case symbol is enough, since both cases of a letter sit on one physical key: 'C'
    // gives XK_a + 2, which is XK_c.
    if (code >= 'A' && code <= 'Z') return {XK_a + (code - 'A'), NoSymbol};
    if (code >= '0' && code <= '9') return {XK_0 + (code - '0'), NoSymbol};
    if (code >= vk::kF1 && code <= vk::kF12) return {XK_F1 + (code - vk::kF1), NoSymbol};
    if (code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9) {
        return {XK_KP_0 + (code - vk::kNumpad0), XK_KP_Insert};
    }
    switch (code) {
        case vk::kBack:
            return {XK_BackSpace, NoSymbol};
        case vk::kTab:
            return {XK_Tab, NoSymbol};
        case vk::kReturn:
            // kKeys folds the main and the keypad Enter into one code, so both symbols are needed
            // here for the poll to agree with the events.
            return {XK_Return, XK_KP_Enter};
        case vk::kShift:
            return {XK_Shift_L, XK_Shift_R};
        case vk::kControl:
            return {XK_Control_L, XK_Control_R};
        case vk::kMenu:
            return {XK_Alt_L, XK_Alt_R};
        case vk::kEscape:
            return {XK_Escape, NoSymbol};
        case vk::kSpace:
            return {XK_space, NoSymbol};
        case vk::kPrior:
            return {XK_Prior, NoSymbol};
        case vk::kNext:
            return {XK_Next, NoSymbol};
        case vk::kEnd:
            return {XK_End, NoSymbol};
        case vk::kHome:
            return {XK_Home, NoSymbol};
        case vk::kLeft:
            return {XK_Left, NoSymbol};
        case vk::kUp:
            return {XK_Up, NoSymbol};
        case vk::kRight:
            return {XK_Right, NoSymbol};
        case vk::kDown:
            return {XK_Down, NoSymbol};
        case vk::kInsert:
            return {XK_Insert, NoSymbol};
        case vk::kDelete:
            return {XK_Delete, NoSymbol};
        case vk::kGrave:
            return {XK_grave, NoSymbol};
        case vk::kMinus:
            return {XK_minus, NoSymbol};
        case vk::kEquals:
            return {XK_equal, NoSymbol};
        case vk::kComma:
            return {XK_comma, NoSymbol};
        case vk::kPeriod:
            return {XK_period, NoSymbol};
        case vk::kSlash:
            return {XK_slash, NoSymbol};
        case vk::kSemicolon:
            return {XK_semicolon, NoSymbol};
        case vk::kQuote:
            return {XK_apostrophe, NoSymbol};
        case vk::kLeftBracket:
            return {XK_bracketleft, NoSymbol};
        case vk::kRightBracket:
            return {XK_bracketright, NoSymbol};
        case vk::kBackslash:
            return {XK_backslash, NoSymbol};
        default:
            // With no symbol to look up, X11KeyDown answers false for such a code, not nullopt.
            return {NoSymbol, NoSymbol};
    }
}
#endif

}  // namespace

// Scancodes name key positions, not the characters printed on them, so the result does not follow
// the user's keyboard layout.
int32_t KeyCodeFromSdl(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, so the run starts at 1 and 0 needs its own test. SDL_SCANCODE_5 gives
    // '1' + 4, which is '5'.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::kF1 + (sc - SDL_SCANCODE_F1);
    // The keypad is ordered the same way, with 0 last: KP_7 gives kNumpad0 + 1 + 6.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) {
        return vk::kNumpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    }
    if (sc == SDL_SCANCODE_KP_0) return vk::kNumpad0;
    for (const KeyPair& k : kKeys) {
        if (k.scancode == sc) return k.code;
    }
    return 0;
}

// Each KMOD_ mask tested here holds the left and the right key, so either one sets the bit. Lock
// states such as Caps Lock are ignored.
int32_t ShiftFromSdl(uint16_t mod) {
    int32_t shift = 0;
    if (mod & KMOD_SHIFT) shift |= vk::kShiftMask;
    if (mod & KMOD_CTRL) shift |= vk::kCtrlMask;
    if (mod & KMOD_ALT) shift |= vk::kAltMask;
    return shift;
}

int32_t ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return vk::kLeftButton;
        case SDL_BUTTON_RIGHT:
            return vk::kRightButton;
        case SDL_BUTTON_MIDDLE:
            return vk::kMiddleButton;
        default:
            return 0;
    }
}

#if defined(SDL_VIDEO_DRIVER_X11)
// A second call keeps the display found first, whatever window it is given.
bool StartX11KeyPoll(SDL_Window* window) {
    if (Poll().display) return true;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version and fails if it is not filled in first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Poll().display = info.info.x11.display;
    return Poll().display != nullptr;
}

void StopX11KeyPoll() {
    // Only forgets the display, which belongs to SDL, and clears read_once so that a later start
    // reads a new keymap.
    Poll() = {};
}
bool X11KeyPollActive() {
    return Poll().display != nullptr;
}

std::optional<bool> X11KeyDown(int32_t key_code) {
    X11Poll& p = Poll();
    if (!p.display) return std::nullopt;
    const uint64_t now = TickCount();
    // Several keys asked for in one pass share a single round trip to the server. A keymap read at
    // tick 100 still serves at 104 and is read again at 105.
    if (!p.read_once || now - p.read_at >= 5) {
        XQueryKeymap(p.display, p.keymap.data());
        p.read_at = now;
        p.read_once = true;
    }
    const auto [first, second] = KeySymsOf(key_code);
    for (KeySym sym : {first, second}) {
        if (sym == NoSymbol) continue;
        const KeyCode kc = XKeysymToKeycode(p.display, sym);
        // Key code 0 means that no key on the current layout carries the symbol. Otherwise code
        // 38, for example, is bit 6 of byte 4. Either variant being down is enough.
        if (kc != 0 && (p.keymap[kc / 8] >> (kc % 8)) & 1) return true;
    }
    return false;
}
#else
bool StartX11KeyPoll(SDL_Window*) {
    return false;
}
void StopX11KeyPoll() {}
bool X11KeyPollActive() {
    return false;
}
std::optional<bool> X11KeyDown(int32_t) {
    // Not false, so that a caller can tell a missing poll from a key that is up.
    return std::nullopt;
}
#endif

}  // namespace kz
