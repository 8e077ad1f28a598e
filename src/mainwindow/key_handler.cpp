#include "mainwindow/key_handler.h"

#include <string>

#include "mainwindow/command_box.h"
#include "mainwindow/main_window.h"
#include "mainwindow/screenshot.h"
#include "mainwindow/window_variant.h"
#include "platform/core/clock.h"
#include "platform/files/binary.h"
#include "platform/files/item_reader.h"
#include "platform/files/paths.h"
#include "platform/text/numeric.h"
#include "platform/text/text.h"
#include "platform/ui/events.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/item_slots.h"
#include "world/messages.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr uint64_t kBeltKeyMs = 600;  // belt uses by key at most this often
constexpr int32_t kZhenQiSkill = 4;
constexpr int32_t kSpiritSkill = 9;
constexpr int32_t kLastSkill = 15;

// A control that does not exist or has no Click handler is passed over.
void ClickMain(const char* name) {
    if (Control* c = MainControl(name); c && c->Click) c->Click();
}

void HideWindowForEsc() {
    if (!GameRunning()) return;
    // The notice comes before the hide because it tells the player how to get the window back.
    // `GamePause` is set only after the box is closed.
    EscNotice();
    GamePause = 1;
    if (Form* form = MainWindow()) form->Hide();
}

// The click on `SysB3` comes first, and only for a living hero in an unpaused game. The state of
// `Pmc` after that click then decides: if shown, `Sys2b5` is clicked, otherwise the page is opened
// directly.
void PageKeyO() {
    if (GamePause == 0 && Hero.HP > 0) ClickMain("SysB3");
    if (MainControlShown("Pmc")) {
        ClickMain("Sys2b5");
    } else {
        ShowMainControl("Pmc", true);
    }
}

void SystemMenuKey() {
    if (Hero.HP <= 0) return;
    ShowMainControl("Psys2", false);
    // Lets the window handle pending events with the side panel already hidden before `SysB1`
    // acts.
    DoEvents();
    ClickMain("SysB1");
}

void Yellow(const std::string& text) {
    AddMessage(text, 255, 255, 0);
}

}  // namespace

bool GameRunning() {
    return GameLevel != 0;
}

std::filesystem::path EscConfigPath() {
    return WorkingPath("ESC.CFG");
}

int32_t ReadEscFlag() {
    ItemReader reader;
    if (!reader.Open(EscConfigPath())) return 0;
    return ValInt(reader.ReadItem());
}

const char* EscNoticeText() {
    return "按下ESC键后，游戏将被隐藏(非退出游戏)\r\n\r\n按 ~ 键可恢复(此键一般在ESC下面)。\r\n\r\n"
           "以后不再提示!";
}

void EscNotice() {
    if (ReadEscFlag() != 0) return;
    MsgBox(EscNoticeText(), MsgBoxButtons::Ok);
    // `ReadEscFlag` reads this item back as 1, so the next call returns at its first line.
    WriteFileAtomic(EscConfigPath(), "\"1\"\r\n");
    ClearPathCache();
}

void UseBeltKey(int32_t digit) {
    // Digit 1 is slot 11 and digit 6 is slot 16. An empty slot returns before the time check and
    // so does not start a new wait.
    const int32_t s = 10 + digit;
    if (!IsBeltSlot(s) || Hero.ItemSlots[s].Empty()) return;
    const uint64_t now = TickCount();
    // `LastUseTick` is shared with the right click on an item slot, so a use by either way delays
    // the other. Exactly 600 ms is still too early; 601 passes.
    if (now - LastUseTick <= kBeltKeyMs) return;
    LastUseTick = now;
    // The bag's own item of that kind goes first, so that the belt keeps its item.
    for (int32_t i = kBagFirst; i <= kBagLast; ++i) {
        if (Hero.ItemSlots[i].Name == Hero.ItemSlots[s].Name) {
            CallHook(hooks().UseItem, i);
            return;
        }
    }
    CallHook(hooks().UseItem, s);
}

void SkillKey(int32_t n) {
    const std::string key = "F" + StrInt(n);
    // The first two characters of `Hero.M[k]` name the key, such as "F3". The scan goes on after a
    // match, so with skills 2 and 7 both on F3 the current skill ends as 7. The switches of skills
    // 4 and 9 return and end the scan.
    for (int32_t k = 2; k <= kLastSkill; ++k) {
        if (Left(Hero.M[k], 2) != key) continue;
        Hero.NowMc = k;
        if (Control* qmc = MainControl("Qmc")) {
            qmc->SetPicture(CallHook(hooks().LoadPicture,
                                     ProgramPath("date\\mgc\\ico\\" + StrInt(k) + ".bmp")));
        }
        if (k == kZhenQiSkill) {
            ZhenQiOn = ZhenQiOn == 1 ? 0 : 1;
            Yellow(ZhenQiOn == 1 ? "震气斩开启" : "震气斩关闭");
            return;
        }
        // With no level in this skill the key only makes it the current one, and the scan goes on.
        if (k == kSpiritSkill && SkillLevel(Hero, kSpiritSkill) > 0) {
            if (Spirit.Level != 0) {
                Spirit.Level = 0;
                Yellow(CurrentWindowVariant().spirit_dismissed);
            } else {
                // `Spirit.Level` also tells whether the spirit is there: 0 means dismissed, and a
                // summons copies the hero's present skill level into it.
                Spirit.Level = SkillLevel(Hero, kSpiritSkill);
                Yellow(CurrentWindowVariant().spirit_summoned);
            }
            return;
        }
    }
}

void MainKeyDown(int32_t& key_code, int32_t shift) {
    if (CommandBoxShown() && key_code != vk::kHome) return;
    if (key_code == vk::kEscape) {
        HideWindowForEsc();
    } else if (key_code == vk::kHome) {
        if (GameRunning()) {
            ToggleCommandBox();
            // The key is spent on the box: shown, it has the focus, and a Home reaching it
            // would put the caret before the text it kept, where the next line typed would go.
            key_code = 0;
        }
    } else if (key_code >= '1' && key_code <= '6') {
        if (GameRunning()) UseBeltKey(key_code - '0');
    } else if (key_code == 'I' || key_code == 'U') {
        if (GamePause == 0 && Hero.HP > 0) ClickMain(key_code == 'I' ? "SysB3" : "SysB2");
    } else if (key_code == 'O') {
        PageKeyO();
    } else if (key_code == 'P') {
        SystemMenuKey();
    } else if (key_code == 'R') {
        if (GameRunning()) MouseLeftHeld = 1;
    } else if (key_code >= vk::kF1 && key_code <= vk::kF1 + 7) {
        if (GameRunning()) SkillKey(key_code - vk::kF1 + 1);
    } else if (key_code == vk::kF1 + 8) {
        TakeScreenshot();
    } else if (key_code == vk::kF12) {
        if (Form* form = MainWindow()) form->Close();
    }
}

}  // namespace kz
