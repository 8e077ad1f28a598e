// The trade window `Form2`: its controls and their events, and the link under it: the
// socket `Wsk` that listens or connects, the greetings, the joiner's connect tick, and the
// opening and closing of a trade.
#pragma once

#include <cstdint>
#include <string>

#include "mainwindow/trade_setup.h"
#include "platform/net/socket.h"
#include "trade/trade_protocol.h"

namespace kz {

class Form;

constexpr uint16_t kDefaultTradePort = 8305;

extern TradeState Trade;  // the trade of the window
extern TcpSocket Wsk;     // its link

// The port the host listens on and the joiner connects to: the setting
// KZVELDEN_TRADE_PORT (a number 1 to 65535), else 8305. SetTradePort overrides it (0: the
// setting again).
uint16_t TradePort();
void SetTradePort(uint16_t port);

// Builds `Form2` with every control, hidden and not loaded; a second call gives the same.
Form& BuildTradeWindow();
Form* TradeWindow();

// Opens a trade for the hero in `Hero`: the window shows with an empty trade, the log's
// first lines, and the socket listens (host) or the connect tick starts (joiner). "" when
// it opened; else what failed ("不能创建两个交易主机" for a port in use), the window closed
// again.
std::string OpenTrade(const TradeStart& start);

// Closes the trade window: the farewell when linked, the socket closed, the main window
// shown again. Nothing is saved.
void CloseTrade();

// Installs OpenTrade as the opener of the main window's trade setup.
void InstallTradeWindow();

// The lines of the description labels, "0" and "0" when the Sorvo build's window opens.
inline constexpr const char* kItemInfoAtOpening = "0";

}  // namespace kz
