#pragma once
// The music loops of the sound generator: each is laid out on a circle (tails wrap into the start, echoes
// are computed circularly), so it loops without a seam, and is stereo.

#include "Synth.h"

namespace gensounds {

// The first loop: 120 bpm, eight bars (16 s), C G Am F C G F G.
Clip MusicLoop();
// The start screen: 96 bpm, twelve bars (30 s) in F, electric piano, soft bass, brushed drums and a
// marimba tune in its second half. Calm enough to sit on while the player reads.
Clip MusicStart();
// The game screens: 120 bpm, sixteen bars (32 s) in G, a bouncing bass, drums, a plucked arpeggio and
// a light lead in its second half. Busier, but mellow at the top so effects sit over it.
Clip MusicGame();

} // namespace gensounds
