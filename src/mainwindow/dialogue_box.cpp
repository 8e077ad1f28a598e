#include "mainwindow/dialogue_box.h"

#include <algorithm>

#include "mainwindow/item_panel.h"
#include "mainwindow/service_panels.h"
#include "mainwindow/start_menu.h"
#include "mainwindow/stored_pictures.h"
#include "platform/ui/controls.h"
#include "platform/ui/text_fit.h"
#include "script/script_controls.h"
#include "script/script_runner.h"
#include "script/script_state.h"
#include "world/attribute_panel.h"
#include "world/hero_step_window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

constexpr double kSmallestQuitPoints = 7.0;

}  // namespace

void WireDialogueBox(Form& form) {
    Control* box = form.Find("Pspt");
    if (!box) return;
    // The box's text is white and its links yellow: they need a dark ground to be read.
    box->SetPicture(WoodPicture(box->Width, box->Height));
    if (!form.Find("Lquit")) {
        Control& quit = box->Add(ControlType::Label, "Lquit", Twips(3840, 0, 360, 225), "关闭");
        quit.Transparent = true;
        quit.ForeColor = Rgb(0, 255, 0);
        quit.FontUnderline = true;
        quit.Click = CloseDialogueClick;
        // Its box reaches one row into the text's, and the text's first line runs on under
        // it: in the face the layout was made for, its underline stood clear above that
        // line. It takes the size whose line is as high as that face's, so its underline
        // stays above the text; then it is as wide as its caption, inside the box's border.
        FitFontToLineHeight(quit, kLayoutLineHeight, kSmallestQuitPoints);
        const int32_t width = TextWidth(quit.Caption, CaptionStyle(quit));
        const int32_t inside = box->ClientRect().w;
        quit.Move(Rect{std::min(quit.Left, inside - width), quit.Top, width, quit.Height});
    }
    for (int32_t k = 1; k <= kLinkCount; ++k) {
        Control* link = form.Find("Lb", k);
        if (!link) continue;
        link->FontUnderline = true;
        link->FontSize = 9;
        link->Click = WhileAlive([k] { FollowLink(k); });
    }
}

void FollowLink(int32_t k) {
    // LinkTarget is indexed by k itself, so a number outside the links stops here, before the
    // sound.
    if (k < 1 || k > kLinkCount) return;
    PlayMenuSound();
    ClearShopPicture();
    GotoLabel(LinkTarget[k]);
}

void CloseDialogueClick() {
    PlayMenuSound();
    CloseDialogue();
    ShowMainControl("PItemInf", false);
    ClearServicePictures();
    DropHold();
    // A game paused by a script or a story text runs again; one paused by the system menu
    // stays paused for as long as the menu is shown.
    if (!MainControlShown("Psys1")) GamePause = 0;
}

void PlayClickSound() {
    if (GameMusic == 1) CallHook(hooks().PlayWav, std::string("按键1"));
}

}  // namespace kz
