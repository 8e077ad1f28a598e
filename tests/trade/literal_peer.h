// A trade peer that keeps the trade protocol to the letter, written from its description
// alone and sharing no code with the game's trade: every arrival is one message (two that
// arrive together, or half of one, are dropped), every numbered message that ends in "*" is
// answered at once, a message unanswered for more than 2000 ms is queued again when data
// arrives, a click while two messages wait checks the box and sends nothing, and the side
// whose boxes are both checked completes at once and tells nobody. Its save file is the
// copy of its slots that its last completion wrote.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "world/records.h"

namespace kz::test {

class LiteralPeer {
public:
    // Everything it writes goes out through `send`, one call a write (GBK bytes).
    LiteralPeer(std::string id, std::function<void(const std::string& bytes)> send);

    // Its bag: slots 21.. hold the items. The save file starts as the slots are.
    void Fill(const std::vector<ItemRec>& items);

    // The player's acts.
    void PressBag(int32_t slot, bool right_button = false);  // offer (or discard box)
    void PressOffer(int32_t k);                              // take back
    void SetConfirm(int32_t value);                          // `CMY` changes to value
    void Say(std::string_view text);
    // `Timer1`: the head of the queue leaves under the lowest free digit.
    void Tick();
    // One arrival: everything read at once, taken as one message.
    void DataArrival(std::string_view bytes);
    // The greeting, sent at once when the connection is made.
    void Greet();

    bool linked() const { return timer1_; }
    bool closed() const { return closed_; }
    int32_t cmy() const { return cmy_; }
    int32_t cdf() const { return cdf_; }
    int32_t completions() const { return completions_; }
    // Messages it sent again because an answer of mine did not come in time.
    int32_t resends() const { return resends_; }
    const ItemRec& my_item(int32_t k) const { return my_items_[static_cast<size_t>(k)]; }
    const ItemRec& df_item(int32_t k) const { return df_items_[static_cast<size_t>(k)]; }
    // The names of the items in its save file.
    std::vector<std::string> SavedNames() const;
    // Nothing waits in its queue.
    bool Quiet() const;
    const std::string& log() const { return log_; }

    // The 90 characters of an offer as the description lays them out, and the item read
    // back from them.
    static std::string ItemText(int32_t k, const ItemRec& item);
    static ItemRec ReadItem(std::string_view text);

private:
    void Send(const std::string& text);
    void Queue(const std::string& text) { send_list_.push_back(text); }
    void ConfirmStep();
    void chuli(const std::string& text);
    void ReceivedOffer(const std::string& c);
    void ReceivedConfirm(const std::string& c);
    void Complete();
    bool RoomTest() const;
    int32_t FirstEmptyBag() const;
    void AddLog(const std::string& line) { log_ += "\r\n" + line; }
    void CloseWindow();

    std::string id_;
    std::function<void(const std::string& bytes)> send_;
    std::vector<std::string> send_list_;
    std::array<uint64_t, 10> yz_time_{};
    std::array<std::string, 11> yz_list_{};
    std::string df_name_;
    bool timer1_ = false;
    bool closed_ = false;
    int32_t cmy_ = 0, cdf_ = 0;
    std::array<ItemRec, 11> my_items_{};
    std::array<ItemRec, 11> df_items_{};
    std::array<ItemRec, 121> slots_{};
    std::array<ItemRec, 121> saved_{};
    int32_t completions_ = 0;
    int32_t resends_ = 0;
    std::string log_;
};

}  // namespace kz::test
