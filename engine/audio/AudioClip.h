#pragma once
// A decoded sound held in memory as interleaved 16-bit PCM, mono or stereo. Immutable once made and
// shared by every source that plays it, so a device may keep its own copy (an OpenAL buffer) per clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Longest clip we accept (frames); guards against garbage headers asking for gigabytes.
    static constexpr int64_t MAX_FRAMES = int64_t{1} << 26;

    // Reads a sound file (WAV, or anything libsndfile reads). The clip is named after the file's stem
    // ("Audio/ButtonClick.wav" → "ButtonClick"). A missing, unreadable or unsupported file (more than
    // two channels, no frames) logs an error naming the file and returns null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    // Clips made in memory (tests, generated tones). `interleaved` holds frames × channels samples;
    // floats are clamped to -1..1. Bad arguments log an error and return null.
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                std::vector<int16_t> interleaved);
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                std::span<const float> interleaved);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; } // frames per second
    int Channels() const { return m_channels; }     // 1 or 2
    int64_t Frames() const { return static_cast<int64_t>(m_samples.size()) / m_channels; }
    float Length() const { return static_cast<float>(static_cast<double>(Frames()) / m_sampleRate); } // seconds
    std::span<const int16_t> Samples() const { return m_samples; }                                    // interleaved
    // One sample as -1..1; out-of-range frame or channel reads 0.
    float Sample(int64_t frame, int channel) const;

private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    std::string m_name;
    int m_sampleRate = 0;
    int m_channels = 0;
    std::vector<int16_t> m_samples;
};

} // namespace engine
