/*
 * Collects timings for presented frames and prints a summary of them as text. Add fills two
 * parallel vectors, the timings and the seconds since the first present, so one index addresses
 * both. Print takes the average rate from the last entry, which is why frames must be added in
 * presentation order, then sorts a copy of each measurement for its percentiles and has CountOver
 * tally the late frames.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

namespace app {
namespace {

// The value below which `fraction` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0.0;
    }
    // Adding 0.5 before the cast rounds to the nearest index: with 5 values, 0.95 gives 3.8 + 0.5
    // = 4.3, so index 4, the largest.
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
}

} // namespace

void FrameStats::Add(Frame frame, Clock::time_point presentedAt) {
    if (m_frames.empty()) {
        m_first = presentedAt;
        frame.frame = 0.0;
    }
    m_frames.push_back(frame);
    m_presentedAt.push_back(std::chrono::duration<double>(presentedAt - m_first).count());
}

int FrameStats::CountOver(double periodMs, double periods, bool afterFirstSecond) const {
    int count = 0;
    for (size_t i = 1; i < m_frames.size(); ++i) {
        if (afterFirstSecond && m_presentedAt[i] < 1.0) {
            continue;
        }
        // A frame counts as late only past the period plus a little jitter of the clock.
        if (m_frames[i].frame > periodMs * periods + 0.5) {
            // With a 16.67 ms period the limits are 17.17 ms for one period and 33.84 ms for two,
            // so a frame past the second is in both tallies.
            ++count;
        }
    }
    return count;
}

void FrameStats::Print(std::ostream& out, double periodMs) const {
    if (m_frames.size() < 2) {
        out << "frame stats: fewer than two frames presented\n";
        return;
    }
    const double seconds = m_presentedAt.back();
    // N frames span N - 1 intervals: 61 frames in 1 s are 60 fps. The floor avoids dividing by
    // zero when all timestamps are equal.
    const double fps = static_cast<double>(m_frames.size() - 1) / std::max(seconds, 1e-9);
    out << fmt::format("frame stats: {} frames presented in {:.2f} s: {:.2f} fps (target period {:.2f} ms)\n",
                       m_frames.size(), seconds, fps, periodMs);
    out << fmt::format("frame stats: {:<10} {:>8} {:>8} {:>8} {:>8}  (ms)  longest at\n", "", "median", "p95", "p99",
                       "max");
    auto row = [&](const char* name, double Frame::*field, size_t first, bool savingOnly = false) {
        std::vector<double> values;
        values.reserve(m_frames.size());
        // An index past the end means no frame has been taken yet.
        size_t longest = m_frames.size();
        for (size_t i = first; i < m_frames.size(); ++i) {
            if (savingOnly && m_frames[i].saves == 0) {
                continue;
            }
            values.push_back(m_frames[i].*field);
            if (longest == m_frames.size() || m_frames[i].*field > m_frames[longest].*field) {
                longest = i;
            }
        }
        if (values.empty()) {
            return;
        }
        // Sorting loses the frame order, so the longest frame's index is found beforehand.
        std::sort(values.begin(), values.end());
        out << fmt::format("frame stats: {:<10} {:>8.2f} {:>8.2f} {:>8.2f} {:>8.2f}  frame {} ({:.2f} s)\n", name,
                           Percentile(values, 0.5), Percentile(values, 0.95), Percentile(values, 0.99), values.back(),
                           longest + 1, m_presentedAt[longest]);
    };
    row("frame", &Frame::frame, 1); // the first frame has no interval
    row("update", &Frame::update, 0);
    row("draw list", &Frame::build, 0);
    row("gpu wait", &Frame::gpu, 0);
    row("present", &Frame::present, 0);
    int saves = 0;
    for (const Frame& frame : m_frames) {
        saves += frame.saves;
    }
    if (saves > 0) {
        out << fmt::format("frame stats: {} saves; over the frames that saved:\n", saves);
        row("save", &Frame::save, 0, true);
        row("its update", &Frame::update, 0, true);
        // Starts at 1 like the frame row above, so it prints nothing if only the first frame
        // saved.
        row("its frame", &Frame::frame, 1, true);
    }
    out << fmt::format("frame stats: over one period {}, over two periods {}; after the first second: {} and {}\n",
                       CountOver(periodMs, 1.0, false), CountOver(periodMs, 2.0, false), CountOver(periodMs, 1.0, true),
                       CountOver(periodMs, 2.0, true));
}

} // namespace app
