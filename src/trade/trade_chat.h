// The trade window's chat: a typed line, the eight quick phrases and the help block, all in
// the trade log.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "trade/trade_protocol.h"

namespace kz {

// The quick phrases `Label1`(0 to 7).
inline constexpr std::array<std::string_view, 8> kQuickPhrases = {
    "朋友你好",         "非常感谢",   "不好意思",       "再见朋友",
    "朋友能不能快点啊", "请稍等一下", "果然是好东西！", "我们以后保持联系"};

// The log keeps its last kLogKeep characters once a chat line makes it longer than kLogMax.
constexpr int32_t kLogMax = 8000, kLogKeep = 5000;
// Lines the peer sends alone never cut it, up to kLogLimit: a peer's flood cannot grow it
// without end.
constexpr int32_t kLogLimit = 16000;

// `Say`: queues the chat line ("*" inside it travels as "＊") and logs it, when fewer than
// two messages wait; else logs the busy line. True when it was queued (`Tsay` empties).
bool Say(TradeState& t, std::string_view text);
// "发送": `Say` while the link is up. True when `Tsay` empties.
bool SendChat(TradeState& t, std::string_view text);
// A quick phrase 0..7. True when it was said (`Tsay` empties).
bool SayQuickPhrase(TradeState& t, int32_t index);
// "交易帮助": the help block.
void AddHelpBlock(TradeState& t);
// A received chat line: the peer's name, " -> " and the text.
void ReceiveChat(TradeState& t, std::string_view text);
// A text of the peer's (its name, a chat line) as the log shows it: every control
// character a blank, so that the peer cannot start lines of its own in the log.
std::string PeerText(std::string_view text);

}  // namespace kz
