#pragma once
// Frame times of a windowed run for anyone tuning the game (`--frame-stats`): each frame's interval
// between presents and its parts (the world's update, building the draw lists, waiting for the GPU or
// driver, presenting), summarised at quit as median, 95th and 99th percentile and maximum, with the
// number of frames longer than one and two periods of the target rate; and, over the frames that saved,
// the flush's own time and the whole frame's.

#include <chrono>
#include <iosfwd>
#include <vector>

namespace app {

class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        double frame = 0.0;  // ms since the previous present (0 for the first)
        double update = 0.0; // ms in the world's step (input included)
        double build = 0.0;  // ms building the scene and UI draw lists
        double gpu = 0.0;    // ms handing the frame to the driver and waiting for it to finish drawing
        double present = 0.0;
        double save = 0.0; // ms of the update in the save store's flush (a checkpoint), when there was one
        int saves = 0;     // flushes during the frame
    };

    // Records one presented frame that ended at `presentedAt`.
    void Add(Frame frame, Clock::time_point presentedAt);
    // The summary; `periodMs` is one frame at the target rate.
    void Print(std::ostream& out, double periodMs) const;

    size_t frames() const { return m_frames.size(); }
    // Frames after the first second of presenting that took longer than `periods` periods.
    int CountOver(double periodMs, double periods, bool afterFirstSecond) const;

private:
    std::vector<Frame> m_frames;
    std::vector<double> m_presentedAt; // seconds since the first present
    Clock::time_point m_first{};
};

} // namespace app
