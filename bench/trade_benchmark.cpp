// The trade window under a peer's flood of valid chat lines: N lines "SY1x*" arrive in one
// piece, and the window's event pump takes them, answers them and shows them in the log.
// Reported: the longest single pass of the pump (pass_ms) and all passes until the last line
// is in the log (total_ms). Goal: no pass holds the window longer than a frame or two
// (50 ms), however many lines arrive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "mkdata/writers/folder.h"
#include "mkdata/writers/items.h"
#include "platform/core/clock.h"
#include "platform/net/socket.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "test_folder.h"
#include "trade/trade_window.h"
#include "world/hooks.h"
#include "world/state.h"

namespace kz {
namespace {

// A game folder, the trade window hosting for 甲, and a raw socket as the peer 乙 that has
// greeted: the link is up.
class LinkedTrade {
public:
    LinkedTrade() {
        WriteFolderTree(folder_.path());
        WriteItems(folder_.path());
        ResetWorldState();
        Hero.ID = "甲";
        TcpSocket probe;
        probe.Listen(0);
        SetTradePort(probe.LocalPort());
        const uint16_t port = probe.LocalPort();
        probe.Close();
        ok_ = OpenTrade(TradeStart{true, "", "甲   "}).empty() &&
              peer_.Connect("127.0.0.2", port) &&
              PumpUntil([&] { return Sent().find("OK") != std::string::npos; }) &&
              peer_.Send(Utf8ToGbk("OK乙*")) && PumpUntil([] { return Trade.Linked; });
    }
    ~LinkedTrade() {
        CloseTrade();
        peer_.Close();
        SetTradePort(0);
        DestroyAllForms();
        ResetWorldState();
    }
    bool ok() const { return ok_; }

    // The peer's bytes, then pump passes until the log ends with `last`; the longest pass
    // and the sum of all, in ms.
    bool Flood(const std::string& bytes, const std::string& last, double* longest, double* total) {
        if (!peer_.Send(bytes)) return false;
        *longest = *total = 0;
        for (int pass = 0; pass < 100000; ++pass) {
            const auto start = std::chrono::steady_clock::now();
            DoEvents();
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            *longest = std::max(*longest, spent.count());
            *total += spent.count();
            Sent();
            const Form* form = TradeWindow();
            const Control* log = form ? form->Find("T") : nullptr;
            if (log && log->Text.size() >= last.size() &&
                log->Text.compare(log->Text.size() - last.size(), last.size(), last) == 0) {
                return true;
            }
        }
        return false;
    }

private:
    template <class Done>
    bool PumpUntil(Done done) {
        for (int i = 0; i < 2000 && !done(); ++i) DoEvents();
        return done();
    }
    // What the game sent the peer (read so that its answers never fill the socket).
    const std::string& Sent() {
        peer_.Poll();
        from_game_ += peer_.Receive();
        if (from_game_.size() > (1u << 20)) from_game_.erase(0, from_game_.size() - 64);
        return from_game_;
    }

    TestGameFolder folder_{"kz-trade-bench"};
    TcpSocket peer_;
    std::string from_game_;
    bool ok_ = false;
};

void BM_TradeChatFlood(benchmark::State& state) {
    LinkedTrade trade;
    if (!trade.ok()) {
        state.SkipWithError("the trade did not link");
        return;
    }
    const auto lines = static_cast<int32_t>(state.range(0));
    double longest = 0, total = 0, worst = 0, sum = 0;
    int64_t floods = 0;
    for (auto _ : state) {
        // The last line differs so that the pump knows when the flood is through.
        std::string bytes;
        for (int32_t i = 1; i < lines; ++i) bytes += "SY1x*";
        const std::string end = "end" + std::to_string(floods);
        bytes += "SY1" + end + "*";
        if (!trade.Flood(bytes, "乙 -> " + end, &longest, &total)) {
            state.SkipWithError("the flood never came through");
            return;
        }
        worst = std::max(worst, longest);
        sum += total;
        ++floods;
    }
    state.counters["pass_ms"] = worst;
    state.counters["total_ms"] = floods > 0 ? sum / static_cast<double>(floods) : 0;
}
// 64 KiB of "SY1x*" is 13107 lines.
BENCHMARK(BM_TradeChatFlood)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(13107)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace kz
