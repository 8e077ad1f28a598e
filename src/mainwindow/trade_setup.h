// The trade setup of the start menu: the box `Pnet` in which the player chooses to host a
// trade or to join one at an address, and the start of the trade: the chosen hero's save is
// read, then the trade window opens.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kz {

class Control;

inline constexpr std::string_view kNoTradeHeroText = "请选择一个交易帐号";
inline constexpr std::string_view kBadAddressText = "请正确填写对方的IP地址";
inline constexpr std::string_view kTradeSaveUnreadableText =
    "无法读取这位大侠的存档，不能进行交易！";

// How the trade window is to open.
struct TradeStart {
    bool host = true;        // host (listen) or join (connect to `address`)
    std::string address;     // the text of `DIP` as typed
    std::string entry_name;  // the first four characters of the hero's list entry, blanks kept
};

// Opens the trade window for the hero now in `Hero` (his `ID` and item slots): "" when it
// opened, else the text of what failed, after it closed what it had opened.
using TradeOpener = std::function<std::string(const TradeStart& start)>;
// The trade window installs its opener at start-up.
void SetTradeOpener(TradeOpener opener);

// Creates `Pnet` with its children in the start menu and wires them.
void CreateTradeBox(Control& menu);

// The Click of `Command4` "江湖买卖": shows `Pnet` when a hero is selected.
void OpenTradeBox();

// The Click of `Command15` "开始": checks the address, reads the selected hero's save (all
// or nothing), opens the trade window and hides the main window; any failure is told and
// leaves the hero in memory as he was.
void StartTrade();

}  // namespace kz
