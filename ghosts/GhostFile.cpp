/*
 * Turns a ghost into a flat block of bytes and back. Encode writes a 20-byte header and then 32
 * bytes per frame; Decode reads the same layout and checks the rate and the count before it sizes
 * the frame list. Put and Get go through memcpy, so a field may start at any byte offset.
 * FrameBlockSize tells a file reader how much to fetch before it calls Decode. No state is kept
 * between calls.
 */
#include "ghosts/GhostFile.h"

#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace ZBGameplay {
namespace {

static_assert(std::endian::native == std::endian::little, "the ghost codec copies little-endian bytes as they are");

template <class T> void Put(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Reads a T at `at`, or the bytes there are followed by zeros when the data ends inside it.
template <class T> T Get(std::span<const uint8_t> bytes, size_t at) {
    uint8_t raw[sizeof(T)] = {};
    if (at < bytes.size()) {
        std::memcpy(raw, bytes.data() + at, std::min(sizeof(T), bytes.size() - at));
    }
    T value;
    std::memcpy(&value, raw, sizeof(T));
    return value;
}

// A float holds each whole number up to 2^24 exactly, so a mask made of bits 0 to 23, at most
// 16777215, survives being stored as one.
constexpr float MASK_LIMIT = 16777216.0f; // 2^24

} // namespace

std::vector<uint8_t> GhostFile::Encode(const GhostData& data) {
    std::vector<uint8_t> out;
    out.reserve(HEADER_SIZE + FRAME_BYTES * data.m_frames.size());
    Put<double>(out, static_cast<double>(data.m_recordingTime));
    Put<double>(out, static_cast<double>(data.m_frameRate));
    Put<int32_t>(out, static_cast<int32_t>(data.m_frames.size()));
    for (const GhostFrame& f : data.m_frames) {
        const float values[8] = {f.position.x, f.position.y, f.position.z, f.rotation.x,
                                 f.rotation.y, f.rotation.z, f.rotation.w, static_cast<float>(f.frameEvent)};
        for (float v : values) {
            Put<float>(out, v);
        }
    }
    return out;
}

// A count of 3 gives 96. The sign is tested before the cast, so a negative count cannot turn into
// a huge size.
size_t GhostFile::FrameBlockSize(int32_t count) {
    return count > 0 ? FRAME_BYTES * static_cast<size_t>(count) : 0;
}

bool GhostFile::Decode(std::span<const uint8_t> bytes, GhostData& out, std::string& error) {
    // Cleared first, so an early return leaves no frames from an earlier use of out.
    out.m_frames.clear();
    out.m_recordingTime = bytes.size() >= 8 ? static_cast<float>(Get<double>(bytes, 0)) : 0.0f;
    out.m_frameRate = bytes.size() >= 16 ? static_cast<float>(Get<double>(bytes, 8)) : 0.0f;
    if (bytes.size() < HEADER_SIZE) {
        error = fmt::format("the file ends inside its header ({} of {} bytes)", bytes.size(), HEADER_SIZE);
        return false;
    }
    const int32_t count = Get<int32_t>(bytes, 16);
    if (!std::isfinite(out.m_frameRate) || !(out.m_frameRate > 0.0f)) {
        error = fmt::format("the frame rate {} is not a positive number", out.m_frameRate);
        return false;
    }
    if (count < 0) {
        error = fmt::format("the frame count {} is negative", count);
        return false;
    }
    const size_t available = bytes.size() - HEADER_SIZE;
    // Rounds up so that a cut last frame still counts: 40 bytes after the header hold 2 frames,
    // the second with 8 real bytes. A count of 5 is then lowered to 2, so the resize below is
    // bounded by the input's size.
    const size_t held = available / FRAME_BYTES + (available % FRAME_BYTES != 0 ? 1 : 0);
    bool ok = true;
    size_t frames = static_cast<size_t>(count);
    if (frames > held) {
        error = fmt::format("the frame count {} is more than the file holds ({})", count, held);
        frames = held;
        ok = false;
    }
    out.m_frames.resize(frames);
    size_t badMasks = 0;
    for (size_t k = 0; k < frames; ++k) {
        const size_t at = HEADER_SIZE + k * FRAME_BYTES;
        float v[8];
        for (size_t i = 0; i < 8; ++i) {
            v[i] = Get<float>(bytes, at + 4 * i);
        }
        GhostFrame& f = out.m_frames[k];
        f.position = {v[0], v[1], v[2]};
        // This glm constructor takes w first, while the file stores x, y, z, w.
        f.rotation = glm::quat(v[6], v[3], v[4], v[5]);
        // Truncation of a float outside int's range is undefined; such a mask is no mask at all.
        if (v[7] >= 0.0f && v[7] < MASK_LIMIT) {
            f.frameEvent = static_cast<int32_t>(v[7]);
        } else {
            f.frameEvent = 0;
            ++badMasks;
        }
    }
    // A count error found earlier keeps its own message; dropped masks are reported when nothing
    // else failed.
    if (badMasks > 0 && ok) {
        error = fmt::format("{} event masks are outside events 0 to {} and were dropped", badMasks, MAX_EVENT);
        ok = false;
    }
    return ok;
}

} // namespace ZBGameplay
