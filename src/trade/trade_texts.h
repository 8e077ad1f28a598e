// The trade window's texts and load step in which the two game programs differ: a small
// table that each program's start-up may replace.
#pragma once

#include <functional>
#include <string>

namespace kz {

class Form;

struct TradeTexts {
    // The log line of a chat line while two or more messages wait.
    std::string say_busy = "■ 发送任务忙 请放慢发言速度 ■";
    // The log line of a change of `CMY` (and of an offer) while the queue is busy.
    std::string confirm_busy = "■ 任务忙 请不要按的太快 ■";
    // Runs when `Form2` loads, after its controls took their design values.
    std::function<void(Form& trade)> load;
};

// The table in force (the Sorvo build's texts unless replaced).
const TradeTexts& TradeVariant();
void SetTradeTexts(TradeTexts texts);

}  // namespace kz
