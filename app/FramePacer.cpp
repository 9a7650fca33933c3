#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace app {
void FramePacer::Wait(int framesPerSecond, bool vsync) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)));
    const auto now = Clock::now();
    if (!m_started || period != m_period) {
        m_started = true;
        m_period = period;
        m_deadline = now + period;
    }
    // With vsync the present waits for the display; the deadline then only guards against too many frames.
    const auto target = vsync ? m_deadline - period / 4 : m_deadline;
    if (now > m_deadline + period) {
        m_deadline = now + period; // far behind (a hitch, a debugger): start afresh
        return;
    }
    // A plain sleep: spinning for precision would take a core from a software rasteriser drawing this very
    // frame meanwhile. An overshoot delays this frame only; the next deadline stays where it was.
    std::this_thread::sleep_until(target);
    m_deadline += period;
}

} // namespace app
