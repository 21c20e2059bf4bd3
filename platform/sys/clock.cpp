/*
 * Supplies milliseconds and sleeping from the standard steady clock, or from a clock installed in
 * its place.
 */
#include "platform/sys/clock.h"

#include <chrono>
#include <thread>

namespace {

class SteadyClock : public Clock {
public:
    uint32_t timerMs() override { return elapsedMs(); }
    uint32_t tickCount() override { return elapsedMs(); }
    void sleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    static uint32_t elapsedMs()
    {
        using namespace std::chrono;
        // Keeps the low 32 bits, so the count wraps about every 49.7 days; unsigned subtraction
        // still gives shorter intervals correctly.
        return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

SteadyClock g_steadyClock;
Clock* g_activeClock = nullptr;

} // namespace

Clock& sysClock()
{
    return g_activeClock ? *g_activeClock : g_steadyClock;
}

void sysSetClock(Clock* clock)
{
    g_activeClock = clock;
}
