// The system menu `Psys1` during play: continue, save, the help page, quit without saving
// and the seven setting check boxes, each written to `Config.cfg` when clicked; and the
// minimap box's corner button.
#pragma once

namespace kz {

class Form;
struct SettingField;

// Creates the system menu (hidden) with its four labels, wired, and seven check boxes.
void CreateSystemMenu(Form& form);

// Wires the seven check boxes.
void WireSystemMenu(Form& form);

// The Click of a setting's check box: its flag follows the box (the magic lock turned off
// also drops its target), the click sound, and the file is written.
void SettingClicked(const SettingField& field);

// "继续游戏": the menu closes and the game runs again.
void ContinueClick();
// "游戏存档": the menu closes, the hero is saved and the game runs again.
void SaveClick();
// "游戏帮助": the help page opens in the desktop's viewer, or a message box names its path
// when it is missing or nothing can show it; the menu stays and the game stays paused.
void HelpClick();
// "放弃退出": the program ends at once, without saving.
void QuitWithoutSavingClick();

// The corner button: a tucked minimap comes into view, one in view is tucked away; the
// setting and its check box stay as they are.
void MinimapCornerClick();

}  // namespace kz
