/*
 * Creates clips of interleaved 16-bit samples from memory or from files decoded by libsndfile.
 * Load hands its decoded samples to FromInt16, and both factories run ValidShape before
 * constructing. Sample relies on that check when it computes an index from frame and channel.
 * Failures are logged and return null.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The channel check has to come before the modulo and the division, which would otherwise divide
// by zero for 0 channels. Seven stereo samples are refused as a broken frame, while an empty
// buffer passes as 0 frames.
bool ValidShape(const std::string& name, int sampleRate, int channels, size_t samples) {
    if (sampleRate < 1000 || sampleRate > 384000) {
        Log::Error(fmt::format("Audio clip \"{}\": unsupported sample rate {}", name, sampleRate));
        return false;
    }
    if (channels < 1 || channels > 2) {
        Log::Error(
            fmt::format("Audio clip \"{}\": unsupported channel count {} (mono or stereo only)", name, channels));
        return false;
    }
    if (samples % static_cast<size_t>(channels) != 0) {
        Log::Error(fmt::format("Audio clip \"{}\": {} samples is not a whole number of frames", name, samples));
        return false;
    }
    if (static_cast<int64_t>(samples / static_cast<size_t>(channels)) > AudioClip::MAX_FRAMES) {
        Log::Error(fmt::format("Audio clip \"{}\": too long", name));
        return false;
    }
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_sampleRate(sampleRate), m_channels(channels), m_samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                std::vector<int16_t> interleaved) {
    if (!ValidShape(name, sampleRate, channels, interleaved.size())) {
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                std::span<const float> interleaved) {
    if (!ValidShape(name, sampleRate, channels, interleaved.size())) {
        return nullptr;
    }
    std::vector<int16_t> samples(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), samples.begin(), [](float v) {
        // NaN and infinities become silence, since clamp does not remove NaN and lround has no
        // usable result for it. Other values are limited first: 1.5 is stored as 32767 and -1 as
        // -32767.
        const float clamped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        Log::Error(fmt::format("Audio clip \"{}\" could not be loaded: {}", path, sf_strerror(nullptr)));
        return nullptr;
    }
    const std::string name = std::filesystem::path(path).stem().string();
    std::shared_ptr<AudioClip> clip;
    // The header's counts are checked before they size the buffer. From here each branch falls
    // through to sf_close, so the file is closed on failure too.
    if (info.frames <= 0) {
        Log::Error(fmt::format("Audio clip \"{}\" could not be loaded: no audio frames", path));
    } else if (info.channels < 1 || info.channels > 2 || info.frames > MAX_FRAMES) {
        Log::Error(fmt::format("Audio clip \"{}\" could not be loaded: {} channels, {} frames (mono or stereo, "
                               "at most {} frames)",
                               path, info.channels, info.frames, MAX_FRAMES));
    } else {
        std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        // sf_readf_short counts frames, not samples: 3 stereo frames fill 6 values. A short read
        // rejects the clip instead of leaving a silent tail.
        const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
        if (read != info.frames) {
            Log::Error(fmt::format("Audio clip \"{}\" could not be loaded: truncated ({} of {} frames)", path, read,
                                   info.frames));
        } else {
            // The result can still be null here, because the sample rate is first checked in
            // FromInt16.
            clip = FromInt16(name, info.samplerate, info.channels, std::move(samples));
        }
    }
    sf_close(file);
    return clip;
}

// Positions outside the clip read as silence, so callers may run past either end. In stereo, frame
// 2 of channel 1 is sample 5. Dividing by 32768 maps -32768 to exactly -1 and keeps 32767 just
// below 1, so a 1.0 given to FromFloat reads back as about 0.99997.
float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= Frames() || channel < 0 || channel >= m_channels) {
        return 0.0f;
    }
    return static_cast<float>(m_samples[static_cast<size_t>(frame * m_channels + channel)]) / 32768.0f;
}

} // namespace engine
