#pragma once
// Small synthesis kit for the sound generator: a seeded noise source, oscillators, envelopes, filters
// and buffer helpers. Everything is plain double arithmetic in a fixed order, so the same build writes
// the same samples every time (no std distributions: their output differs between libraries).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gensounds {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

using Buffer = std::vector<double>;

inline size_t Frames(double seconds) {
    return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}
inline double TimeOf(size_t frame) {
    return static_cast<double>(frame) / SAMPLE_RATE;
}

// splitmix64: tiny, well mixed, and identical everywhere.
class Noise {
public:
    explicit Noise(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double White() { return Uniform() * 2.0 - 1.0; }                                            // [-1, 1)

private:
    uint64_t m_state;
};

// Note number to frequency (A4 = 69 = 440 Hz).
inline double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Additive, band-limited shapes (no aliasing fizz): `harmonics` partials of a square or saw.
inline double SoftSquare(double phase, int harmonics) {
    double v = 0.0;
    for (int k = 1; k <= harmonics * 2; k += 2) {
        v += std::sin(TAU * phase * k) / k;
    }
    return v * (4.0 / PI);
}
inline double SoftSaw(double phase, int harmonics) {
    double v = 0.0;
    for (int k = 1; k <= harmonics; ++k) {
        v += std::sin(TAU * phase * k) / k;
    }
    return v * (2.0 / PI);
}
inline double Triangle(double phase) {
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// Attack then exponential decay with time constant `decay` (seconds); 0 before the start.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// Linear attack, hold at 1, linear release; `length` includes all three.
inline double Ahr(double t, double attack, double length, double release) {
    if (t < 0.0 || t > length) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    if (t > length - release) {
        return std::max(0.0, (length - t) / release);
    }
    return 1.0;
}

// Raised-cosine bump over [0, length]: soft in, soft out.
inline double Hann(double t, double length) {
    if (t <= 0.0 || t >= length) {
        return 0.0;
    }
    return 0.5 - 0.5 * std::cos(TAU * t / length);
}

class OnePoleLowPass {
public:
    void SetCutoff(double hz) { m_a = 1.0 - std::exp(-TAU * std::clamp(hz, 1.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE); }
    double Process(double x) { return m_y += m_a * (x - m_y); }

private:
    double m_a = 1.0;
    double m_y = 0.0;
};

// RBJ cookbook biquad; the coefficients may change every sample (sweeps).
class Biquad {
public:
    void BandPass(double hz, double q) { Set(hz, q, 0); }
    void LowPass(double hz, double q) { Set(hz, q, 1); }
    void HighPass(double hz, double q) { Set(hz, q, 2); }
    double Process(double x) {
        const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    void Set(double hz, double q, int kind) {
        const double w = TAU * std::clamp(hz, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        if (kind == 0) {
            b0 = alpha;
            b2 = -alpha;
        } else if (kind == 1) {
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = b0;
        } else {
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = b0;
        }
        const double a0 = 1.0 + alpha;
        m_b0 = b0 / a0;
        m_b1 = b1 / a0;
        m_b2 = b2 / a0;
        m_a1 = -2.0 * c / a0;
        m_a2 = (1.0 - alpha) / a0;
    }
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

inline double Peak(const Buffer& b) {
    double peak = 0.0;
    for (double v : b) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

// Scales every buffer by one factor so that the loudest sample of all of them sits at `peakDb` dBFS.
inline void Normalise(std::vector<Buffer*> channels, double peakDb) {
    double peak = 0.0;
    for (const Buffer* b : channels) {
        peak = std::max(peak, Peak(*b));
    }
    if (peak <= 0.0) {
        return;
    }
    const double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (Buffer* b : channels) {
        for (double& v : *b) {
            v *= scale;
        }
    }
}

// Short cosine fades at both ends so a one-shot never starts or stops with a click.
inline void FadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const size_t in = std::min(b.size(), Frames(inSeconds));
    const size_t out = std::min(b.size(), Frames(outSeconds));
    for (size_t i = 0; i < in; ++i) {
        b[i] *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(in));
    }
    for (size_t i = 0; i < out; ++i) {
        b[b.size() - 1 - i] *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(out));
    }
}

// Makes a loop of `loopFrames` from a render that ran `overlap` frames longer: the tail past the loop
// point is cross-faded into the head, so the last sample flows into the first.
inline Buffer CrossfadeLoop(const Buffer& longer, size_t loopFrames, size_t overlap) {
    Buffer loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(loopFrames));
    for (size_t i = 0; i < overlap && loopFrames + i < longer.size(); ++i) {
        // Equal-power: the two sides are mostly uncorrelated (noise) and should not dip in loudness.
        const double x = static_cast<double>(i) / static_cast<double>(overlap);
        const double in = std::sin(0.5 * PI * x);
        const double out = std::cos(0.5 * PI * x);
        loop[i] = longer[i] * in + longer[loopFrames + i] * out;
    }
    return loop;
}

// `frames` of filtered noise that loop: rendered `overlap` longer, the tail cross-faded into the head.
template <typename Filter> Buffer NoiseLoop(Noise& noise, Filter& filter, size_t frames, size_t overlap) {
    Buffer longer(frames + overlap);
    for (double& v : longer) {
        v = filter.Process(noise.White());
    }
    return CrossfadeLoop(longer, frames, overlap);
}

// One clip: mono (right empty) or stereo.
struct Clip {
    Buffer left;
    Buffer right; // empty for mono
};

inline Clip Mono(Buffer b) {
    return Clip{std::move(b), {}};
}

// Adds `voice(t)` for t in [0, length) at `start` seconds into a loop, wrapping past the end, so tails
// that cross the loop point sound at its start and the loop has no seam.
template <typename Voice> void AddWrapped(Buffer& loop, double start, double length, double gain, Voice voice) {
    const size_t begin = Frames(start);
    const size_t count = Frames(length);
    for (size_t i = 0; i < count; ++i) {
        loop[(begin + i) % loop.size()] += gain * voice(TimeOf(i));
    }
}

// A feedback echo on a loop, computed on the circle: the repeats of the end carry on into the start, so
// the loop keeps no seam. Returns the echoes only (mix them in at the level wanted).
inline Buffer CircularEcho(const Buffer& dry, size_t delay, double feedback) {
    const size_t n = dry.size();
    Buffer wet(n, 0.0);
    if (delay == 0 || delay >= n) {
        return wet;
    }
    // Each pass feeds the last pass's tail into the head; a few passes settle to the circular answer.
    for (int pass = 0; pass < 4; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const size_t from = (i + n - delay) % n;
            wet[i] = dry[from] + feedback * wet[from];
        }
    }
    return wet;
}

// Scales a frequency curve so that a loop of it holds a whole number of cycles: the summed phase then
// ends where it began. `cycles` is the raw phase total (in cycles) over the loop.
inline double WholeCycles(double cycles) {
    return cycles > 0.5 ? std::round(cycles) / cycles : 1.0;
}

} // namespace gensounds
