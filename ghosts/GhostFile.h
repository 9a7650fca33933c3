#pragma once
// The ghost file codec. Little endian, no magic, version or checksum, nothing after the frames:
//   0  f64  recording time (s)     8  f64  frame rate (1/s)     16  i32  frame count N
//   20 N × 8 f32: position x y z, rotation x y z w, event mask as the float equal to the integer mask.
// Files come from disk or the network, so reading trusts nothing: the count is bounded by the bytes
// present, a frame rate that is not a positive number and a negative count are refused, and an event
// mask outside 0..2^24 (events 0..23; read by truncation) is dropped.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ghosts/GhostData.h"

namespace ZBGameplay {

class GhostFile {
public:
    static constexpr size_t HEADER_SIZE = 20;
    static constexpr size_t FRAME_BYTES = 32;
    static constexpr int32_t MAX_EVENT = 23; // masks survive the float only below 2^24

    static std::vector<uint8_t> Encode(const GhostData& data);

    // Fills `out` (its m_fileName is left alone) from `bytes`. Returns false with `error` set when the
    // file is damaged; `out` then holds what could be read safely: the header fields read so far, and
    // frames only when the header was sound (a count larger than the bytes hold keeps the frames that
    // are there, the last one zero-filled where it is cut). A dropped event mask also reports an error
    // but keeps its frame, with no events.
    static bool Decode(std::span<const uint8_t> bytes, GhostData& out, std::string& error);
    // How many bytes a reader needs after the header for `count` frames, or 0 for a count it refuses.
    static size_t FrameBlockSize(int32_t count);
};

} // namespace ZBGameplay
