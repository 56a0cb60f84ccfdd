// Building blocks for the game's sounds: a seeded noise source, filters, additive voices with
// envelopes, and the conversion of a finished mix into the bytes of an 8-bit wave file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvane::assets::synth {

constexpr int kSampleRate = 11025;
constexpr double kPi = 3.14159265358979323846;

// A sound being built, one value per sample at kSampleRate, on any scale: it is normalized when
// it is finished.
using Signal = std::vector<double>;

inline size_t Samples(double seconds) {
  return static_cast<size_t>(seconds * kSampleRate + 0.5);
}
inline double Seconds(size_t samples) {
  return static_cast<double>(samples) / kSampleRate;
}
double MidiToHz(double note);

// 0 below u = 0, 1 above u = 1, a raised cosine between: a ramp with no corner at either end.
double SmoothStep(double u);

// Gain for a component at `hz`: 1 up to 4 kHz, falling smoothly to 0 at 5 kHz, so that every
// partial stays clear of the 5512 Hz limit of the sample rate and none appears abruptly.
double BandLimit(double hz);

// splitmix64: the same sequence on every run and every machine for a given seed.
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}
  uint64_t Bits();
  double Uniform();  // [0, 1)
  double Bipolar();  // [-1, 1)

 private:
  uint64_t m_state;
};

// A second-order filter (the usual audio cookbook forms). Changing the frequency between samples
// keeps the filter's state, so swept filters stay smooth.
class Biquad {
 public:
  enum class Kind { kLowPass, kHighPass, kBandPass };
  Biquad(Kind kind, double hz, double q) : m_kind(kind) { Tune(hz, q); }
  void Tune(double hz, double q);
  double Process(double x);

 private:
  Kind m_kind;
  double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
  double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

struct Partial {
  double ratio;      // frequency relative to the fundamental
  double amplitude;  // at the start of the tone
  double decay = 0;  // extra exponential decay per second: upper partials of bells die first
};

// A bank of sine partials, each with its own running phase, so glides and vibrato stay
// continuous. Every partial starts at phase 0: the first sample of a tone is 0.
class Additive {
 public:
  explicit Additive(std::vector<Partial> partials);
  // The next sample for fundamental `hz`, `t` seconds after the tone began.
  double Next(double hz, double t);

 private:
  std::vector<Partial> m_partials;
  std::vector<double> m_phases;
};

// Attack, decay towards a sustain level, and a release after the gate closes.
struct Envelope {
  double attack = 0.01;  // seconds from silence to full level
  double decay = 0.2;    // time constant of the fall towards the sustain level
  double sustain = 0.7;
  double release = 0.1;  // seconds from the end of the gate to silence
  // The level `t` seconds after the start of a note held for `gate` seconds; exactly 0 before
  // the start and from gate + release on.
  double At(double t, double gate) const;

 private:
  double Held(double t) const;
};

// Adds `part` times `gain` into `out` from sample `offset` on, cut at the end of `out`.
void Mix(Signal& out, const Signal& part, size_t offset, double gain);

// White noise through `filter`, `n` samples.
Signal FilteredNoise(size_t n, Biquad filter, Random& random);

struct Finish {
  double peak = 90;    // largest excursion from the centre value 128, in 8-bit steps
  double fadeIn = 0;   // seconds of raised-cosine fade at the start
  double fadeOut = 0;  // seconds of raised-cosine fade at the end
  uint64_t seed = 1;   // for the dither
};

// Removes any DC, scales the sound to the peak, fades its edges so that the first and the last
// sample are exactly the centre value, and converts it to unsigned 8-bit samples. A triangular
// dither of about one step hides the rounding in quiet passages; it follows the signal's level,
// so silence stays exactly 128.
std::vector<uint8_t> ToPcm8(Signal signal, const Finish& finish);

// A complete RIFF/WAVE file: the 44-byte header of a mono 8-bit PCM wave at kSampleRate, then
// the samples.
std::vector<uint8_t> WaveFileBytes(const std::vector<uint8_t>& pcm);

}  // namespace kelvane::assets::synth
