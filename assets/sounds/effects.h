// The eleven effects. Each starts and ends in silence.
#pragma once

#include "assets/sounds/synth.h"

namespace kelvane::assets::synth {

Signal Apple();    // a crunchy munch: three bites
Signal Help();     // a child's wailing call, a pitched voice with formants
Signal GoalIn();   // a bright rising chime
Signal Fanfare();  // a short brass fanfare over timpani
Signal Grab();     // a soft pop and a whoosh upwards
Signal Fall();     // a slide whistle going down
Signal Death();    // three sad falling tones
Signal Land();     // a soft thud
Signal Ufo();      // a warbling tone that rises like a beam
Signal Heli();     // rotor chop: ten pulses of filtered noise, evenly spaced so it repeats well
Signal Bonus();    // two bright bell strokes

}  // namespace kelvane::assets::synth
