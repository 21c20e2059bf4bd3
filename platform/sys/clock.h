// The clock seam: the millisecond timer, the tick count and sleeping.
// The game reads time only through here, so tests can install a virtual clock.
#pragma once
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of the multimedia timer; wraps after 49.7 days.
    virtual uint32_t timerMs() = 0;
    // Milliseconds of the system tick count.
    virtual uint32_t tickCount() = 0;
    virtual void sleepMs(uint32_t ms) = 0;
};

// A clock that moves only when told to, or when someone sleeps on it.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(uint32_t startMs = 0) : m_now(startMs) {}
    uint32_t timerMs() override { return m_now; }
    uint32_t tickCount() override { return m_now; }
    void sleepMs(uint32_t ms) override { m_now += ms; }
    void advance(uint32_t ms) { m_now += ms; }
    void set(uint32_t ms) { m_now = ms; }

private:
    uint32_t m_now;
};

// The clock in use: the real one unless a test installed another.
Clock& sysClock();
// Installs a clock (nullptr restores the real one). The caller keeps ownership.
void sysSetClock(Clock* clock);
