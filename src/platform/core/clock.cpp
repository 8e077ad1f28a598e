/*
 * Answers requests for ticks, date and sleep from the system unless a replacement is installed.
 * ManualClock installs itself twice: as the tick source, and as g_manual, through which SleepMs
 * moves its time on instead of waiting.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace kz {
namespace {

std::function<uint64_t()> g_tick_source;          // replaced clock, empty for the system's
std::function<LocalDateTime()> g_datetime_source;  // replaced date and time
ManualClock* g_manual = nullptr;                   // the installed manual clock, if any

uint64_t SystemTicks() {
    timespec ts{};
    // CLOCK_BOOTTIME counts from boot and keeps counting through suspend.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Nanoseconds are cut to whole milliseconds: 2 s and 345,678,901 ns give 2345.
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

}  // namespace

uint64_t TickCount() { return g_tick_source ? g_tick_source() : SystemTicks(); }

LocalDateTime Now() {
    if (g_datetime_source) return g_datetime_source();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SleepMs(uint32_t ms) {
    if (g_manual) {
        g_manual->Advance(ms);
        return;
    }
    // A plain tick source has no time to advance, so the call returns at once.
    if (g_tick_source) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetTickSource(std::function<uint64_t()> source) { g_tick_source = std::move(source); }
void SetDateTimeSource(std::function<LocalDateTime()> source) {
    g_datetime_source = std::move(source);
}

ManualClock::ManualClock(uint64_t start) : now_(start) {
    g_manual = this;
    SetTickSource([this] { return now_; });
}

ManualClock::~ManualClock() {
    if (g_manual == this) g_manual = nullptr;
    // The installed source reads now_ through this object, so it has to go before the object does.
    SetTickSource({});
}

}  // namespace kz
