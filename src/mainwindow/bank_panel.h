// The bank panel `Pbank` (the "次元箱"): its sixty-entry list of the bank slots 61 to 120,
// storing the held bag item, taking a stored item out into the bag, and moving gold between
// the hero and the bank through input boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kz {

class Form;

constexpr int32_t kBankEntries = 60;  // list entries 0..59 stand for slots 61..120
inline constexpr std::string_view kEmptyBankEntry = "空位";

// Gives the bank panel its face, list, picture, buttons and gold label and wires them.
void CompleteBankPanel(Form& form);

// The Click of `BankList`: the picked entry's icon and description; none for "空位".
void ShowBankEntry();

// The Click of `Command5` ("存储道具"): the held bag item into the picked empty entry, or
// the first empty one after it, or the first one before it.
void StoreItemClick();

// The Click of `Command6` ("取出道具"): the picked entry into the first empty bag slot; the
// selection moves on to the next stored entry.
void TakeOutItemClick();

// The Clicks of `Command7` ("存钱") and `Command8` ("取钱"): an input box asks for the
// amount, which moves between `Money` and `Bank`.
void DepositGoldClick();
void WithdrawGoldClick();

// The amount an input box's answer names: its leading number rounded to the nearest whole
// number, ties to the even one; 0 for none or a cancelled box. Read in 64 bits, so that a
// huge answer is told apart from a small one; none when it lies beyond them.
std::optional<int64_t> GoldAnswer(std::optional<std::string_view> answer);

// Moves an amount from one purse to the other when it is above 0, at most what `from`
// holds, and leaves both within 0..2^31-1; false (nothing moved) otherwise.
bool MoveGold(int64_t amount, int32_t& from, int32_t& to);

}  // namespace kz
