#include "trade/trade_chat.h"

#include "platform/text/text.h"
#include "trade/trade_offers.h"
#include "trade/trade_texts.h"

namespace kz {
namespace {

constexpr const char* kPhraseBusyLine = "■ 任务忙 请放慢速度 ■";

constexpr std::string_view kHelpLines[] = {
    "■和对方建立连接后：",
    "■",
    "■鼠标左键单击道具栏中的道具，可以把道具放到交换栏中",
    "■鼠标右键单击道具栏中的道具，可以丢弃该道具",
    "■鼠标单击交换栏中的道具，可以把道具放回道具栏中",
    "■当双方都按下交易按钮时，道具将被交换。",
    "■当一方按下交易按钮后，任何一方改动了道具，交易状态将还原。",
};

}  // namespace

bool Say(TradeState& t, std::string_view text) {
    if (t.SendList.size() >= kQueueBusy) {
        AddLog(t, TradeVariant().say_busy);
        return false;
    }
    // "*" ends a message on the wire; inside a chat line it travels as its full-width form.
    QueueMessage(t, "SY" + Replace(text, "*", "＊") + "*", kChatTopic);
    // The log shows the text as typed, with its "*" unchanged.
    AddLog(t, text);
    // Cutting to well below the limit leaves room for many more lines before the next cut.
    if (Len(t.Log) > kLogMax) t.Log = Right(t.Log, kLogKeep);
    return true;
}

bool SendChat(TradeState& t, std::string_view text) {
    if (!t.Linked) {
        AddLog(t, kNoLinkLine);
        return false;
    }
    return Say(t, text);
}

bool SayQuickPhrase(TradeState& t, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(kQuickPhrases.size())) return false;
    if (!t.Linked) {
        AddLog(t, kNoLinkLine);
        return false;
    }
    // Tested ahead of Say so that a phrase gets its own busy line instead of the one for typed
    // text.
    if (t.SendList.size() >= kQueueBusy) {
        AddLog(t, kPhraseBusyLine);
        return false;
    }
    return Say(t, kQuickPhrases[static_cast<size_t>(index)]);
}

void AddHelpBlock(TradeState& t) {
    AddLog(t, "");
    AddLog(t, "");
    for (std::string_view line : kHelpLines) {
        // Appended directly because the break follows the text here, while AddLog puts it in
        // front.
        t.Log += line;
        t.Log += "\r\n";
    }
}

void ReceiveChat(TradeState& t, std::string_view text) {
    AddLog(t, t.DfName + " -> " + PeerText(text));
}

std::string PeerText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls are U+0080..U+009F: C2 80..C2 9F in UTF-8.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            shown += ' ';
            if (c1) ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

}  // namespace kz
