/*
 * Keeps one table of texts for the whole process, built at first use and replaced whole.
 */
#include "trade/trade_texts.h"

namespace kz {
namespace {

TradeTexts& Table() {
    static TradeTexts texts;
    return texts;
}

}  // namespace

const TradeTexts& TradeVariant() {
    return Table();
}

void SetTradeTexts(TradeTexts texts) {
    Table() = std::move(texts);
}

}  // namespace kz
