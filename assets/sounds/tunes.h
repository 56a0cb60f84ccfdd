// The three background tunes. Each is a whole number of bars long and ends in silence at a
// phrase boundary, so played in a loop it runs on without a seam.
#pragma once

#include "assets/sounds/synth.h"

namespace kelvane::assets::synth {

// An empty signal means that a score could not be read (a bar of the wrong length).
Signal TuneHope();    // day: bright, walking pace, C major, 16 bars of 4/4
Signal TuneSunset();  // evening: warm, a slow waltz in F major, 8 bars of 3/4
Signal TuneStars();   // night: calm and sparse, G major with twinkling bells, 8 bars of 4/4

}  // namespace kelvane::assets::synth
