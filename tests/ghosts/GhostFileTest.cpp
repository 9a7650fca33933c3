/*
 * Pins down the ghost file format byte by byte and the way damaged files are read. TwoFrames
 * supplies a small recording, Encode turns it into bytes, and the tests either inspect those
 * bytes, decode them again or damage a copy first. The layout they rely on is a 20-byte header
 * (time and rate as doubles, then a 32-bit count) followed by 32 bytes per frame. Decode may
 * return false and still leave usable data in its output, so return value, error text and frame
 * count are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ghosts/GhostFile.h"

using ZBGameplay::GhostData;
using ZBGameplay::GhostFile;
using ZBGameplay::GhostFrame;

namespace {

// The width written is that of T, so calls name the type: a double for the rate at 8, an int32_t
// for the count at 16. There is no bounds check; the field must lie inside the buffer.
template <class T> void Poke(std::vector<uint8_t>& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

GhostData TwoFrames() {
    GhostData d;
    // These numbers are exactly representable as floats, so the tests can compare with EXPECT_EQ
    // and need no tolerance.
    d.m_recordingTime = 1.25f;
    d.m_frameRate = 30.0f;
    GhostFrame a;
    a.position = {1.0f, 2.0f, 3.0f};
    a.rotation = glm::quat(0.5f, 0.5f, -0.5f, 0.5f); // w, x, y, z
    a.frameEvent = 5;
    GhostFrame b;
    b.position = {-4.0f, 0.25f, 1e6f};
    // Bits 23 and 0, value 8388609. It needs all 24 bits of a float's precision, so it shows that
    // the mask survives being stored as a float.
    b.frameEvent = (1 << 23) | 1;
    d.m_frames = {a, b};
    return d;
}

TEST(GhostsFile, BytesAreExactlyTheFormat) {
    const std::vector<uint8_t> bytes = GhostFile::Encode(TwoFrames());
    // 20 + 32 * 2 = 84 bytes.
    ASSERT_EQ(bytes.size(), 20u + 32u * 2u);
    double time = 0;
    double rate = 0;
    int32_t count = 0;
    std::memcpy(&time, bytes.data(), 8);
    std::memcpy(&rate, bytes.data() + 8, 8);
    std::memcpy(&count, bytes.data() + 16, 4);
    EXPECT_EQ(time, 1.25);
    EXPECT_EQ(rate, 30.0);
    EXPECT_EQ(count, 2);
    // Rate 30.0 as binary64, little endian: 00 00 00 00 00 00 3E 40.
    const std::vector<uint8_t> rateBytes(bytes.begin() + 8, bytes.begin() + 16);
    EXPECT_EQ(rateBytes, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x3E, 0x40}));
    // Frame 0: position, rotation as x y z w, and the mask 5 as the float 5.0 = 00 00 A0 40.
    float v[8];
    std::memcpy(v, bytes.data() + 20, 32);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    EXPECT_EQ(v[3], 0.5f);  // x
    // The one negative component: if w were written first, as in the constructor, 0.5 would stand
    // here.
    EXPECT_EQ(v[4], -0.5f); // y
    EXPECT_EQ(v[5], 0.5f);  // z
    EXPECT_EQ(v[6], 0.5f);  // w
    const std::vector<uint8_t> mask(bytes.begin() + 20 + 28, bytes.begin() + 20 + 32);
    EXPECT_EQ(mask, (std::vector<uint8_t>{0x00, 0x00, 0xA0, 0x40}));
    // An empty ghost is the header alone.
    EXPECT_EQ(GhostFile::Encode(GhostData{}).size(), 20u);
}

TEST(GhostsFile, RoundTripKeepsEveryValue) {
    const GhostData original = TwoFrames();
    GhostData back;
    std::string error;
    ASSERT_TRUE(GhostFile::Decode(GhostFile::Encode(original), back, error)) << error;
    EXPECT_EQ(back.m_recordingTime, original.m_recordingTime);
    EXPECT_EQ(back.m_frameRate, original.m_frameRate);
    ASSERT_EQ(back.m_frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.m_frames[i].position, original.m_frames[i].position);
        EXPECT_EQ(back.m_frames[i].rotation, original.m_frames[i].rotation);
        EXPECT_EQ(back.m_frames[i].frameEvent, original.m_frames[i].frameEvent);
    }
}

TEST(GhostsFile, DamagedFilesAreRefusedOrCutToWhatIsThere) {
    const std::vector<uint8_t> good = GhostFile::Encode(TwoFrames());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t frames;
    };
    // Edits a fresh copy each time, so every case carries one kind of damage only.
    auto with = [&](auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A refused file can still report frames. The huge count fails yet keeps the two frames that
    // are present, and a bad mask fails with both frames read. The rate 1e300 is finite as a
    // double but too large for the float it is stored in, and 16777216 is 1 << 24, one bit above
    // the highest event.
    const std::vector<Case> cases = {
        {"empty", {}, false, 0},
        {"ends inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 12), false, 0},
        {"header only, no frames", std::vector<uint8_t>(good.begin(), good.begin() + 20), false, 0},
        {"frame rate 0", with([](auto& b) { Poke<double>(b, 8, 0.0); }), false, 0},
        {"frame rate below 0", with([](auto& b) { Poke<double>(b, 8, -30.0); }), false, 0},
        {"frame rate NaN", with([](auto& b) { Poke<double>(b, 8, std::nan("")); }), false, 0},
        {"frame rate infinite", with([](auto& b) { Poke<double>(b, 8, 1e300); }), false, 0},
        {"negative count", with([](auto& b) { Poke<int32_t>(b, 16, -1); }), false, 0},
        {"count asks for gigabytes", with([](auto& b) { Poke<int32_t>(b, 16, 0x7FFFFFFF); }), false, 2},
        {"count below the frames present", with([](auto& b) { Poke<int32_t>(b, 16, 1); }), true, 1},
        {"last frame cut short", std::vector<uint8_t>(good.begin(), good.end() - 10), true, 2},
        {"mask NaN", with([&](auto& b) { Poke<float>(b, 20 + 28, nan); }), false, 2},
        {"mask negative", with([](auto& b) { Poke<float>(b, 20 + 28, -1.0f); }), false, 2},
        {"mask with event 24", with([](auto& b) { Poke<float>(b, 20 + 28, 16777216.0f); }), false, 2},
        {"mask beyond int", with([](auto& b) { Poke<float>(b, 20 + 28, 1e30f); }), false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GhostData out;
        // Decode fills an existing object, so a field that is not in the file has to come through
        // untouched, on success and on failure.
        out.m_fileName = "kept";
        std::string error;
        EXPECT_EQ(GhostFile::Decode(c.bytes, out, error), c.ok) << error;
        EXPECT_EQ(out.m_frames.size(), c.frames);
        EXPECT_EQ(out.m_fileName, "kept");
        EXPECT_EQ(error.empty(), c.ok);
    }
    // The header fields read before the data ran out are kept.
    GhostData partial;
    std::string error;
    // Twelve bytes hold the whole time but only half of the rate.
    EXPECT_FALSE(GhostFile::Decode(std::vector<uint8_t>(good.begin(), good.begin() + 12), partial, error));
    EXPECT_EQ(partial.m_recordingTime, 1.25f);
    EXPECT_NE(error.find("header"), std::string::npos);
    // A cut frame keeps what is there and zeros the rest; a bad mask drops the events only.
    GhostData cut;
    // Cutting 10 of 84 bytes leaves 22 for the second frame: the 12 of the position, x and y of
    // the rotation and half of z. The mask is lost and reads as 0, yet the file is accepted.
    EXPECT_TRUE(GhostFile::Decode(std::vector<uint8_t>(good.begin(), good.end() - 10), cut, error));
    EXPECT_EQ(cut.m_frames[1].position, glm::vec3(-4.0f, 0.25f, 1e6f));
    EXPECT_EQ(cut.m_frames[1].frameEvent, 0);
    GhostData badMask;
    EXPECT_FALSE(GhostFile::Decode(with([](auto& b) { Poke<float>(b, 20 + 28, -1.0f); }), badMask, error));
    EXPECT_EQ(badMask.m_frames[0].frameEvent, 0);
    EXPECT_EQ(badMask.m_frames[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
    // Reading goes on after the bad mask, so the second frame keeps its events.
    EXPECT_EQ(badMask.m_frames[1].frameEvent, (1 << 23) | 1);
}

} // namespace
