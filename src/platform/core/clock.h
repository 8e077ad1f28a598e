// The one millisecond clock and the local date and time; tests replace both.
#pragma once

#include <cstdint>
#include <functional>

namespace kz {

// Milliseconds since boot: monotonic, 64 bits, and already large when the game starts, so
// no comparison of two ticks can wrap.
uint64_t TickCount();

struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalDateTime Now();

// Waits; a replaced clock advances by the time instead.
void SleepMs(uint32_t ms);

// Replaces the clock (an empty function restores the system clock).
void SetTickSource(std::function<uint64_t()> source);
void SetDateTimeSource(std::function<LocalDateTime()> source);

// A clock that only moves when told: installs itself, restores the system clock when gone.
class ManualClock {
public:
    explicit ManualClock(uint64_t start = 10'000'000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    uint64_t now() const { return now_; }
    void Set(uint64_t ms) { now_ = ms; }
    void Advance(uint64_t ms) { now_ += ms; }

private:
    uint64_t now_;
};

}  // namespace kz
