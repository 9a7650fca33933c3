#include "Music.h"

#include <array>
#include <vector>

namespace gensounds {
namespace {

constexpr double MUSIC_PEAK = -4.0;

// Both channels of a loop, with constant-power panning (0 left, 1 right).
struct Stereo {
    Buffer left;
    Buffer right;

    explicit Stereo(size_t frames) : left(frames), right(frames) {}
    template <typename Voice> void Add(double start, double length, double gain, double pan, Voice voice) {
        AddWrapped(left, start, length, gain * std::sqrt(1.0 - pan), voice);
        AddWrapped(right, start, length, gain * std::sqrt(pan), voice);
    }
    // Room: a quiet echo, a different delay on each side so it opens the picture without blurring it.
    void Space(size_t leftDelay, size_t rightDelay, double feedback, double mix) {
        const Buffer l = CircularEcho(left, leftDelay, feedback);
        const Buffer r = CircularEcho(right, rightDelay, feedback);
        for (size_t i = 0; i < left.size(); ++i) {
            // Cross-fed, so each side's echo comes back from the other.
            const double el = r[i];
            const double er = l[i];
            left[i] += mix * el;
            right[i] += mix * er;
        }
    }
    Clip Done(double peakDb) {
        Normalise({&left, &right}, peakDb);
        return Clip{std::move(left), std::move(right)};
    }
};

// A noise hit rendered once, then read by time (drums that must sound the same at every hit).
Buffer NoiseHit(Noise& noise, double seconds, double decay, double highPassHz, double bandHz) {
    Buffer b(Frames(seconds));
    Biquad high;
    high.HighPass(highPassHz, 0.7);
    Biquad band;
    band.BandPass(bandHz, 0.9);
    for (size_t i = 0; i < b.size(); ++i) {
        const double x = high.Process(noise.White());
        b[i] = (bandHz > 0.0 ? band.Process(x) * 2.0 : x) * Pluck(TimeOf(i), 0.0008, decay);
    }
    return b;
}

auto Sampled(const Buffer& b) {
    return [&b](double t) { return b[std::min(b.size() - 1, Frames(t))]; };
}

// Kick: a round body that drops from about 130 Hz to `body` Hz.
auto Kick(double body, double decay) {
    return [body, decay](double t) {
        const double phase = body * t + 85.0 * 0.025 * (1.0 - std::exp(-t / 0.025));
        return std::sin(TAU * phase) * Pluck(t, 0.001, decay);
    };
}

// Electric piano: two-operator FM whose brightness fades faster than its body, released at `length`.
auto EPiano(double hz, double length) {
    return [hz, length](double t) {
        const double index = 1.6 * std::exp(-t / 0.35) + 0.25;
        const double mod = std::sin(TAU * hz * t) * index;
        const double tine = 0.08 * std::sin(TAU * hz * 7.0 * t) * std::exp(-t / 0.05);
        return (std::sin(TAU * hz * t + mod) + tine) * Pluck(t, 0.004, 1.1) * Ahr(t, 0.0, length, 0.08);
    };
}

// Bass with enough harmonics to be heard on a phone speaker, plucked and rounded.
auto Bass(double hz, double length) {
    return [hz, length](double t) {
        const double bright = std::exp(-t / 0.12);
        const double v = std::sin(TAU * hz * t) + (0.35 + 0.25 * bright) * std::sin(2.0 * TAU * hz * t) +
                         0.18 * bright * std::sin(3.0 * TAU * hz * t);
        return v * Pluck(t, 0.006, 0.5) * Ahr(t, 0.0, length, 0.04);
    };
}

// Marimba: a sine with the bar's fourth and tenth partials, which die first.
auto Marimba(double hz) {
    return [hz](double t) {
        return std::sin(TAU * hz * t) * Pluck(t, 0.002, 0.45) +
               0.25 * std::sin(TAU * hz * 3.93 * t) * Pluck(t, 0.001, 0.06) +
               0.06 * std::sin(TAU * hz * 9.2 * t) * Pluck(t, 0.0005, 0.015);
    };
}

// A plucked tone for arpeggios: soft square over a sine, short.
auto Pluck16(double hz) {
    return [hz](double t) {
        return Pluck(t, 0.003, 0.08) * (0.45 * SoftSquare(hz * t, 4) + 0.55 * std::sin(TAU * hz * t)) *
               Ahr(t, 0.0, 0.32, 0.05);
    };
}

// A soft lead: a rounded square with a delayed vibrato, for a tune that does not shout.
auto Lead(double hz, double length) {
    return [hz, length](double t) {
        const double vibrato = 0.006 * std::sin(TAU * 5.2 * t) * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
        const double phase = hz * t * (1.0 + vibrato);
        return (0.55 * SoftSquare(phase, 3) + 0.45 * std::sin(TAU * phase)) * Ahr(t, 0.012, length, 0.07);
    };
}

// A pad: detuned triangles, slow in and out across the bar.
auto Pad(double hz, double length) {
    return [hz, length](double t) {
        return Ahr(t, 0.35, length, 0.6) *
               (0.5 * Triangle(hz * t + 0.25) + 0.5 * Triangle(hz * 1.004 * t) + 0.4 * std::sin(TAU * hz * 0.5 * t));
    };
}

} // namespace

// The game's music: 120 bpm, eight bars (16 s) of C G Am F C G F G with a plucked bass, a sixteenth
// arpeggio moving between the speakers, a soft pad and light drums. Everything is placed on a circle,
// so the loop plays on without a click.
Clip MusicLoop() {
    const double beat = 0.5;
    const double bar = 4.0 * beat;
    const int bars = 8;
    const size_t n = Frames(bar * bars);
    Buffer left(n);
    Buffer right(n);
    // Chords as note numbers: root (bass octave), then the chord tones for the arpeggio.
    const int roots[bars] = {48, 43, 45, 41, 48, 43, 41, 43};
    const int tones[bars][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
                                {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67}};
    auto both = [&](double start, double length, double gain, double pan, auto voice) {
        AddWrapped(left, start, length, gain * std::sqrt(1.0 - pan), voice);
        AddWrapped(right, start, length, gain * std::sqrt(pan), voice);
    };
    Noise noise(0x5EED0006);
    for (int m = 0; m < bars; ++m) {
        const double barStart = m * bar;
        // Bass: eighths, root and octave, plucked and round.
        const int pattern[8] = {0, 0, 12, 0, 0, 12, 0, 7};
        for (int e = 0; e < 8; ++e) {
            const double hz = Midi(roots[m] + pattern[e]);
            both(barStart + e * beat * 0.5, 0.45, 0.55, 0.5, [hz](double t) {
                return Pluck(t, 0.005, 0.12) * (std::sin(TAU * hz * t) + 0.3 * std::sin(2.0 * TAU * hz * t)) *
                       Ahr(t, 0.0, 0.45, 0.05);
            });
        }
        // Arpeggio: sixteenths up and down the chord, alternating sides.
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
        for (int s = 0; s < 16; ++s) {
            const int step = order[s % 8];
            const double note = step == 3 ? tones[m][0] + 12.0 : tones[m][step];
            const double hz = Midi(note + 12.0);
            const double pan = (s % 2 == 0) ? 0.3 : 0.7;
            both(barStart + s * beat * 0.25, 0.3, 0.16, pan, [hz](double t) {
                return Pluck(t, 0.003, 0.07) * (0.5 * SoftSquare(hz * t, 4) + 0.5 * std::sin(TAU * hz * t)) *
                       Ahr(t, 0.0, 0.3, 0.05);
            });
        }
        // Pad: the chord held through the bar, slow in and out.
        for (int k = 0; k < 3; ++k) {
            const double hz = Midi(tones[m][k]);
            both(barStart, bar + 0.3, 0.07, 0.35 + 0.15 * k, [hz](double t) {
                return Ahr(t, 0.25, 2.3, 0.5) * (0.7 * std::sin(TAU * hz * t) + 0.3 * Triangle(hz * 2.0 * t + 0.25));
            });
        }
        // Drums: kick on one and three, a clap on two and four, hats on the off-beats.
        for (int q = 0; q < 4; ++q) {
            const double at = barStart + q * beat;
            if (q % 2 == 0) {
                both(at, 0.3, 0.6, 0.5, [](double t) {
                    // 45 Hz body after a quick drop from 125 Hz: the phase is the integral of that sweep.
                    const double phase = 45.0 * t + 80.0 * 0.03 * (1.0 - std::exp(-t / 0.03));
                    return std::sin(TAU * phase) * Pluck(t, 0.001, 0.09);
                });
            } else {
                Buffer clap(Frames(0.2));
                Biquad band;
                band.BandPass(1500.0, 1.0);
                for (size_t i = 0; i < clap.size(); ++i) {
                    clap[i] = band.Process(noise.White()) * Pluck(TimeOf(i), 0.001, 0.05);
                }
                both(at, 0.2, 0.35, 0.55, [&clap](double t) { return clap[std::min(clap.size() - 1, Frames(t))]; });
            }
            Buffer hat(Frames(0.06));
            Biquad high;
            high.HighPass(7000.0, 0.7);
            for (size_t i = 0; i < hat.size(); ++i) {
                hat[i] = high.Process(noise.White()) * Pluck(TimeOf(i), 0.0005, 0.015);
            }
            both(at + beat * 0.5, 0.06, 0.22, 0.65,
                 [&hat](double t) { return hat[std::min(hat.size() - 1, Frames(t))]; });
        }
    }
    Normalise({&left, &right}, MUSIC_PEAK);
    return Clip{std::move(left), std::move(right)};
}

Clip MusicStart() {
    const double beat = 60.0 / 96.0;
    const double bar = 4.0 * beat;
    constexpr int BARS = 12;
    Stereo out(Frames(bar * BARS));
    Noise noise(0x5EED0010);
    // F Dm Bb C | F Am Bb C | Dm Bb Gm C: chord tones for the piano, a root for the bass.
    const int roots[BARS] = {41, 38, 46, 36, 41, 45, 46, 36, 38, 46, 43, 36};
    const std::array<int, 4> chords[BARS] = {{{57, 60, 65, 69}}, {{57, 62, 65, 69}}, {{58, 62, 65, 70}},
                                             {{55, 60, 64, 67}}, {{57, 60, 65, 69}}, {{57, 60, 64, 69}},
                                             {{58, 62, 65, 70}}, {{55, 60, 64, 67}}, {{57, 62, 65, 69}},
                                             {{58, 62, 65, 70}}, {{55, 58, 62, 67}}, {{55, 60, 64, 70}}};
    // The tune on an eighth-note grid (0 rests), bars 5 to 12; the first four bars leave it room to come in.
    const int tune[BARS][8] = {{0},
                               {0},
                               {0},
                               {0},
                               {69, 0, 72, 0, 74, 0, 72, 69},
                               {72, 0, 0, 69, 67, 0, 69, 0},
                               {65, 0, 67, 0, 69, 0, 74, 0},
                               {72, 0, 0, 0, 67, 0, 0, 0},
                               {74, 0, 72, 0, 69, 0, 72, 74},
                               {77, 0, 74, 0, 72, 0, 0, 0},
                               {74, 0, 70, 0, 67, 0, 70, 0},
                               {72, 0, 0, 0, 0, 0, 67, 0}};
    const Buffer brush = NoiseHit(noise, 0.18, 0.05, 2500.0, 4000.0);
    const Buffer shaker = NoiseHit(noise, 0.05, 0.012, 6000.0, 0.0);
    for (int m = 0; m < BARS; ++m) {
        const double at = m * bar;
        // Piano: the chord on one, pushed again on the "and" of two, spread a little across the speakers.
        for (int k = 0; k < 4; ++k) {
            const double hz = Midi(chords[m][static_cast<size_t>(k)]);
            const double pan = 0.3 + 0.13 * k;
            out.Add(at + 0.012 * k, 1.5 * beat, 0.16, pan, EPiano(hz, 1.5 * beat));
            out.Add(at + 2.5 * beat + 0.01 * k, 1.4 * beat, 0.11, pan, EPiano(hz, 1.4 * beat));
        }
        // Bass: root on one, fifth on three, a lead-in on the "and" of four.
        out.Add(at, 1.8 * beat, 0.5, 0.5, Bass(Midi(roots[m]), 1.8 * beat));
        out.Add(at + 2.0 * beat, 1.3 * beat, 0.42, 0.5, Bass(Midi(roots[m] + 7), 1.3 * beat));
        out.Add(at + 3.5 * beat, 0.45 * beat, 0.32, 0.5, Bass(Midi(roots[m] + 12), 0.45 * beat));
        // Drums, brushed: a soft kick on one and three, the brush on two and four, a shaker on the sixteenths.
        out.Add(at, 0.3, 0.45, 0.5, Kick(48.0, 0.11));
        out.Add(at + 2.0 * beat, 0.3, 0.38, 0.5, Kick(48.0, 0.11));
        out.Add(at + beat, 0.18, 0.2, 0.45, Sampled(brush));
        out.Add(at + 3.0 * beat, 0.18, 0.2, 0.45, Sampled(brush));
        for (int s = 0; s < 16; ++s) {
            const double accent = s % 4 == 2 ? 1.0 : (s % 2 == 0 ? 0.55 : 0.7);
            out.Add(at + s * beat * 0.25, 0.05, 0.07 * accent, 0.68, Sampled(shaker));
        }
        for (int e = 0; e < 8; ++e) {
            if (tune[m][e] != 0) {
                out.Add(at + e * beat * 0.5, 1.2, 0.3, 0.42, Marimba(Midi(tune[m][e])));
            }
        }
    }
    out.Space(Frames(beat * 0.75), Frames(beat * 1.0), 0.3, 0.22);
    return out.Done(MUSIC_PEAK);
}

Clip MusicGame() {
    const double beat = 0.5;
    const double bar = 4.0 * beat;
    constexpr int BARS = 16;
    Stereo out(Frames(bar * BARS));
    Noise noise(0x5EED0011);
    // G D Em C twice, then Am C G D twice: the second half lifts to the subdominant.
    const int roots[BARS] = {43, 38, 40, 36, 43, 38, 40, 36, 45, 36, 43, 38, 45, 36, 43, 38};
    const std::array<int, 3> chords[BARS] = {{{59, 62, 67}}, {{57, 62, 66}}, {{59, 64, 67}}, {{60, 64, 67}},
                                             {{59, 62, 67}}, {{57, 62, 66}}, {{59, 64, 67}}, {{60, 64, 67}},
                                             {{57, 60, 64}}, {{60, 64, 67}}, {{59, 62, 67}}, {{57, 62, 66}},
                                             {{57, 60, 64}}, {{60, 64, 67}}, {{59, 62, 67}}, {{57, 62, 66}}};
    const int tune[BARS][8] = {{0},
                               {0},
                               {0},
                               {0},
                               {0},
                               {0},
                               {0},
                               {0},
                               {69, 0, 72, 0, 76, 0, 74, 72},
                               {72, 0, 0, 67, 69, 0, 72, 0},
                               {71, 0, 74, 0, 79, 0, 76, 74},
                               {74, 0, 0, 0, 69, 0, 71, 0},
                               {69, 0, 72, 0, 76, 0, 79, 0},
                               {76, 0, 74, 0, 72, 0, 0, 0},
                               {71, 0, 69, 0, 67, 0, 71, 0},
                               {69, 0, 0, 0, 0, 0, 0, 0}};
    const Buffer snare = NoiseHit(noise, 0.22, 0.06, 900.0, 2200.0);
    const Buffer hat = NoiseHit(noise, 0.06, 0.014, 7000.0, 0.0);
    const Buffer openHat = NoiseHit(noise, 0.3, 0.11, 6500.0, 0.0);
    for (int m = 0; m < BARS; ++m) {
        const double at = m * bar;
        // Bass: bouncing eighths, root and octave, a fifth before the next bar.
        const int pattern[8] = {0, 0, 12, 0, 0, 12, 7, 12};
        for (int e = 0; e < 8; ++e) {
            const double length = 0.42 * beat;
            out.Add(at + e * beat * 0.5, length, e % 2 == 0 ? 0.42 : 0.34, 0.5,
                    Bass(Midi(roots[m] + pattern[e]), length));
        }
        // Drums: kick on one and three (and the "and" of three in every other bar), snare on two and four,
        // closed hats on the eighths, an open hat at the end of every second bar.
        out.Add(at, 0.3, 0.62, 0.5, Kick(52.0, 0.1));
        out.Add(at + 2.0 * beat, 0.3, 0.62, 0.5, Kick(52.0, 0.1));
        if (m % 2 == 1) {
            out.Add(at + 2.5 * beat, 0.3, 0.4, 0.5, Kick(52.0, 0.09));
        }
        const auto snareVoice = [&snare](double t) {
            return snare[std::min(snare.size() - 1, Frames(t))] +
                   0.35 * std::sin(TAU * 190.0 * t) * Pluck(t, 0.001, 0.04);
        };
        out.Add(at + beat, 0.22, 0.34, 0.52, snareVoice);
        out.Add(at + 3.0 * beat, 0.22, 0.34, 0.52, snareVoice);
        for (int e = 0; e < 8; ++e) {
            if (m % 2 == 1 && e == 7) {
                out.Add(at + e * beat * 0.5, 0.3, 0.1, 0.66, Sampled(openHat));
            } else {
                out.Add(at + e * beat * 0.5, 0.06, e % 2 == 1 ? 0.11 : 0.07, 0.66, Sampled(hat));
            }
        }
        // Arpeggio: sixteenths up and down the chord an octave up, quietly, moving between the speakers.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int s = 0; s < 16; ++s) {
            const double hz = Midi(chords[m][static_cast<size_t>(order[s % 8])] + 12);
            out.Add(at + s * beat * 0.25, 0.32, 0.075, s % 2 == 0 ? 0.32 : 0.68, Pluck16(hz));
        }
        // Pad under it all.
        for (int k = 0; k < 3; ++k) {
            out.Add(at, bar + 0.4, 0.045, 0.35 + 0.15 * k, Pad(Midi(chords[m][static_cast<size_t>(k)]), bar + 0.4));
        }
        for (int e = 0; e < 8; ++e) {
            if (tune[m][e] != 0) {
                // Held until the next note (or a beat at most).
                int rest = 1;
                while (e + rest < 8 && tune[m][e + rest] == 0 && rest < 2) {
                    ++rest;
                }
                const double length = rest * beat * 0.5 * 0.92;
                out.Add(at + e * beat * 0.5, length + 0.08, 0.16, 0.46, Lead(Midi(tune[m][e]), length));
            }
        }
    }
    out.Space(Frames(beat * 0.75), Frames(beat * 0.5), 0.28, 0.16);
    return out.Done(MUSIC_PEAK);
}

} // namespace gensounds
