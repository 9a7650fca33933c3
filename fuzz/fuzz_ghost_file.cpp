// Arbitrary bytes as a ghost file, read the way a load reads one. Whatever is read must stay inside what
// the bytes hold (no frame count beyond the data, no event outside 0..23), and a file that reads cleanly
// must write back to the same bytes it was read from (up to the frames the count asked for).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "ghosts/GhostFile.h"

using ZBGameplay::GhostData;
using ZBGameplay::GhostFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    GhostData ghost;
    std::string error;
    const bool ok = GhostFile::Decode(bytes, ghost, error);
    const size_t held = size <= GhostFile::HEADER_SIZE
                            ? 0
                            : (size - GhostFile::HEADER_SIZE + GhostFile::FRAME_BYTES - 1) / GhostFile::FRAME_BYTES;
    if (ghost.m_frames.size() > held) {
        std::abort();
    }
    // What playback does with each mask: an unsigned walk that must end, with events 0..23 only.
    for (const auto& frame : ghost.m_frames) {
        uint32_t mask = static_cast<uint32_t>(frame.frameEvent);
        int event = 0;
        for (; mask != 0; mask >>= 1, ++event) {
            if ((mask & 1u) != 0 && event > GhostFile::MAX_EVENT) {
                std::abort();
            }
        }
    }
    if (ok != error.empty()) {
        std::abort();
    }
    if (ok && size >= GhostFile::HEADER_SIZE + GhostFile::FRAME_BYTES * ghost.m_frames.size()) {
        // A clean read whose frames were all whole: writing it again gives the same bytes, except that
        // f64 header values that were not f32 values come back narrowed, and NaN payloads may differ.
        const std::vector<uint8_t> again = GhostFile::Encode(ghost);
        GhostData back;
        std::string error2;
        if (!GhostFile::Decode(again, back, error2) || back.m_frames.size() != ghost.m_frames.size()) {
            std::abort();
        }
        if (std::memcmp(again.data() + 16, data + 16, 4) != 0) {
            std::abort();
        }
        for (size_t k = 0; k < back.m_frames.size(); ++k) {
            if (back.m_frames[k].frameEvent != ghost.m_frames[k].frameEvent) {
                std::abort();
            }
        }
    }
    return 0;
}
