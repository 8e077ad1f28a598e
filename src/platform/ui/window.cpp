// The SDL window layer: one window surface per shown form, the event pump, presentation of
// the game view and captures.
#include "platform/ui/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/draw2d/font.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window_display.h"
#include "platform/ui/window_keys.h"
#include "platform/ui/window_paint.h"

namespace kz {
namespace {

constexpr uint64_t kRepaintMs = 30;  // a shown window is redrawn at least this often

// One form's SDL window. Windows use a window surface only (never a renderer).
struct Win {
    Form* form = nullptr;
    SDL_Window* window = nullptr;
    uint32_t id = 0;
    // Starts at the largest value so that the first Sync after creation sees a difference from the
    // form's serial and shows the window.
    uint64_t shown_serial = ~0ull;
    uint64_t raise_serial = 0;
    std::string caption;
    int32_t width = 0, height = 0;
    Surface canvas;
    uint64_t painted_at = 0;
};

struct UiState {
    bool started = false;
    bool dummy = false;  // the headless driver
    // Held by pointer, so a Win keeps its address when the list grows or shifts during a nested
    // pump.
    std::vector<std::unique_ptr<Win>> windows;
    // Asks the next RepaintDue to paint every visible window without waiting for kRepaintMs;
    // starts true for the first pass.
    bool dirty = true;
};

// The window layer's state.
UiState& Ui() {
    static UiState state;
    return state;
}

// Compares addresses without reading through `form`, so it can be asked about a form that is
// already destroyed.
bool FormExists(const Form* form) {
    const auto forms = Forms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

Win* WinOf(const Form* form) {
    for (auto& w : Ui().windows) {
        if (w->form == form) return w.get();
    }
    return nullptr;
}

Form* FormOfWindowId(uint32_t id) {
    for (auto& w : Ui().windows) {
        // A form can be gone while its SDL window still waits for the next Sync; events for that
        // window then find no form and are dropped.
        if (w->id == id) return FormExists(w->form) ? w->form : nullptr;
    }
    return nullptr;
}

PaintState StateFor(const Form& form) {
    PaintState s;
    const Control* held = form.capture;
    // A held button looks pressed only while the pointer is over it, so dragging off it releases
    // the look but not the capture.
    if (held && held->type == ControlType::CommandButton && form.hover == held) s.pressed = held;
    return s;
}

void Flip(Win& w) {
    SDL_Surface* screen = SDL_GetWindowSurface(w.window);
    if (!screen) return;
    // Window and canvas can differ in size for a moment around a resize, so only the part they
    // share is copied.
    const int32_t rows = std::min(screen->h, w.canvas.height());
    const int32_t cols = std::min(screen->w, w.canvas.width());
    if (rows <= 0 || cols <= 0) return;
    SDL_LockSurface(screen);
    // Both formats keep red, green and blue where the canvas has them and differ just in the top
    // byte, so rows are copied as they are. The copy goes row by row because the screen's pitch
    // may be wider than `cols` * 4 bytes.
    if (screen->format->format == SDL_PIXELFORMAT_RGB888 ||
        screen->format->format == SDL_PIXELFORMAT_ARGB8888) {
        for (int32_t y = 0; y < rows; ++y) {
            std::memcpy(
                static_cast<uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch,
                w.canvas.row(y), static_cast<size_t>(cols) * 4);
        }
    } else {
        SDL_ConvertPixels(cols, rows, SDL_PIXELFORMAT_RGB888, w.canvas.data(), w.canvas.width() * 4,
                          screen->format->format, screen->pixels, screen->pitch);
    }
    SDL_UnlockSurface(screen);
    SDL_UpdateWindowSurface(w.window);
}

void PaintWin(Win& w) {
    PaintForm(*w.form, w.canvas, StateFor(*w.form));
    Flip(w);
    w.painted_at = TickCount();
}

// Makes the SDL windows follow the forms: created on first show, titled, sized, shown,
// hidden (or minimised where a hidden window's keys cannot be read), destroyed with them.
void Sync() {
    UiState& ui = Ui();
    ui.windows.erase(std::remove_if(ui.windows.begin(), ui.windows.end(),
                                    [](auto& w) {
                                        if (FormExists(w->form)) return false;
                                        // Win has no destructor that frees its SDL window, so it
                                        // has to be destroyed here before the entry is erased.
                                        SDL_DestroyWindow(w->window);
                                        return true;
                                    }),
                     ui.windows.end());
    for (Form* form : Forms()) {
        Win* w = WinOf(form);
        if (!w) {
            // A form gets its window the first time it is seen visible; hiding it later keeps the
            // window.
            if (!form->Visible) continue;
            auto made = std::make_unique<Win>();
            made->form = form;
            // Created hidden; the shown_serial comparison further down is what shows it, in this
            // same pass. SDL gets at least 1 by 1 pixel even for a form of size zero.
            made->window = SDL_CreateWindow(form->Caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                            SDL_WINDOWPOS_CENTERED, std::max(1, form->Width),
                                            std::max(1, form->Height), SDL_WINDOW_HIDDEN);
            // Nothing is recorded on failure, so the next Sync tries again.
            if (!made->window) continue;
            made->id = SDL_GetWindowID(made->window);
            made->caption = form->Caption;
            made->width = form->Width;
            made->height = form->Height;
            // Taken over at creation, so raise requests made before the window existed do not
            // raise it again below.
            made->raise_serial = form->raise_serial();
            w = made.get();
            ui.windows.push_back(std::move(made));
            if (!ui.dummy) StartX11KeyPoll(w->window);
        }
        if (w->caption != form->Caption) {
            w->caption = form->Caption;
            SDL_SetWindowTitle(w->window, w->caption.c_str());
        }
        if (w->width != form->Width || w->height != form->Height) {
            // The form's own size is stored, not the clamped one: a width of 0 is kept as 0 while
            // SDL gets 1, so the next pass sees no change and does not resize again.
            w->width = form->Width;
            w->height = form->Height;
            SDL_SetWindowSize(w->window, std::max(1, w->width), std::max(1, w->height));
        }
        // The serial decides when to act and Visible decides what to do, so SDL is called once per
        // change and not on every pass.
        if (w->shown_serial != form->shown_serial()) {
            w->shown_serial = form->shown_serial();
            const uint32_t flags = SDL_GetWindowFlags(w->window);
            if (form->Visible) {
                if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(w->window);
                SDL_ShowWindow(w->window);
                ui.dirty = true;
            } else if (X11KeyPollActive() || ui.dummy) {
                SDL_HideWindow(w->window);
            } else {
                // The user can bring a minimised window back by hand; Handle then sees the restore
                // event and calls the form's Restored callback.
                SDL_MinimizeWindow(w->window);
            }
        }
        if (w->raise_serial != form->raise_serial()) {
            w->raise_serial = form->raise_serial();
            SDL_RaiseWindow(w->window);
        }
    }
}

void Handle(const SDL_Event& ev) {
    UiState& ui = Ui();
    switch (ev.type) {
        case SDL_WINDOWEVENT: {
            Form* form = FormOfWindowId(ev.window.windowID);
            if (!form) return;
            if (ev.window.event == SDL_WINDOWEVENT_CLOSE) InputCloseRequest(*form);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFocusLost(*form);
            if (ev.window.event == SDL_WINDOWEVENT_LEAVE) InputMouseLeave(*form);
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED && !form->Visible && form->Restored) {
                form->Restored();
            }
            ui.dirty = true;
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Form* form = FormOfWindowId(ev.button.windowID);
            const int32_t button = ButtonFromSdl(ev.button.button);
            if (!form || button == 0) return;
            const int32_t shift = ShiftFromSdl(static_cast<uint16_t>(SDL_GetModState()));
            if (ev.type == SDL_MOUSEBUTTONDOWN) {
                InputMouseDown(*form, button, shift, ev.button.x, ev.button.y, ev.button.clicks);
            } else {
                InputMouseUp(*form, button, shift, ev.button.x, ev.button.y);
            }
            ui.dirty = true;
            return;
        }
        case SDL_MOUSEMOTION: {
            if (Form* form = FormOfWindowId(ev.motion.windowID)) {
                InputMouseMove(*form, ShiftFromSdl(static_cast<uint16_t>(SDL_GetModState())),
                               ev.motion.x, ev.motion.y);
                if (form->capture) ui.dirty = true;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (Form* form = FormOfWindowId(ev.wheel.windowID)) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                InputMouseWheel(*form, x, y, -ev.wheel.y * 3);
                ui.dirty = true;
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Form* form = FormOfWindowId(ev.key.windowID);
            const int32_t code = KeyCodeFromSdl(ev.key.keysym.scancode);
            if (!form || code == 0) return;
            const int32_t shift = ShiftFromSdl(ev.key.keysym.mod);
            if (ev.type == SDL_KEYDOWN) {
                InputKeyDown(*form, code, shift);
            } else {
                InputKeyUp(*form, code, shift);
            }
            ui.dirty = true;
            return;
        }
        case SDL_TEXTINPUT:
            if (Form* form = FormOfWindowId(ev.text.windowID)) {
                InputText(*form, ev.text.text);
                ui.dirty = true;
            }
            return;
        case SDL_TEXTEDITING:
            if (Form* form = FormOfWindowId(ev.edit.windowID)) {
                InputTextEditing(*form, ev.edit.text);
                ui.dirty = true;
            }
            return;
        case SDL_QUIT:
            // With SDL's signal handlers off and the last window's close not quitting, SDL
            // asks to quit only when its display went away (its Wayland driver, when the
            // compositor goes); the close box of each window is what quits otherwise.
            DisplayLost("the window system ended the connection");
        default:
            return;
    }
}

void RepaintDue() {
    UiState& ui = Ui();
    const uint64_t now = TickCount();
    const bool dirty = ui.dirty;
    // Cleared before painting, so a mark set while the windows are painted survives for the next
    // pass.
    ui.dirty = false;
    for (size_t i = 0; i < ui.windows.size(); ++i) {
        Win& w = *ui.windows[i];
        if (!FormExists(w.form) || !w.form->Visible) continue;
        // A window painted at 1000 is skipped at 1020 unless something is dirty, and painted again
        // at 1030. The last test covers a clock value earlier than the last paint.
        if (dirty || now - w.painted_at >= kRepaintMs || now < w.painted_at) PaintWin(w);
    }
}

// One pass of the pump. The first Sync gives newly shown forms their windows before events are
// read; events come before timers, tooltips and sources, and painting comes last so that it shows
// what all of them changed.
void Pump(int32_t wait_ms) {
    Sync();
    SDL_Event ev;
    // The wait ends with the first event, which is already taken off the queue and so must be
    // handled here; the loop below drains the rest without waiting.
    if (wait_ms > 0 && SDL_WaitEventTimeout(&ev, wait_ms)) Handle(ev);
    // Handlers may pump again (re-entrant); every step looks its window up afresh.
    while (SDL_PollEvent(&ev)) Handle(ev);
    // Events are still read while busy, and the Sync and repaint below still run, so the windows
    // stay current during a long load.
    if (!IsBusy()) {
        FireDueTimers();
        ShowDueToolTips();
        PollEventSources();
    }
    // Handlers and timers may have shown, hidden, resized or destroyed forms; the windows must
    // follow before they are painted.
    Sync();
    RepaintDue();
}

}  // namespace

bool InitUi(std::string* error) {
    UiState& ui = Ui();
    if (ui.started) return true;
    // Ctrl-C and SIGTERM keep ending the process at once, as the game expects.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Window surfaces are presented as plain shared-memory pictures, not through an OpenGL
    // texture: on a machine without a GPU, software GL costs three times the CPU (measured
    // by bench/cpu_while_playing.sh). A setting: SDL_FRAMEBUFFER_ACCELERATION in the
    // environment wins over this default.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ChooseDisplayDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) {
            *error = std::string("no display to show the window on (") + SDL_GetError() + ")";
        }
        return false;
    }
    WatchForDisplayLoss();
    const char* driver = SDL_GetCurrentVideoDriver();
    ui.dummy = driver && std::strcmp(driver, "dummy") == 0;
    SDL_StartTextInput();
    SetEventPump(Pump);
    SetKeyStatePoller([](int32_t code) { return X11KeyDown(code); });
    SetMouseStatePoller([](int32_t button) -> std::optional<bool> {
        if (Ui().dummy) return std::nullopt;
        const uint32_t mask = SDL_GetGlobalMouseState(nullptr, nullptr);
        const uint32_t sdl = button == vk::kLeftButton    ? SDL_BUTTON_LMASK
                             : button == vk::kRightButton ? SDL_BUTTON_RMASK
                                                          : SDL_BUTTON_MMASK;
        return (mask & sdl) != 0;
    });
    ui.started = true;
    return true;
}

void ShutdownUi() {
    UiState& ui = Ui();
    if (!ui.started) return;
    // The pump and pollers go first, so that a later DoEvents cannot reach windows or SDL state
    // that the lines below tear down.
    SetEventPump(nullptr);
    SetKeyStatePoller(nullptr);
    SetMouseStatePoller(nullptr);
    StopX11KeyPoll();
    for (auto& w : ui.windows) SDL_DestroyWindow(w->window);
    ui.windows.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    CloseFonts();
    ui.started = false;
}

bool UiStarted() {
    return Ui().started;
}

// Stretches `src_rect` of the composition over the control's whole inside area and paints the
// form's window at once, without waiting for the next pump pass.
void Present(const Surface& composition, const Rect& src_rect, Control& target) {
    Surface& view = PresentedView(target);
    StretchBlit(view, view.bounds(), composition, src_rect);
    ShowPresented(target);
}

// Returns the surface the control keeps for its picture, for drawing into before ShowPresented. It
// is reused while the inside size matches; after a resize a new one replaces it and the old
// picture is not carried over, so fetch the reference afresh instead of keeping it.
Surface& PresentedView(Control& target) {
    const Rect inside = target.ClientRect();
    if (!target.Presented || target.Presented->width() != inside.w ||
        target.Presented->height() != inside.h) {
        target.Presented = std::make_shared<Surface>(inside.w, inside.h);
    }
    return *target.Presented;
}

// Paints the control's whole form and reads no events. Without a form or a started window layer it
// does nothing, but the picture stays in the control's surface.
void ShowPresented(Control& target) {
    Form* form = target.form();
    if (!form || !Ui().started) return;
    // The form may have been shown or resized since the last pump pass, so its window is brought
    // up to date before painting.
    Sync();
    if (Win* w = WinOf(form); w && form->Visible) PaintWin(*w);
}

void Repaint(Form& form) {
    if (!Ui().started) return;
    Sync();
    if (Win* w = WinOf(&form); w && form.Visible) PaintWin(*w);
}

// Paints into a canvas of its own, so the form needs no window and need not be visible; a window's
// own canvas and its repaint time are left alone.
Surface CaptureForm(Form& form) {
    Surface canvas;
    PaintForm(form, canvas, StateFor(form));
    return canvas;
}

// Paints the whole form and cuts out the control's rectangle; a control that is on no form gives
// an empty surface.
Surface CaptureControl(Control& control) {
    Form* form = control.form();
    if (!form) return {};
    return Crop(CaptureForm(*form), control.FormRect());
}

// The position comes from SDL but the size from the form. A form that has no window yet is placed
// at (0, 0).
Rect FormScreenRect(const Form& form) {
    Win* w = WinOf(&form);
    if (!w) return {0, 0, form.Width, form.Height};
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->window, &x, &y);
    return {x, y, form.Width, form.Height};
}

// Tells whether key states are polled from X11 or known just from window events.
const char* KeyStateSource() {
    return X11KeyPollActive() ? "x11" : "events";
}

}  // namespace kz
