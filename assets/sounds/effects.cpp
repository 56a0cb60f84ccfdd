#include "assets/sounds/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvane::assets::synth {
namespace {

using Kind = Biquad::Kind;

// A value that moves between the given (time, value) points along raised-cosine curves and
// holds the first and last value outside them.
struct Point {
  double t, value;
};

double Contour(double t, const std::vector<Point>& points) {
  if (t <= points.front().t) return points.front().value;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    const Point& a = points[k];
    const Point& b = points[k + 1];
    if (t < b.t) return a.value + (b.value - a.value) * SmoothStep((t - a.t) / (b.t - a.t));
  }
  return points.back().value;
}

// Adds a struck tone (bell, chime) at `at` seconds: a quick attack, then the whole tone decays
// by `decay` per second while its upper partials die away faster by their own rates.
void Strike(Signal& out, const std::vector<Partial>& partials, double hz, double at, double gain,
            double decay) {
  Additive tone(partials);
  const size_t start = Samples(at);
  for (size_t i = start; i < out.size(); ++i) {
    const double t = Seconds(i - start);
    const double level = SmoothStep(t / 0.003) * std::exp(-decay * t);
    if (t > 0.01 && level < 1e-4) break;
    out[i] += gain * level * tone.Next(hz, t);
  }
}

// The response of a vocal-tract resonance at `centre` with bandwidth `width`, at frequency `f`.
double Resonance(double f, double centre, double width) {
  const double x = (f * f - centre * centre) / (f * width);
  return 1 / std::sqrt(1 + x * x);
}

// A brass note: harmonics whose strength grows with the loudness (brass gets brighter as it is
// blown harder), a small upward scoop into the pitch, and a vibrato on long notes.
void Brass(Signal& out, double midi, double at, double length, double gain) {
  const double hz = MidiToHz(midi);
  const Envelope envelope{0.03, 0.15, 0.8, 0.08};
  constexpr int kHarmonics = 16;
  double phase = 0;
  const size_t start = Samples(at);
  for (size_t i = 0; start + i < out.size(); ++i) {
    const double t = Seconds(i);
    if (t >= length + envelope.release) break;
    const double level = envelope.At(t, length);
    const double brightness = 0.3 + 0.4 * level;
    const double f0 = hz * (1 - 0.03 * std::exp(-t / 0.02)) *
                      (1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * SmoothStep((t - 0.3) / 0.3));
    double sum = 0, amplitude = 1;
    for (int k = 1; k <= kHarmonics; ++k) {
      sum += amplitude * BandLimit(k * f0) * std::sin(k * phase);
      amplitude *= brightness;
    }
    phase = std::fmod(phase + 2 * kPi * f0 / kSampleRate, 2 * kPi);
    out[start + i] += gain * level * sum;
  }
}

// A timpani stroke: a low tone that settles in pitch, with the thump of the stick.
void Timpani(Signal& out, double midi, double at, double gain, Random& random) {
  const double hz = MidiToHz(midi);
  Biquad thump(Kind::kLowPass, 250, 0.7);
  double phase = 0;
  const size_t start = Samples(at);
  for (size_t i = 0; start + i < out.size(); ++i) {
    const double t = Seconds(i);
    const double level = SmoothStep(t / 0.004) * std::exp(-t / 0.4);
    if (t > 0.01 && level < 1e-4) break;
    const double stick = thump.Process(random.Bipolar()) * std::exp(-t / 0.03);
    out[start + i] += gain * (level * std::sin(phase) + SmoothStep(t / 0.002) * stick);
    phase += 2 * kPi * hz * (1 + 0.08 * std::exp(-t / 0.05)) / kSampleRate;
  }
}

}  // namespace

Signal Apple() {
  Signal out(7410);
  Random random(104);
  const Signal crunch = FilteredNoise(out.size(), Biquad(Kind::kBandPass, 2200, 0.8), random);
  const Signal body = FilteredNoise(out.size(), Biquad(Kind::kLowPass, 700, 0.7), random);
  struct Bite {
    double at, strength, pitch;
  };
  for (const Bite& bite : {Bite{0.01, 1.0, 170}, Bite{0.23, 0.85, 155}, Bite{0.44, 0.7, 145}}) {
    const size_t start = Samples(bite.at);
    double grain = 0, phase = 0;
    for (size_t i = 0; i < Samples(0.17) && start + i < out.size(); ++i) {
      const double t = Seconds(i);
      // The crackle: short random grains, dense as the teeth go in, thinning out as it is chewed.
      if (random.Uniform() < 0.1 * std::exp(-t / 0.06) + 0.01)
        grain = std::max(grain, 0.4 + 0.6 * random.Uniform());
      grain *= 0.88;
      const double end = 1 - SmoothStep((t - 0.15) / 0.02);
      const double teeth = SmoothStep(t / 0.004) * std::exp(-t / 0.045);
      const double chew = 0.45 * SmoothStep((t - 0.08) / 0.006) * std::exp(-(t - 0.08) / 0.03);
      const double crackle = (teeth + chew) * (0.3 + grain) * crunch[start + i] * 5;
      // The munch itself: a low knock that drops in pitch.
      const double knock = SmoothStep(t / 0.003) * std::exp(-t / 0.035) * std::sin(phase);
      phase += 2 * kPi * bite.pitch * (0.6 + 0.4 * std::exp(-t / 0.02)) / kSampleRate;
      const double thick = (teeth + chew) * body[start + i] * 1.2;
      out[start + i] += bite.strength * end * (crackle + 0.4 * knock + thick);
    }
  }
  return out;
}

Signal Help() {
  Signal out(9739);
  Random random(105);
  const Signal breath = FilteredNoise(out.size(), Biquad(Kind::kBandPass, 1800, 0.6), random);
  // A child's call: up quickly, a short hold, then a long fall, the vowel closing at the end.
  const std::vector<Point> pitch = {{0.0, 470}, {0.2, 720}, {0.36, 690}, {0.74, 430}};
  const std::vector<Point> loudness = {{0.0, 0}, {0.06, 1}, {0.5, 0.9}, {0.64, 0.75}, {0.8, 0}};
  const std::vector<Point> f1 = {{0.0, 650}, {0.5, 720}, {0.66, 430}};
  const std::vector<Point> f2 = {{0.0, 2400}, {0.5, 2500}, {0.66, 1350}};
  const std::vector<Point> f3 = {{0.0, 3400}, {0.66, 3000}};
  constexpr int kHarmonics = 10;
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double f0 =
        Contour(t, pitch) * (1 + 0.02 * std::sin(2 * kPi * 6 * t) * SmoothStep((t - 0.12) / 0.2));
    const double a = Contour(t, f1), b = Contour(t, f2), c = Contour(t, f3);
    double voice = 0;
    for (int k = 1; k <= kHarmonics; ++k) {
      const double f = k * f0;
      const double shape =
          Resonance(f, a, 200) + 0.6 * Resonance(f, b, 300) + 0.3 * Resonance(f, c, 400);
      voice += shape / k * BandLimit(f) * std::sin(k * phase);
    }
    phase = std::fmod(phase + 2 * kPi * f0 / kSampleRate, 2 * kPi);
    // A breath of "h" at the onset.
    const double h = 0.5 * breath[i] * SmoothStep(t / 0.01) * std::exp(-t / 0.035);
    out[i] = Contour(t, loudness) * voice + h;
  }
  return out;
}

Signal GoalIn() {
  Signal out(23820);
  const std::vector<Partial> chime = {{1, 1}, {2, 0.4, 3}, {3, 0.18, 6}, {4.16, 0.1, 10}};
  struct Stroke {
    double midi, at, gain, decay;
  };
  // Up the C major chord, the chord rung together, and a few glints above it.
  constexpr Stroke kStrokes[] = {
      {84, 0.00, 0.5, 2.5},  {88, 0.08, 0.55, 2.5}, {91, 0.16, 0.6, 2.5},   {96, 0.24, 0.7, 2.5},
      {84, 0.40, 0.35, 1.8}, {88, 0.40, 0.35, 1.8}, {91, 0.40, 0.35, 1.8},  {96, 0.40, 0.35, 1.8},
      {91, 0.72, 0.25, 3.0}, {96, 0.86, 0.25, 3.0}, {100, 1.00, 0.18, 3.0},
  };
  for (const Stroke& s : kStrokes)
    Strike(out, chime, MidiToHz(s.midi), s.at, s.gain, s.decay);
  return out;
}

Signal Fanfare() {
  Signal out(36830);
  Random random(107);
  struct Blow {
    double midi, at, length, gain;
  };
  // Ta-ta-ta taa, ta-ta taa taaaa: the tune, a third or sixth below it, and a bass.
  constexpr Blow kBlows[] = {
      {67, 0.00, 0.10, 1.0}, {67, 0.14, 0.10, 1.0}, {67, 0.28, 0.10, 1.0}, {72, 0.42, 0.42, 1.0},
      {67, 0.95, 0.18, 1.0}, {72, 1.20, 0.18, 1.0}, {76, 1.45, 0.22, 1.0}, {79, 1.75, 1.25, 1.0},
      {64, 0.00, 0.10, 0.6}, {64, 0.14, 0.10, 0.6}, {64, 0.28, 0.10, 0.6}, {64, 0.42, 0.42, 0.6},
      {64, 0.95, 0.18, 0.6}, {67, 1.20, 0.18, 0.6}, {72, 1.45, 0.22, 0.6}, {76, 1.75, 1.25, 0.6},
      {48, 0.42, 0.42, 0.5}, {43, 0.95, 0.18, 0.5}, {48, 1.20, 0.18, 0.5}, {43, 1.45, 0.22, 0.5},
      {48, 1.75, 1.25, 0.5},
  };
  for (const Blow& b : kBlows)
    Brass(out, b.midi, b.at, b.length, b.gain);
  // Timpani under the first long note, a short roll, and the last note.
  Timpani(out, 36, 0.42, 0.8, random);
  for (double at : {1.45, 1.53, 1.61})
    Timpani(out, 43, at, 0.35, random);
  Timpani(out, 36, 1.75, 0.9, random);
  return out;
}

Signal Grab() {
  Signal out(5745);
  Random random(108);
  Biquad band(Kind::kBandPass, 450, 2);
  double popPhase = 0, tonePhase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    // The pop: a blip that drops quickly in pitch.
    const double pop = SmoothStep(t / 0.002) * std::exp(-t / 0.018) * std::sin(popPhase);
    popPhase += 2 * kPi * (350 + 550 * std::exp(-t / 0.01)) / kSampleRate;
    // The whoosh: noise in a band that sweeps upwards, swelling and fading.
    const double u = std::clamp((t - 0.03) / 0.42, 0.0, 1.0);
    band.Tune(450 * std::pow(3600.0 / 450, u), 2);
    const double swell = std::sin(kPi * u);
    const double whoosh = band.Process(random.Bipolar()) * swell * swell;
    // A soft rising tone under it.
    const double rise = SmoothStep((t - 0.03) / 0.04) * (1 - SmoothStep((t - 0.2) / 0.2));
    const double tone = rise * std::sin(tonePhase);
    tonePhase += 2 * kPi * 330 * std::pow(3.2, SmoothStep((t - 0.03) / 0.35)) / kSampleRate;
    out[i] = 0.7 * pop + 2.5 * whoosh + 0.35 * tone;
  }
  return out;
}

Signal Fall() {
  Signal out(6501);
  Random random(109);
  Biquad breath(Kind::kBandPass, 1500, 3);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    // The slide goes down two octaves at an even musical rate, with the wobble of a real one.
    const double f = 1700 * std::pow(420.0 / 1700, std::min(t / 0.55, 1.0)) *
                     (1 + 0.012 * std::sin(2 * kPi * 7 * t));
    const double level = SmoothStep(t / 0.015) * (1 - SmoothStep((t - 0.5) / 0.06));
    breath.Tune(f, 3);
    const double air = breath.Process(random.Bipolar());
    out[i] = level * (std::sin(phase) + 0.08 * BandLimit(2 * f) * std::sin(2 * phase) + 0.5 * air);
    phase = std::fmod(phase + 2 * kPi * f / kSampleRate, 2 * kPi);
  }
  return out;
}

Signal Death() {
  Signal out(5396);
  const std::vector<Partial> soft = {{1, 1}, {2, 0.15}, {3, 0.11}, {5, 0.04}};
  const Envelope envelope{0.01, 0.15, 0.7, 0.04};
  struct Step {
    double midi, at, length, slide;
  };
  // Three steps down by semitones; the last one sags further, wavering.
  for (const Step& s :
       {Step{76, 0.00, 0.10, 0}, Step{75, 0.12, 0.10, 0}, Step{74, 0.24, 0.19, -3}}) {
    Additive voice(soft);
    const size_t start = Samples(s.at);
    for (size_t i = 0; start + i < out.size(); ++i) {
      const double t = Seconds(i);
      if (t >= s.length + envelope.release) break;
      const double midi = s.midi + s.slide * SmoothStep((t - 0.04) / (s.length - 0.04));
      const double waver = s.slide != 0 ? 0.01 * std::sin(2 * kPi * 6 * t) : 0;
      out[start + i] += envelope.At(t, s.length) * voice.Next(MidiToHz(midi) * (1 + waver), t);
    }
  }
  return out;
}

Signal Land() {
  Signal out(2491);
  Random random(111);
  const Signal dull = FilteredNoise(out.size(), Biquad(Kind::kLowPass, 600, 0.7), random);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double end = 1 - SmoothStep((t - 0.17) / 0.04);
    const double body = SmoothStep(t / 0.002) * std::exp(-t / 0.045);
    const double thump = std::sin(phase) + 0.2 * std::sin(2 * phase);
    phase += 2 * kPi * (75 + 110 * std::exp(-t / 0.03)) / kSampleRate;
    const double scuff = 1.5 * dull[i] * SmoothStep(t / 0.001) * std::exp(-t / 0.012);
    out[i] = end * (body * thump + scuff);
  }
  return out;
}

Signal Ufo() {
  Signal out(29120);
  const double length = Seconds(out.size());
  double phase = 0, glowPhase = 0, wobble = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double u = t / length;
    // The beam: the pitch climbs steadily while it warbles, and the warble quickens.
    const double base = 300 * std::pow(1400.0 / 300, u);
    wobble += 2 * kPi * (6 + 8 * u) / kSampleRate;
    const double f = base * (1 + 0.1 * std::sin(wobble));
    const double tone = std::sin(phase) + 0.3 * BandLimit(2 * f) * std::sin(2 * phase) +
                        0.12 * BandLimit(3 * f) * std::sin(3 * phase);
    // A fifth above, a little out of tune with it, makes it shimmer.
    const double glow = 0.25 * BandLimit(1.5 * f) * std::sin(glowPhase);
    phase = std::fmod(phase + 2 * kPi * f / kSampleRate, 2 * kPi);
    glowPhase = std::fmod(glowPhase + 2 * kPi * 1.5 * f * 1.004 / kSampleRate, 2 * kPi);
    const double tremolo = 0.8 + 0.2 * std::sin(2 * kPi * 23 * t);
    const double level = SmoothStep(t / 0.2) * (1 - SmoothStep((t - (length - 0.35)) / 0.33));
    out[i] = level * tremolo * (tone + glow);
  }
  return out;
}

Signal Heli() {
  Signal out(8798);
  Random random(113);
  const Signal chop = FilteredNoise(out.size(), Biquad(Kind::kLowPass, 900, 0.9), random);
  // Ten beats of the blades, evenly spread: the next one falls exactly where the sound starts
  // again, so repeated plays keep a steady 12.5 beats a second.
  constexpr int kPulses = 10;
  for (int k = 0; k < kPulses; ++k) {
    const size_t start = out.size() * k / kPulses;
    const double accent = k % 2 == 0 ? 1.0 : 0.8;
    for (size_t i = 0; i < Samples(0.065); ++i) {
      const double t = Seconds(i);
      const double shape = SmoothStep(t / 0.004) * (1 - SmoothStep((t - 0.05) / 0.015));
      const double air = std::exp(-t / 0.022) * chop[start + i] * 2.5;
      const double thud = 0.5 * std::exp(-t / 0.03) * std::sin(2 * kPi * 75 * t);
      out[start + i] += accent * shape * (air + thud);
    }
  }
  return out;
}

Signal Bonus() {
  Signal out(7221);
  const std::vector<Partial> bell = {{1, 1}, {2, 0.5, 4}, {3, 0.25, 7}, {4.2, 0.12, 12}};
  Strike(out, bell, MidiToHz(84), 0.0, 0.6, 4.0);
  Strike(out, bell, MidiToHz(91), 0.12, 0.7, 3.5);
  return out;
}

}  // namespace kelvane::assets::synth
