// The dialogue box's clicks: following one of its links and closing it with every service
// panel at once; and the click sound the service panels and the system menu share.
#pragma once

#include <cstdint>

namespace kz {

class Form;

// Gives the dialogue box `Pspt` its background and its close label `Lquit`, underlines the
// links `Lb`(1..6) and wires their clicks and that of `Lquit`.
void WireDialogueBox(Form& form);

// Link k: the key sound, the shop picture cleared, then the script goes to the link's label.
void FollowLink(int32_t k);

// Closes the dialogue box, the shop, sell, bank and forge panels and the description box,
// ends the hold on an item and lets a paused game run again, unless the system menu is shown.
void CloseDialogueClick();

// "Sound\按键1.wav" while sound effects are on.
void PlayClickSound();

}  // namespace kz
