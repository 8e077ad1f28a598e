// Modal message boxes and input boxes, drawn inside the window, and the hook that answers
// them in headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kz {

enum class MsgBoxButtons { Ok, OkCancel, YesNo };

// The answers, numbered as the original toolkit numbered them.
inline constexpr int32_t kMsgOk = 1;
inline constexpr int32_t kMsgCancel = 2;
inline constexpr int32_t kMsgYes = 6;
inline constexpr int32_t kMsgNo = 7;

struct MsgBoxRequest {
    std::string text;
    std::string title;
    MsgBoxButtons buttons = MsgBoxButtons::Ok;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string default_text;
};

// The program's title, shown on every box without a title of its own.
void SetAppTitle(std::string title);
const std::string& AppTitle();

// Shows a modal box over the active form (a small window of its own when no form is
// shown) and pumps events until it is answered; returns kMsgOk, kMsgCancel, kMsgYes or
// kMsgNo. Enter answers with the first button, Escape with Cancel (or No, or OK). With a
// hook installed the hook answers at once and nothing is shown. With neither a hook nor a
// window layer the answer is the first button.
int32_t MsgBox(std::string_view text, MsgBoxButtons buttons = MsgBoxButtons::Ok,
               std::string_view title = {});

// A modal box with a prompt, a text box and OK / Cancel: the typed text, nothing on Cancel.
std::optional<std::string> InputBox(std::string_view prompt, std::string_view title = {},
                                    std::string_view default_text = {});

// Headless answers: the hook sees every request (log it) and returns the button. An empty
// function removes the hook.
void SetMessageBoxHook(std::function<int32_t(const MsgBoxRequest&)> hook);
void SetInputBoxHook(std::function<std::optional<std::string>(const InputBoxRequest&)> hook);

// True while a modal box is waiting for its answer.
bool ModalBoxOpen();

}  // namespace kz
