#pragma once
// Paces a windowed loop to the target frame rate against a deadline that advances by exactly one
// period per frame, so the rate does not drift with however long each frame's work took (60 Hz gives
// 60.0 fps, not 59). A loop that falls more than a period behind starts a new schedule from now
// instead of rushing frames to catch up.

#include <chrono>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until this frame's deadline and moves it one period on. With `vsync` the driver's present
    // paces the loop, and this only holds back frames that come sooner than a period (a driver that
    // accepts a swap interval without honouring it).
    void Wait(int framesPerSecond, bool vsync);
    Clock::duration period() const { return m_period; }
    // Time left before this frame's deadline (negative when late; a period before the first frame).
    Clock::duration Slack() const { return m_started ? m_deadline - Clock::now() : m_period; }

private:
    Clock::time_point m_deadline{};
    Clock::duration m_period{};
    bool m_started = false;
};

} // namespace app
