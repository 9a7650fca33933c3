#pragma once
// Headless sound output: nothing is heard, but voices run on a simulated clock (a clip of 1 s at
// pitch 1 ends after 1 s of Update steps) and every play and stop is recorded for tests.
//
// Implemented features:
//  [x] dedicated and pooled one-shot voices, oldest one-shot stolen
//  [x] volume, group gain, pitch (position advances by dt × pitch), looping, pause, delay
//  [x] playback position and natural end on the simulated clock
//  [x] record of plays, one-shots and stops (clip, group, volume, gain, pitch, loop, delay, time)
//  [x] a debug-level log line for each play and one-shot ("Audio (null): play 'ButtonClick' ...")
//  [ ] no output, no resampling, no mixing of samples

#include <deque>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    static constexpr int OUTPUT_SAMPLE_RATE = 48000;
    // Oldest records are dropped beyond this, so long headless runs do not grow without bound.
    static constexpr size_t MAX_RECORDS = 4096;

    NullAudioDevice() = default;

    const char* Name() const override { return "Null"; }
    int OutputSampleRate() const override { return OUTPUT_SAMPLE_RATE; }
    bool IsNull() const override { return true; }

    // Every play, one-shot and stop since creation (or the last ClearRecords), oldest first.
    const std::deque<AudioPlayRecord>& Records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }

protected:
    bool BackendCreateSlot(size_t slot) override;
    void BackendStart(size_t slot, const Voice& voice) override;
    void BackendStop(size_t slot) override;
    void BackendPause(size_t slot, bool paused) override;
    void BackendSetGain(size_t, float) override {}
    void BackendSetPitch(size_t slot, float pitch) override;
    void BackendSetLooping(size_t slot, bool loop) override;
    bool BackendEnded(size_t slot) const override;
    double BackendTime(size_t slot) const override;
    void BackendAdvance(double dt) override;
    void Record(const AudioPlayRecord& record) override;

private:
    struct Playback {
        bool running = false;
        bool paused = false;
        bool loop = false;
        double position = 0.0; // seconds into the clip
        double length = 0.0;
        float pitch = 1.0f;
    };
    std::vector<Playback> m_playback;
    std::deque<AudioPlayRecord> m_records;
};

} // namespace engine
