// Writes the game's sound clips as 16-bit WAV files: gen_sounds OUT_DIR [--expect NAME...]
// Every clip is synthesised from fixed seeds, so a rebuild writes identical files. With --expect the
// program fails unless it makes exactly the named clips (the build lists them as its outputs).
//
// [SECTION] Interface and UI   [SECTION] Laser and police   [SECTION] Road   [SECTION] Rewards
// [SECTION] Loops and music    [SECTION] Writing            (the music itself: Music.cpp)

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "Music.h"
#include "Synth.h"
#include "content/tools/common/ExpectedList.h"

namespace gensounds {
namespace {

// Peaks (dBFS) by role: interface sounds sit below impacts; music leaves room for effects on top.
constexpr double UI_PEAK = -6.0;
constexpr double SFX_PEAK = -3.0;
constexpr double LOOP_PEAK = -6.0;
// Held tones are louder than their peak suggests (a beep is all peak); they sit lower.
constexpr double TONE_PEAK = -9.0;

// ---------------------------------------------------------------------------------------------------
// [SECTION] Interface and UI

// A short wooden tick with a falling pitch; `baseHz` sets its colour (positive high, negative low).
Buffer Click(double baseHz, double seconds, uint64_t seed) {
    Buffer b(Frames(seconds));
    Noise noise(seed);
    Biquad body;
    body.BandPass(baseHz * 2.2, 1.5);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double hz = baseHz * (1.0 + 0.6 * std::exp(-t / 0.008));
        phase += hz / SAMPLE_RATE;
        const double tone = std::sin(TAU * phase) * Pluck(t, 0.0015, 0.018);
        const double snap = body.Process(noise.White()) * Pluck(t, 0.0005, 0.004);
        b[i] = tone + 0.8 * snap;
    }
    FadeEdges(b, 0.0005, 0.01);
    Normalise({&b}, UI_PEAK);
    return b;
}

// Band-passed noise whose centre sweeps between two frequencies, with a faint tonal glide on top.
Buffer Whoosh(double fromHz, double toHz, double seconds, uint64_t seed) {
    Buffer b(Frames(seconds));
    Noise noise(seed);
    Biquad band;
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double x = t / seconds;
        const double hz = fromHz * std::pow(toHz / fromHz, x);
        band.BandPass(hz, 1.2);
        phase += hz * 0.5 / SAMPLE_RATE;
        const double env = std::pow(std::sin(PI * x), 1.5);
        b[i] = (band.Process(noise.White()) * 2.5 + 0.12 * std::sin(TAU * phase)) * env;
    }
    FadeEdges(b, 0.005, 0.02);
    Normalise({&b}, UI_PEAK);
    return b;
}

// The tap every button makes: a round "pop" whose pitch drops as it sounds, with a tiny click on top.
Buffer ButtonTap() {
    const double seconds = 0.07;
    Buffer b(Frames(seconds));
    Noise noise(0xC11C0003);
    Biquad snap;
    snap.BandPass(4200.0, 1.2);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double hz = 640.0 + 620.0 * std::exp(-t / 0.01);
        phase += hz / SAMPLE_RATE;
        const double body = (std::sin(TAU * phase) + 0.18 * std::sin(2.0 * TAU * phase)) * Pluck(t, 0.0015, 0.022);
        b[i] = body + 0.25 * snap.Process(noise.White()) * Pluck(t, 0.0003, 0.003);
    }
    FadeEdges(b, 0.0005, 0.012);
    Normalise({&b}, UI_PEAK);
    return b;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Laser and police

// The radar gun's scan: a quick rising chirp with a soft square edge.
Buffer LaserScan() {
    const double seconds = 0.22;
    Buffer b(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double x = t / seconds;
        const double hz = 1100.0 * std::pow(2.4, std::min(1.0, x / 0.7));
        phase += hz / SAMPLE_RATE;
        b[i] = (0.6 * SoftSquare(phase, 3) + 0.4 * std::sin(TAU * phase)) * Ahr(t, 0.004, seconds, 0.08);
    }
    FadeEdges(b, 0.001, 0.01);
    Normalise({&b}, TONE_PEAK);
    return b;
}

// A dry electronic tick for each reading step of the gun.
Buffer LaserTick() {
    const double seconds = 0.035;
    Buffer b(Frames(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        b[i] = SoftSquare(t * 3200.0, 2) * Pluck(t, 0.0005, 0.006);
    }
    FadeEdges(b, 0.0005, 0.005);
    Normalise({&b}, UI_PEAK - 2.0);
    return b;
}

// Speed locked: two confirming beeps, the second a fourth higher and longer.
Buffer SpeedLock() {
    const double seconds = 0.42;
    Buffer b(Frames(seconds));
    struct Beep {
        double start, length, hz;
    };
    const Beep beeps[] = {{0.0, 0.11, 1318.5}, {0.15, 0.24, 1760.0}};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        for (const Beep& beep : beeps) {
            const double local = t - beep.start;
            const double env = Ahr(local, 0.004, beep.length, 0.04);
            if (env > 0.0) {
                b[i] += env * (0.55 * SoftSquare(local * beep.hz, 3) + 0.45 * std::sin(TAU * local * beep.hz));
            }
        }
    }
    FadeEdges(b, 0.001, 0.01);
    Normalise({&b}, TONE_PEAK);
    return b;
}

// The laser's hum while it scans (a loop): a buzzing 110 Hz tone with its harmonics, a shimmer of two
// close high tones beating twice a second and a fast tremolo, over a breath of filtered noise. Every tone
// makes whole cycles in the 2 s loop; the noise's tail is cross-faded into its head.
Buffer LaserHum() {
    const double seconds = 2.0;
    const size_t n = Frames(seconds);
    const size_t overlap = Frames(0.2);
    Noise noise(0x5EED0007);
    Biquad air;
    air.BandPass(2600.0, 2.5);
    const Buffer breath = NoiseLoop(noise, air, n, overlap);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i);
        double buzz = 0.0;
        for (int k = 1; k <= 6; ++k) {
            buzz += std::sin(TAU * 110.0 * k * t) / (k * k * 0.7 + 0.3);
        }
        const double shimmer = 0.22 * (std::sin(TAU * 880.0 * t) + std::sin(TAU * 882.0 * t));
        const double tremolo = 0.82 + 0.18 * std::sin(TAU * 8.0 * t);
        b[i] = (0.55 * buzz + shimmer) * tremolo + 0.6 * breath[i];
    }
    Normalise({&b}, TONE_PEAK - 3.0);
    return b;
}

// A speed locking: a crisp tick and a small bright ding, short enough to sit over the hum.
Buffer SpeedLockTick() {
    const double seconds = 0.2;
    Buffer b(Frames(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double tick = SoftSquare(t * 2900.0, 2) * Pluck(t, 0.0004, 0.004);
        const double dt = t - 0.012;
        const double ding = dt < 0.0 ? 0.0
                                     : (std::sin(TAU * 2093.0 * dt) + 0.3 * std::sin(TAU * 2093.0 * 2.76 * dt) *
                                                                          std::exp(-dt / 0.02)) *
                                           Pluck(dt, 0.001, 0.06);
        b[i] = 0.7 * tick + ding;
    }
    FadeEdges(b, 0.0005, 0.02);
    Normalise({&b}, UI_PEAK);
    return b;
}

// Police siren, the wail (a loop of 4 s): a horn tone sweeping up from 620 Hz to 1450 Hz and slowly back,
// with the odd harmonics of a horn. The sweep is scaled so the loop holds whole cycles.
Buffer SirenWail() {
    const double seconds = 4.0;
    const size_t n = Frames(seconds);
    auto sweep = [seconds](double t) {
        const double x = t / seconds;
        // Up in 45 % of the loop, down in the rest, each half a raised cosine: smooth at every turn.
        const double s = x < 0.45 ? 0.5 - 0.5 * std::cos(PI * x / 0.45) : 0.5 + 0.5 * std::cos(PI * (x - 0.45) / 0.55);
        return 620.0 + 830.0 * s;
    };
    double cycles = 0.0;
    for (size_t i = 0; i < n; ++i) {
        cycles += sweep(TimeOf(i)) / SAMPLE_RATE;
    }
    const double scale = WholeCycles(cycles);
    Buffer b(n);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double p = phase - std::floor(phase);
        b[i] = 0.75 * std::sin(TAU * p) + 0.25 * std::sin(3.0 * TAU * p) + 0.1 * std::sin(5.0 * TAU * p) +
               0.12 * std::sin(2.0 * TAU * p);
        phase += sweep(TimeOf(i)) * scale / SAMPLE_RATE;
    }
    Normalise({&b}, TONE_PEAK);
    return b;
}

// Police siren: a hi-lo wail gliding between two tones, two cycles per loop. The phase is summed from
// a frequency curve that is odd over each cycle, so the loop holds a whole number of periods (950 Hz
// × 2 s) and the last sample flows into the first.
Buffer Siren() {
    const double seconds = 2.0;
    const size_t n = Frames(seconds);
    Buffer b(n);
    const double centre = 950.0;
    const double swing = 210.0;
    const double cycle = 1.0;
    const double k = 2.5;
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i);
        const double shape = std::tanh(k * std::sin(TAU * t / cycle)) / std::tanh(k);
        const double p = phase - std::floor(phase);
        b[i] = 0.7 * std::sin(TAU * p) + 0.22 * std::sin(2.0 * TAU * p) + 0.1 * std::sin(3.0 * TAU * p);
        phase += (centre + swing * shape) / SAMPLE_RATE;
    }
    Normalise({&b}, TONE_PEAK);
    return b;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Road

// Tyre skid: narrow band noise around 2 kHz with a wavering squeal, swelling in and dying away.
Buffer TyreSkid() {
    const double seconds = 0.9;
    Buffer b(Frames(seconds));
    Noise noise(0x5EED0001);
    Biquad squealBand;
    Biquad hiss;
    hiss.HighPass(1500.0, 0.7);
    OnePoleLowPass wobble;
    wobble.SetCutoff(12.0);
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double drift = wobble.Process(noise.White()) * 8.0;
        const double hz = 1900.0 * (1.0 + 0.04 * drift) * (1.0 - 0.12 * t / seconds);
        squealBand.BandPass(hz, 18.0);
        phase += hz / SAMPLE_RATE;
        const double squeal = squealBand.Process(noise.White()) * 6.0 + 0.25 * std::sin(TAU * phase);
        b[i] = (squeal + 0.25 * hiss.Process(noise.White())) * Ahr(t, 0.03, seconds, 0.35);
    }
    FadeEdges(b, 0.002, 0.02);
    Normalise({&b}, SFX_PEAK);
    return b;
}

// Car crash: a low thump, a burst of crunching noise that darkens as it dies, and scattered clinks.
Buffer CarCrash() {
    const double seconds = 1.3;
    Buffer b(Frames(seconds));
    Noise noise(0x5EED0002);
    OnePoleLowPass crunchTone;
    Biquad clinkBand[6];
    struct Clink {
        double start, hz;
    };
    Clink clinks[6];
    for (int c = 0; c < 6; ++c) {
        clinks[c] = Clink{0.03 + noise.Uniform() * 0.55, 2800.0 + noise.Uniform() * 3500.0};
        clinkBand[c].BandPass(clinks[c].hz, 25.0);
    }
    double thumpPhase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        thumpPhase += (38.0 + 60.0 * std::exp(-t / 0.05)) / SAMPLE_RATE;
        const double thump = std::sin(TAU * thumpPhase) * Pluck(t, 0.002, 0.22);
        crunchTone.SetCutoff(300.0 + 6000.0 * std::exp(-t / 0.18));
        const double crunch = crunchTone.Process(noise.White()) * Pluck(t, 0.001, 0.28);
        double metal = 0.0;
        for (int c = 0; c < 6; ++c) {
            const double excite = noise.White() * Pluck(t - clinks[c].start, 0.0005, 0.002);
            metal += clinkBand[c].Process(excite) * 30.0 * Pluck(t - clinks[c].start, 0.0, 0.12);
        }
        b[i] = 1.0 * thump + 0.9 * crunch + 0.35 * metal;
    }
    FadeEdges(b, 0.001, 0.05);
    Normalise({&b}, SFX_PEAK);
    return b;
}

// Spike strip hit: a metallic clang of inharmonic partials, a pop, and the hiss of air escaping.
Buffer SpikeHit() {
    const double seconds = 0.6;
    Buffer b(Frames(seconds));
    Noise noise(0x5EED0003);
    Biquad airBand;
    airBand.HighPass(3000.0, 0.7);
    struct Partial {
        double hz, amp, decay;
    };
    const Partial partials[] = {{523.0, 1.0, 0.09}, {1371.0, 0.7, 0.07}, {2213.0, 0.5, 0.05}, {3154.0, 0.3, 0.04}};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        double clang = 0.0;
        for (const Partial& p : partials) {
            clang += p.amp * std::sin(TAU * p.hz * t) * Pluck(t, 0.0008, p.decay);
        }
        const double pop = noise.White() * Pluck(t, 0.0003, 0.006);
        const double air = airBand.Process(noise.White()) * Ahr(t - 0.02, 0.03, seconds - 0.02, 0.4);
        b[i] = 0.5 * clang + 0.9 * pop + 0.45 * air;
    }
    FadeEdges(b, 0.0005, 0.03);
    Normalise({&b}, SFX_PEAK);
    return b;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Rewards

// A struck bell: inharmonic partials around `hz` with their own decays.
double Bell(double t, double hz, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    const double amps[] = {1.0, 0.45, 0.25, 0.12};
    double v = 0.0;
    for (int k = 0; k < 4; ++k) {
        v += amps[k] * std::sin(TAU * hz * ratios[k] * t) * Pluck(t, 0.001, decay / (1.0 + k));
    }
    return v;
}

// Cash register for money: the drawer's rattle ("cha") and two bright bells ("ching").
Buffer CashRegister() {
    const double seconds = 1.0;
    Buffer b(Frames(seconds));
    Noise noise(0x5EED0004);
    Biquad rattle;
    rattle.BandPass(3500.0, 2.0);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // Three quick strikes of the drawer mechanism.
        double cha = 0.0;
        for (int k = 0; k < 3; ++k) {
            cha += Pluck(t - 0.025 * k, 0.001, 0.012) * (1.0 - 0.25 * k);
        }
        const double drawer = rattle.Process(noise.White()) * cha * 2.0;
        const double ching = Bell(t - 0.09, 2093.0, 0.45) + 0.8 * Bell(t - 0.12, 2637.0, 0.4);
        b[i] = drawer + 0.5 * ching;
    }
    FadeEdges(b, 0.0005, 0.08);
    Normalise({&b}, SFX_PEAK);
    return b;
}

// A bright plucked tone for jingles: soft square over a sine, darkening as it decays.
double Chime(double t, double hz, double decay) {
    if (t < 0.0) {
        return 0.0;
    }
    const double env = Pluck(t, 0.004, decay);
    return env * (0.35 * SoftSquare(hz * t, 3) * std::exp(-t / 0.15) + 0.65 * std::sin(TAU * hz * t));
}

// Level complete: a rising arpeggio into a held major chord with a sparkle on top.
Buffer LevelComplete() {
    const double seconds = 1.8;
    Buffer b(Frames(seconds));
    const double arp[] = {72, 76, 79, 84}; // C5 E5 G5 C6
    const double chord[] = {72, 76, 79, 84, 88};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            v += Chime(t - 0.11 * k, Midi(arp[k]), 0.18);
        }
        for (double note : chord) {
            v += 0.45 * Chime(t - 0.48, Midi(note), 0.55);
        }
        v += 0.25 * Bell(t - 0.5, Midi(96), 0.5);
        b[i] = v;
    }
    FadeEdges(b, 0.001, 0.25);
    Normalise({&b}, SFX_PEAK);
    return b;
}

// Fail sting: three falling brassy notes and a long low one that wobbles ("wah wah wah waaah").
Buffer FailSting() {
    const double seconds = 1.7;
    Buffer b(Frames(seconds));
    struct Note {
        double start, length, note;
    };
    const Note notes[] = {{0.0, 0.24, 67}, {0.27, 0.24, 66}, {0.54, 0.24, 65}, {0.81, 0.85, 64}};
    for (const Note& n : notes) {
        OnePoleLowPass tone;
        double phase = 0.0;
        const size_t from = Frames(n.start);
        const size_t to = std::min(b.size(), Frames(n.start + n.length));
        for (size_t i = from; i < to; ++i) {
            const double local = TimeOf(i - from);
            const bool last = n.length > 0.5;
            const double vibrato = last ? 0.012 * std::sin(TAU * 5.5 * local) * std::min(1.0, local / 0.2) : 0.0;
            phase += Midi(n.note - 12.0) * (1.0 + vibrato) / SAMPLE_RATE;
            const double env = Ahr(local, 0.03, n.length, last ? 0.35 : 0.06);
            // The "wah": the filter opens with the note and closes as it fades.
            tone.SetCutoff(400.0 + 1800.0 * env);
            b[i] += tone.Process(SoftSaw(phase, 12)) * env;
        }
    }
    FadeEdges(b, 0.001, 0.05);
    Normalise({&b}, SFX_PEAK - 3.0);
    return b;
}

// A wrong call: two muted notes falling a fourth ("bwom-bwom"), the second bending down. Short, so a
// player who errs often is not mocked at length.
Buffer WrongCall() {
    const double seconds = 0.62;
    Buffer b(Frames(seconds));
    struct Note {
        double start, length, note, bend;
    };
    const Note notes[] = {{0.0, 0.2, 62, 0.0}, {0.24, 0.36, 57, -0.6}};
    for (const Note& n : notes) {
        OnePoleLowPass tone;
        double phase = 0.0;
        const size_t from = Frames(n.start);
        const size_t to = std::min(b.size(), Frames(n.start + n.length));
        for (size_t i = from; i < to; ++i) {
            const double local = TimeOf(i - from);
            const double semitones = n.bend * std::min(1.0, local / n.length);
            phase += Midi(n.note + semitones) / SAMPLE_RATE;
            const double env = Ahr(local, 0.012, n.length, 0.08);
            tone.SetCutoff(500.0 + 1400.0 * env);
            b[i] += tone.Process(0.6 * SoftSquare(phase, 6) + 0.4 * SoftSaw(phase, 8)) * env;
        }
    }
    FadeEdges(b, 0.001, 0.03);
    Normalise({&b}, SFX_PEAK - 3.0);
    return b;
}

// A brass note: a saw whose filter opens on the attack, with a slow vibrato once it is held.
double Brass(double t, double hz, double length, OnePoleLowPass& filter) {
    if (t < 0.0 || t > length) {
        return filter.Process(0.0);
    }
    const double env = Ahr(t, 0.03, length, std::min(0.25, length * 0.4));
    const double vibrato = 0.005 * std::sin(TAU * 5.0 * t) * std::min(1.0, std::max(0.0, (t - 0.25) / 0.3));
    filter.SetCutoff(600.0 + 3400.0 * env * (0.6 + 0.4 * std::exp(-t / 0.15)));
    return filter.Process(SoftSaw(hz * t * (1.0 + vibrato), 14)) * env;
}

// The day's report: a fanfare. Three quick pick-up notes, then a held major chord in brass with a timpani
// hit and a cymbal shimmering off.
Clip DayFanfare() {
    const double seconds = 2.6;
    const size_t n = Frames(seconds);
    Buffer left(n);
    Buffer right(n);
    Noise noise(0x5EED0008);
    Biquad cymbal;
    cymbal.HighPass(5500.0, 0.7);
    struct Voice {
        double start, length, note, pan;
    };
    const Voice voices[] = {{0.0, 0.11, 67, 0.5},  {0.13, 0.11, 67, 0.5},  {0.26, 0.11, 67, 0.5},
                            {0.4, 2.0, 72, 0.5},   {0.4, 2.0, 64, 0.3},    {0.4, 2.0, 67, 0.7},
                            {0.4, 2.0, 60, 0.45},  {0.4, 2.0, 76, 0.55}};
    for (const Voice& v : voices) {
        OnePoleLowPass filter;
        const double hz = Midi(v.note);
        for (size_t i = 0; i < n; ++i) {
            const double s = Brass(TimeOf(i) - v.start, hz, v.length, filter) * 0.3;
            left[i] += s * std::sqrt(1.0 - v.pan);
            right[i] += s * std::sqrt(v.pan);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i) - 0.4;
        double drum = 0.0;
        if (t >= 0.0) {
            const double phase = 70.0 * t + 40.0 * 0.05 * (1.0 - std::exp(-t / 0.05));
            drum = std::sin(TAU * phase) * Pluck(t, 0.002, 0.35);
        }
        const double shimmer = t >= 0.0 ? cymbal.Process(noise.White()) * Pluck(t, 0.004, 0.7) : cymbal.Process(0.0);
        left[i] += 0.5 * drum + 0.14 * shimmer;
        right[i] += 0.5 * drum + 0.1 * shimmer;
    }
    FadeEdges(left, 0.001, 0.3);
    FadeEdges(right, 0.001, 0.3);
    Normalise({&left, &right}, SFX_PEAK);
    return Clip{std::move(left), std::move(right)};
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Loops and music

// Car engine idle hum: a 44 Hz firing tone with its harmonics, breathing at 4 Hz, over a low rumble.
// Every periodic part makes whole cycles in the 2 s loop; the rumble's tail is cross-faded into its head.
Buffer EngineHum() {
    const double seconds = 2.0;
    const size_t n = Frames(seconds);
    const size_t overlap = Frames(0.25);
    Noise noise(0x5EED0005);
    OnePoleLowPass rumbleTone;
    rumbleTone.SetCutoff(160.0);
    const Buffer rumble = NoiseLoop(noise, rumbleTone, n, overlap);
    const double amps[] = {1.0, 0.6, 0.45, 0.3, 0.18, 0.12, 0.08, 0.05};
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = TimeOf(i);
        double v = 0.0;
        for (int k = 0; k < 8; ++k) {
            v += amps[k] * std::sin(TAU * 44.0 * (k + 1) * t + 0.7 * k);
        }
        const double breath = 1.0 + 0.12 * std::sin(TAU * 4.0 * t);
        b[i] = v * breath + 3.0 * rumble[i];
    }
    Normalise({&b}, LOOP_PEAK);
    return b;
}

// ---------------------------------------------------------------------------------------------------
// [SECTION] Writing

int16_t ToPcm(double v) {
    const double clamped = std::clamp(v, -1.0, 1.0);
    return static_cast<int16_t>(std::lround(clamped * 32767.0));
}

bool WriteWav(const std::filesystem::path& path, const Clip& clip) {
    const bool stereo = !clip.right.empty();
    SF_INFO info{};
    info.samplerate = SAMPLE_RATE;
    info.channels = stereo ? 2 : 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.string().c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        std::fprintf(stderr, "gen_sounds: cannot write %s: %s\n", path.string().c_str(), sf_strerror(nullptr));
        return false;
    }
    std::vector<int16_t> pcm;
    pcm.reserve(clip.left.size() * static_cast<size_t>(info.channels));
    for (size_t i = 0; i < clip.left.size(); ++i) {
        pcm.push_back(ToPcm(clip.left[i]));
        if (stereo) {
            pcm.push_back(ToPcm(clip.right[i]));
        }
    }
    const sf_count_t frames = static_cast<sf_count_t>(clip.left.size());
    const bool ok = sf_writef_short(file, pcm.data(), frames) == frames;
    sf_close(file);
    if (!ok) {
        std::fprintf(stderr, "gen_sounds: short write to %s\n", path.string().c_str());
    }
    return ok;
}

struct Recipe {
    const char* name;
    std::function<Clip()> make;
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"ButtonClick", [] { return Mono(Click(1500.0, 0.06, 0xC11C0001)); }},
        {"ButtonBack", [] { return Mono(Click(800.0, 0.08, 0xC11C0002)); }},
        {"PopupIn", [] { return Mono(Whoosh(350.0, 3000.0, 0.32, 0x3005E001)); }},
        {"PopupOut", [] { return Mono(Whoosh(3000.0, 350.0, 0.28, 0x3005E002)); }},
        {"LaserScan", [] { return Mono(LaserScan()); }},
        {"LaserTick", [] { return Mono(LaserTick()); }},
        {"SpeedLock", [] { return Mono(SpeedLock()); }},
        {"Siren", [] { return Mono(Siren()); }},
        {"TyreSkid", [] { return Mono(TyreSkid()); }},
        {"CarCrash", [] { return Mono(CarCrash()); }},
        {"SpikeHit", [] { return Mono(SpikeHit()); }},
        {"CashRegister", [] { return Mono(CashRegister()); }},
        {"LevelComplete", [] { return Mono(LevelComplete()); }},
        {"FailSting", [] { return Mono(FailSting()); }},
        {"EngineHum", [] { return Mono(EngineHum()); }},
        {"MusicLoop", [] { return MusicLoop(); }},
        {"ButtonTap", [] { return Mono(ButtonTap()); }},
        {"LaserHum", [] { return Mono(LaserHum()); }},
        {"SpeedLockTick", [] { return Mono(SpeedLockTick()); }},
        {"SirenWail", [] { return Mono(SirenWail()); }},
        {"WrongCall", [] { return Mono(WrongCall()); }},
        {"DayFanfare", [] { return DayFanfare(); }},
        {"MusicStart", [] { return MusicStart(); }},
        {"MusicGame", [] { return MusicGame(); }},
    };
    return recipes;
}

} // namespace
} // namespace gensounds

int main(int argc, char** argv) {
    using namespace gensounds;
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen_sounds OUT_DIR [--expect NAME...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    if (argc > 2) {
        if (std::string(argv[2]) != "--expect") {
            std::fprintf(stderr, "gen_sounds: unknown option %s\n", argv[2]);
            return 2;
        }
        std::set<std::string> expected(argv + 3, argv + argc);
        std::set<std::string> made;
        for (const Recipe& r : Recipes()) {
            made.insert(r.name);
        }
        if (!gentools::SameAsExpected("gen_sounds", "clips", expected, made)) {
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (const Recipe& r : Recipes()) {
        const Clip clip = r.make();
        if (!WriteWav(out / (std::string(r.name) + ".wav"), clip)) {
            return 1;
        }
        const double peak = std::max(Peak(clip.left), Peak(clip.right));
        std::printf("%-14s %6.3f s  peak %6.2f dBFS\n", r.name, static_cast<double>(clip.left.size()) / SAMPLE_RATE,
                    20.0 * std::log10(std::max(peak, 1e-9)));
    }
    return 0;
}
