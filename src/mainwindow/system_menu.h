// The system menu `Psys1`: its seven setting check boxes, each written to `Config.cfg` when
// clicked.
#pragma once

namespace kz {

class Form;
struct SettingField;

// Wires the seven check boxes.
void WireSystemMenu(Form& form);

// The Click of a setting's check box: its flag follows the box, the click sound, and the
// file is written.
void SettingClicked(const SettingField& field);

}  // namespace kz
