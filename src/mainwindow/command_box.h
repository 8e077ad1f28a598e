// The hidden command box `GmCmd`: one line of script typed during play and run on Enter.
#pragma once

namespace kz {

class Form;

// Creates `GmCmd` (hidden and disabled) and wires it and the top strip `PbkUp`, whose
// click enables the box for the rest of the run.
void CreateCommandBox(Form& form);

// True while the box is shown.
bool CommandBoxShown();

// Home: shows the box when hidden (with the focus and its line selected when it is enabled),
// hides it when shown.
void ToggleCommandBox();

// Enter in the box: its whole text runs as a script from its first line; the text stays.
void RunCommandBox();

}  // namespace kz
