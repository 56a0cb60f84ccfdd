/*
 * Provides the synthesis pieces the sounds are built from, plus the two steps that turn a finished
 * signal into a file. Biquad and Additive work one sample at a time and keep their history between
 * calls, so each object must serve one voice in time order. Random repeats exactly for the same
 * seed, so ToPcm8 scales, fades and dithers a signal into unsigned 8-bit bytes the same way on
 * every run. WaveFileBytes then puts those bytes behind a RIFF wave header.
 */
#include "assets/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvane::assets::synth {

double MidiToHz(double note) {
  // Note 69 is 440 Hz, and every 12 notes doubles the frequency: note 81 gives 880 Hz.
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double SmoothStep(double u) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  // A raised-cosine ramp from 0 to 1; for example, u = 0.5 gives 0.5.
  return 0.5 - 0.5 * std::cos(kPi * u);
}

double BandLimit(double hz) {
  constexpr double kFull = 4000, kNone = 5000;
  if (hz <= kFull) return 1;
  if (hz >= kNone) return 0;
  // Partials fade out between 4000 and 5000 Hz; a partial at 4500 Hz keeps half its strength.
  return 1 - SmoothStep((hz - kFull) / (kNone - kFull));
}

uint64_t Random::Bits() {
  // Each call advances the state by a fixed step and mixes the result, so equal seeds give equal
  // sequences.
  uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Uniform() {
  return static_cast<double>(Bits() >> 11) * 0x1.0p-53;
}

double Random::Bipolar() {
  return 2 * Uniform() - 1;
}

void Biquad::Tune(double hz, double q) {
  hz = std::clamp(hz, 10.0, 0.49 * kSampleRate);
  const double w = 2 * kPi * hz / kSampleRate;
  const double cosw = std::cos(w);
  const double alpha = std::sin(w) / (2 * q);
  const double a0 = 1 + alpha;
  switch (m_kind) {
    case Kind::kLowPass:
      m_b0 = (1 - cosw) / 2;
      m_b1 = 1 - cosw;
      m_b2 = (1 - cosw) / 2;
      break;
    case Kind::kHighPass:
      m_b0 = (1 + cosw) / 2;
      m_b1 = -(1 + cosw);
      m_b2 = (1 + cosw) / 2;
      break;
    case Kind::kBandPass:  // 0 dB at the centre
      m_b0 = alpha;
      m_b1 = 0;
      m_b2 = -alpha;
      break;
  }
  // Dividing every coefficient by a0 lets Process apply the difference equation without a leading
  // divisor.
  m_b0 /= a0;
  m_b1 /= a0;
  m_b2 /= a0;
  m_a1 = -2 * cosw / a0;
  m_a2 = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
  // Direct form I: the two previous inputs and outputs shift along after each sample, so a filter
  // carries its state from one call to the next.
  const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
  m_x2 = m_x1;
  m_x1 = x;
  m_y2 = m_y1;
  m_y1 = y;
  return y;
}

Additive::Additive(std::vector<Partial> partials)
    : m_partials(std::move(partials)), m_phases(m_partials.size(), 0.0) {}

double Additive::Next(double hz, double t) {
  double sum = 0;
  for (size_t k = 0; k < m_partials.size(); ++k) {
    const Partial& partial = m_partials[k];
    const double f = hz * partial.ratio;
    double amplitude = partial.amplitude * BandLimit(f);
    if (partial.decay > 0) amplitude *= std::exp(-partial.decay * t);
    if (amplitude != 0) sum += amplitude * std::sin(m_phases[k]);
    m_phases[k] += 2 * kPi * f / kSampleRate;
    if (m_phases[k] > 2 * kPi) m_phases[k] -= 2 * kPi;
  }
  return sum;
}

double Envelope::Held(double t) const {
  if (t <= 0) return 0;
  if (t < attack) return SmoothStep(t / attack);
  // After the attack, the level falls from 1 toward sustain with time constant decay.
  return sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
}

double Envelope::At(double t, double gate) const {
  if (t <= gate) return Held(t);
  const double u = (t - gate) / release;
  if (u >= 1) return 0;
  // The release starts from the level held at the gate time, so a note cut off during its attack
  // fades from wherever it had reached.
  return Held(gate) * (1 - SmoothStep(u));
}

void Mix(Signal& out, const Signal& part, size_t offset, double gain) {
  for (size_t i = 0; i < part.size() && offset + i < out.size(); ++i)
    out[offset + i] += gain * part[i];
}

// The filter is taken by value, so the caller's filter keeps its own state, while random is shared
// and advances.
Signal FilteredNoise(size_t n, Biquad filter, Random& random) {
  Signal noise(n);
  for (double& x : noise)
    x = filter.Process(random.Bipolar());
  return noise;
}

std::vector<uint8_t> ToPcm8(Signal signal, const Finish& finish) {
  // A one-pole high-pass at about 10 Hz takes out any DC without touching what can be heard.
  const double pole = 1 - 2 * kPi * 10.0 / kSampleRate;
  double lastIn = 0, lastOut = 0;
  for (double& x : signal) {
    const double y = x - lastIn + pole * lastOut;
    lastIn = x;
    lastOut = y;
    x = y;
  }
  double largest = 0;
  for (double x : signal)
    largest = std::max(largest, std::abs(x));
  // An all-zero signal gets a scale of 0 and comes out as silence at 128.
  const double scale = largest > 0 ? finish.peak / largest : 0;

  const size_t n = signal.size();
  const size_t fadeIn = std::min(n, Samples(finish.fadeIn));
  const size_t fadeOut = std::min(n, Samples(finish.fadeOut));
  Random random(finish.seed);
  std::vector<uint8_t> pcm(n);
  double level = 0;  // follows the signal's size, in 8-bit steps
  for (size_t i = 0; i < n; ++i) {
    double edge = 1;
    if (fadeIn > 1 && i < fadeIn) edge *= SmoothStep(static_cast<double>(i) / (fadeIn - 1));
    if (fadeOut > 1 && i + fadeOut >= n)
      edge *= 1 - SmoothStep(static_cast<double>(i + fadeOut - n) / (fadeOut - 1));
    // The first and last samples are forced to 128, so every sound starts and ends in silence and
    // the looping ones join without a click.
    if (i == 0 || i + 1 == n) edge = 0;
    const double x = signal[i] * scale * edge;
    level = std::max(std::abs(x), level * 0.995);
    // Triangular dither scaled by the recent level: quiet passages get less of it, and silence
    // gets none.
    const double dither = (random.Uniform() - random.Uniform()) * std::min(1.0, level / 2) * edge;
    const long value = std::clamp(std::lround(x + dither), -127L, 127L);
    // Example: x = 92.4 with dither 0.3 rounds to 93 and is stored as 221.
    pcm[i] = static_cast<uint8_t>(128 + value);
  }
  return pcm;
}

namespace {

void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

void PutTag(uint8_t* p, const char* tag) {
  std::copy(tag, tag + 4, p);
}

}  // namespace

std::vector<uint8_t> WaveFileBytes(const std::vector<uint8_t>& pcm) {
  const uint32_t size = static_cast<uint32_t>(pcm.size());
  // Example: 9739 samples are padded to 9740, which gives a 9784-byte file and a RIFF size field
  // of 9776.
  const uint32_t padded = size + (size & 1);  // chunks are padded to an even length
  // Sized once and written in place: the pad byte, if any, stays silent for readers that play
  // it anyway.
  std::vector<uint8_t> out(44 + padded, 128);
  uint8_t* p = out.data();
  PutTag(p, "RIFF");
  Put32(p + 4, 36 + padded);
  PutTag(p + 8, "WAVE");
  PutTag(p + 12, "fmt ");
  Put32(p + 16, 16);
  Put16(p + 20, 1);  // PCM
  Put16(p + 22, 1);  // one channel
  Put32(p + 24, kSampleRate);
  Put32(p + 28, kSampleRate);  // bytes per second
  Put16(p + 32, 1);            // bytes per sample frame
  Put16(p + 34, 8);            // bits per sample
  PutTag(p + 36, "data");
  Put32(p + 40, size);
  std::copy(pcm.begin(), pcm.end(), out.begin() + 44);
  return out;
}

}  // namespace kelvane::assets::synth
