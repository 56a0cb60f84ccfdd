#include "assets/sounds/tunes.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane::assets::synth {
namespace {

// One entry of a written track: a note "C5", a chord of notes "C4+E4+G4", or a chord symbol
// "Am7" ("G!" is a chord that is struck once and held, for a cadence).
struct Event {
  double beat;   // start, in beats from the top
  double beats;  // written length
  std::string_view name;
};

// Reads a track of "name:beats" tokens separated by white space or bar lines "|"; a bar line must
// fall on a whole bar; "r" is a rest. False if a token is malformed or the track does not fill
// exactly `bars` bars.
bool ReadTrack(std::string_view text, int beatsPerBar, int bars, std::vector<Event>* events) {
  double beat = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[pos]))) {
      ++pos;
      continue;
    }
    if (text[pos] == '|') {
      const double inBar = std::fmod(beat, beatsPerBar);
      if (inBar > 1e-9 && beatsPerBar - inBar > 1e-9) return false;
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && text[end] != '|' &&
           !std::isspace(static_cast<unsigned char>(text[end])))
      ++end;
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    double beats = 0;
    const char* last = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data() + colon + 1, last, beats);
    if (error != std::errc() || stop != last || !(beats > 0)) return false;
    const std::string_view name = token.substr(0, colon);
    if (name != "r") events->push_back({beat, beats, name});
    beat += beats;
  }
  return std::abs(beat - beatsPerBar * bars) < 1e-9;
}

// A note letter with an optional '#' or 'b', in semitones above C of the same octave (-1 for
// "Cb" up to 12 for "B#"); `used` gets the number of characters read, and -100 means malformed.
int ReadLetter(std::string_view text, size_t* used) {
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return -100;
  int semitones = kSemitones[text[0] - 'A'];
  *used = 1;
  if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
    semitones += text[1] == '#' ? 1 : -1;
    *used = 2;
  }
  return semitones;
}

// "C5+E5" -> MIDI numbers (C4 = 60).
bool ReadPitches(std::string_view name, std::vector<int>* pitches) {
  pitches->clear();
  while (!name.empty()) {
    const size_t plus = name.find('+');
    const std::string_view one = name.substr(0, plus);
    size_t used = 0;
    const int semitones = ReadLetter(one, &used);
    if (semitones < -1 || one.size() != used + 1 || one[used] < '0' || one[used] > '8')
      return false;
    pitches->push_back(12 * (one[used] - '0' + 1) + semitones);
    name = plus == std::string_view::npos ? std::string_view() : name.substr(plus + 1);
  }
  return !pitches->empty();
}

struct Chord {
  int root = 0;                // pitch class
  std::vector<int> intervals;  // semitones above the root
  bool held = false;
};

// "C", "Am", "G7", "Am7", "Bb", "F#m", with an optional trailing '!' for a held chord.
bool ReadChord(std::string_view name, Chord* chord) {
  chord->held = !name.empty() && name.back() == '!';
  if (chord->held) name.remove_suffix(1);
  size_t used = 0;
  const int semitones = ReadLetter(name, &used);
  if (semitones < -1) return false;
  chord->root = (semitones + 12) % 12;
  std::string_view quality = name.substr(used);
  const bool minor = !quality.empty() && quality[0] == 'm';
  if (minor) quality.remove_prefix(1);
  const bool seventh = quality == "7";
  if (!quality.empty() && !seventh) return false;
  chord->intervals = {0, minor ? 3 : 4, 7};
  if (seventh) chord->intervals.push_back(10);
  return true;
}

// The lowest MIDI note at or above `low` with pitch class `pc`.
int PlaceAbove(int pc, int low) {
  return low + ((pc - low) % 12 + 12) % 12;
}

// The chord's tones, each placed within half an octave of `centre`, lowest first: neighbouring
// chords voiced this way move by small steps.
std::vector<int> VoiceNear(const Chord& chord, int centre) {
  std::vector<int> tones;
  for (int interval : chord.intervals)
    tones.push_back(PlaceAbove(chord.root + interval, centre - 6));
  std::sort(tones.begin(), tones.end());
  return tones;
}

// A little stress: the first beat of a bar is the strongest, off-beats the lightest.
double Accent(double beat, int beatsPerBar) {
  if (std::fmod(beat, beatsPerBar) < 1e-9) return 1.0;
  if (std::fmod(beat, 1.0) < 1e-9) return 0.88;
  return 0.78;
}

struct Instrument {
  std::vector<Partial> partials;
  Envelope envelope;
  double gate = 0.9;          // share of the written length that is held before the release
  double vibratoDepth = 0;    // share of the frequency
  double vibratoRate = 5;     // per second
  double vibratoDelay = 0.2;  // seconds before the vibrato starts to fade in
  double unisonCents = 0;     // a second voice this much higher, for warmth; 0 for none
};

// A loop of whole bars into which notes are rendered. Nothing may sound at the loop point: every
// note is shortened, where needed, so that it has died away a little before the end, and the
// tune's first notes start from silence.
class Arrangement {
 public:
  Arrangement(int beatsPerBar, int bars, int samplesPerBeat)
      : m_beatsPerBar(beatsPerBar),
        m_samplesPerBeat(samplesPerBeat),
        m_mix(static_cast<size_t>(beatsPerBar) * bars * samplesPerBeat) {}

  int BeatsPerBar() const { return m_beatsPerBar; }
  double TotalBeats() const { return static_cast<double>(m_mix.size()) / m_samplesPerBeat; }
  Signal Take() { return std::move(m_mix); }

  void Play(const Instrument& instrument, double beat, double beats, double midi, double gain) {
    const size_t start = static_cast<size_t>(std::llround(beat * m_samplesPerBeat));
    const size_t quietFrom = m_mix.size() - Samples(kQuietEnd);
    if (start >= quietFrom) return;
    Envelope envelope = instrument.envelope;
    double hold = beats * m_samplesPerBeat / kSampleRate * instrument.gate;
    const double room = Seconds(quietFrom - start);
    if (hold + envelope.release > room) {
      envelope.release = std::min(envelope.release, room / 2);
      hold = room - envelope.release;
    }
    const double hz = MidiToHz(midi);
    const double unison = std::pow(2.0, instrument.unisonCents / 1200);
    Additive voice(instrument.partials), second(instrument.partials);
    for (size_t i = 0; start + i < quietFrom; ++i) {
      const double t = Seconds(i);
      if (t >= hold + envelope.release) break;
      const double vibrato = 1 + instrument.vibratoDepth *
                                     std::sin(2 * kPi * instrument.vibratoRate * t) *
                                     SmoothStep((t - instrument.vibratoDelay) / 0.3);
      double v = voice.Next(hz * vibrato, t);
      if (instrument.unisonCents != 0) v = 0.5 * (v + second.Next(hz * vibrato * unison, t));
      m_mix[start + i] += gain * envelope.At(t, hold) * v;
    }
  }

  // A soft brushed tick of high noise at `beat`.
  void Tick(double beat, double gain) {
    const size_t start = static_cast<size_t>(std::llround(beat * m_samplesPerBeat));
    const size_t length = Samples(0.06);
    if (start + length + Samples(kQuietEnd) > m_mix.size()) return;
    Biquad hiss(Biquad::Kind::kHighPass, 3000, 0.7);
    for (size_t i = 0; i < length; ++i) {
      const double t = Seconds(i);
      const double level =
          SmoothStep(t / 0.002) * std::exp(-t / 0.012) * (1 - SmoothStep((t - 0.045) / 0.015));
      m_mix[start + i] += gain * level * hiss.Process(m_noise.Bipolar());
    }
  }

 private:
  static constexpr double kQuietEnd = 0.03;  // seconds of silence before the loop point

  int m_beatsPerBar;
  int m_samplesPerBeat;
  Signal m_mix;
  Random m_noise{0x7115};
};

// Plays every note of a melody track; false if a note name is malformed.
bool PlayMelody(Arrangement& song, const Instrument& instrument, const std::vector<Event>& events,
                double gain) {
  std::vector<int> pitches;
  for (const Event& e : events) {
    if (!ReadPitches(e.name, &pitches)) return false;
    for (int pitch : pitches)
      song.Play(instrument, e.beat, e.beats, pitch, gain * Accent(e.beat, song.BeatsPerBar()));
  }
  return true;
}

}  // namespace

Signal TuneHope() {
  constexpr int kBeats = 4, kBars = 16;
  Arrangement song(kBeats, kBars, 5509);  // 120 beats a minute
  // Four-bar phrases: a rising call ending open on the dominant, the call again closing on the
  // tonic, a middle phrase stepping down from above, and the call once more, with a pickup that
  // leads back to the first bar.
  constexpr std::string_view kMelody =
      "C5:1 E5:1 G5:1.5 E5:0.5 | F5:1 A5:1 G5:2 | E5:1 C5:0.5 D5:0.5 E5:1 G5:1 | D5:3 r:1 |"
      "C5:1 E5:1 G5:1.5 E5:0.5 | F5:1 A5:1 C6:1.5 A5:0.5 | G5:1 E5:0.5 D5:0.5 C5:1 D5:1 |"
      "C5:3 r:1 |"
      "A5:1 A5:0.5 G5:0.5 F5:1 A5:1 | G5:1 G5:0.5 F5:0.5 E5:2 | F5:1 F5:0.5 E5:0.5 D5:1 F5:1 |"
      "E5:1 F5:0.5 E5:0.5 D5:2 |"
      "C5:1 E5:1 G5:1.5 E5:0.5 | F5:1 A5:1 C6:1.5 B5:0.5 | A5:1 G5:1 F5:0.5 E5:0.5 D5:1 |"
      "C5:2 r:1 G4:0.5 B4:0.5 |";
  constexpr std::string_view kChords =
      "C:4 | F:2 C:2 | C:2 Am:2 | G:4 | C:4 | F:4 | C:2 G:2 | C:4 |"
      "F:4 | C:4 | Dm:4 | G7:4 | C:4 | F:4 | Dm:2 G7:2 | C!:4 |";
  std::vector<Event> melody, chords;
  if (!ReadTrack(kMelody, kBeats, kBars, &melody) || !ReadTrack(kChords, kBeats, kBars, &chords))
    return {};

  // A clear, slightly reedy lead; a soft electric-piano pluck; a round plucked bass.
  const Instrument lead{.partials = {{1, 1}, {2, 0.32}, {3, 0.16}, {4, 0.07}, {5, 0.03}},
                        .envelope = {0.02, 0.3, 0.65, 0.08},
                        .gate = 0.88,
                        .vibratoDepth = 0.004,
                        .vibratoRate = 5.5,
                        .vibratoDelay = 0.18};
  const Instrument keys{.partials = {{1, 1}, {2, 0.45, 3}, {3, 0.18, 6}, {4, 0.08, 9}},
                        .envelope = {0.004, 0.35, 0, 0.06},
                        .gate = 0.9};
  const Instrument bass{.partials = {{1, 1}, {2, 0.4, 1.5}, {3, 0.15, 3}},
                        .envelope = {0.008, 0.25, 0.4, 0.06},
                        .gate = 0.85};

  if (!PlayMelody(song, lead, melody, 0.9)) return {};
  for (const Event& e : chords) {
    Chord chord;
    if (!ReadChord(e.name, &chord)) return {};
    const int root = PlaceAbove(chord.root, 43);
    const int fifth = root + 7 <= 55 ? root + 7 : root - 5;
    const std::vector<int> tones = VoiceNear(chord, 62);
    if (chord.held) {
      song.Play(bass, e.beat, e.beats / 2, root, 0.5);
      for (int tone : tones)
        song.Play(keys, e.beat, e.beats - 1, tone, 0.2);
      continue;
    }
    // Walking bass: root and fifth by turns, one a beat.
    for (int b = 0; b < e.beats; ++b)
      song.Play(bass, e.beat + b, 1, b % 2 == 0 ? root : fifth, 0.5 * Accent(e.beat + b, kBeats));
    // The chord broken in eighths: low, top, middle, top.
    const int pattern[4] = {tones.front(), tones.back(), tones[1], tones.back()};
    for (int k = 0; k < 2 * e.beats; ++k) {
      const double at = e.beat + 0.5 * k;
      song.Play(keys, at, 0.5, pattern[k % 4], 0.3 * Accent(at, kBeats));
    }
  }
  // A light tick on the second and fourth beats keeps the walk going.
  for (int beat = 1; beat < kBeats * kBars; beat += 2)
    song.Tick(beat, 0.05);
  return song.Take();
}

Signal TuneSunset() {
  constexpr int kBeats = 3, kBars = 8;
  Arrangement song(kBeats, kBars, 4365);  // a slow waltz, about 50 bars a minute
  // Two four-bar phrases: the first rises and halts on the dominant, the second answers and
  // sinks home to the low tonic.
  constexpr std::string_view kMelody =
      "A4:2 C5:1 | F5:2 E5:1 | D5:2 C5:0.5 Bb4:0.5 | C5:3 |"
      "A4:2 C5:1 | E5:2 D5:0.5 C5:0.5 | D5:1 C5:0.5 Bb4:0.5 G4:1 | F4:2 r:1 |";
  constexpr std::string_view kChords = "F:3 | Dm:3 | Bb:3 | C:3 | F:3 | Am:3 | Gm:2 C7:1 | F!:3 |";
  std::vector<Event> melody, chords;
  if (!ReadTrack(kMelody, kBeats, kBars, &melody) || !ReadTrack(kChords, kBeats, kBars, &chords))
    return {};

  // A mellow, flute-like lead that swells into its notes; a warm doubled pad; a harp that rings
  // on past its beat; a soft sustained bass.
  const Instrument lead{.partials = {{1, 1}, {2, 0.22}, {3, 0.1}, {4, 0.04}},
                        .envelope = {0.06, 0.6, 0.75, 0.18},
                        .gate = 0.95,
                        .vibratoDepth = 0.006,
                        .vibratoRate = 5.0,
                        .vibratoDelay = 0.25};
  const Instrument pad{.partials = {{1, 1}, {2, 0.18}, {3, 0.06}},
                       .envelope = {0.25, 1.0, 0.65, 0.3},
                       .gate = 0.97,
                       .unisonCents = 6};
  const Instrument harp{.partials = {{1, 1, 0.5}, {2, 0.35, 3}, {3, 0.12, 6}},
                        .envelope = {0.005, 0.6, 0, 0.2},
                        .gate = 1.5};
  const Instrument bass{.partials = {{1, 1}, {2, 0.25, 1}, {3, 0.08, 2}},
                        .envelope = {0.02, 0.8, 0.45, 0.2},
                        .gate = 0.95};

  if (!PlayMelody(song, lead, melody, 0.9)) return {};
  for (const Event& e : chords) {
    Chord chord;
    if (!ReadChord(e.name, &chord)) return {};
    const int root = PlaceAbove(chord.root, 41);
    const double length = chord.held ? e.beats - 0.5 : e.beats;
    song.Play(bass, e.beat, length, root, 0.5);
    for (int tone : VoiceNear(chord, 58))
      song.Play(pad, e.beat, length, tone, 0.2);
    if (chord.held) continue;
    // The waltz's second and third beats: the upper chord tones plucked softly.
    const std::vector<int> upper = VoiceNear(chord, 66);
    for (int b = 0; b < e.beats; ++b) {
      const double at = e.beat + b;
      if (std::fmod(at, kBeats) < 1e-9) continue;
      for (size_t k = upper.size() - 2; k < upper.size(); ++k)
        song.Play(harp, at, 1, upper[k], 0.22 * Accent(at, kBeats));
    }
  }
  return song.Take();
}

Signal TuneStars() {
  constexpr int kBeats = 4, kBars = 8;
  Arrangement song(kBeats, kBars, 4911);  // 135 beats a minute, felt as a calm half time
  // Long notes over long chords; the first phrase rests on the dominant, the second comes home.
  constexpr std::string_view kMelody =
      "B4:2 D5:2 | E5:3 D5:1 | C5:2 E5:1 D5:1 | A4:4 |"
      "B4:2 D5:2 | G5:3 F#5:1 | E5:1 C5:1 D5:1 A4:1 | G4:3 r:1 |";
  constexpr std::string_view kChords = "G:4 | Em:4 | C:4 | D:4 | G:4 | Em:4 | Am7:2 D7:2 | G!:4 |";
  // Bells high above, on the chord tones, a few to a bar and off the beat: the twinkling stars.
  constexpr std::string_view kBells =
      "r:0.5 D6:0.5 r:1 B5:0.5 r:0.5 G6:0.5 r:0.5 | r:1 E6:0.5 r:0.5 G6:0.5 r:1 B5:0.5 |"
      "r:0.5 G6:0.5 r:1 E6:0.5 r:0.5 C6:1 | r:1 F#6:0.5 r:0.5 A6:0.5 r:0.5 D6:1 |"
      "r:0.5 B5:0.5 r:1 D6:0.5 r:0.5 G6:1 | r:1 B6:0.5 r:0.5 G6:0.5 r:0.5 E6:1 |"
      "r:0.5 E6:0.5 C6:1 r:0.5 F#6:0.5 A5:1 | r:1 D6:0.5 B5:0.5 r:2 |";
  std::vector<Event> melody, chords, bells;
  if (!ReadTrack(kMelody, kBeats, kBars, &melody) || !ReadTrack(kChords, kBeats, kBars, &chords) ||
      !ReadTrack(kBells, kBeats, kBars, &bells))
    return {};

  // An ocarina-like lead, almost a pure tone; small bells whose upper partials fade first and
  // which ring well past their written length; a slow, doubled pad; a bass that breathes in.
  const Instrument lead{.partials = {{1, 1}, {2, 0.1}, {3, 0.06}},
                        .envelope = {0.08, 0.8, 0.7, 0.35},
                        .gate = 0.9,
                        .vibratoDepth = 0.005,
                        .vibratoRate = 4.5,
                        .vibratoDelay = 0.3};
  const Instrument bell{.partials = {{1, 1, 1.5}, {2, 0.3, 5}, {3, 0.1, 9}, {4.2, 0.06, 14}},
                        .envelope = {0.003, 0.7, 0, 0.25},
                        .gate = 2.5};
  const Instrument pad{.partials = {{1, 1}, {2, 0.1}},
                       .envelope = {0.5, 2.0, 0.8, 0.5},
                       .gate = 0.98,
                       .unisonCents = 5};
  const Instrument bass{
      .partials = {{1, 1}, {2, 0.12}}, .envelope = {0.15, 1.5, 0.6, 0.4}, .gate = 0.95};

  if (!PlayMelody(song, lead, melody, 0.85)) return {};
  // The bells differ a little in strength, the same way on every run.
  Random strength(0x5747);
  std::vector<int> pitches;
  for (const Event& e : bells) {
    if (!ReadPitches(e.name, &pitches)) return {};
    for (int pitch : pitches)
      song.Play(bell, e.beat, e.beats, pitch, 0.32 * (0.7 + 0.3 * strength.Uniform()));
  }
  for (const Event& e : chords) {
    Chord chord;
    if (!ReadChord(e.name, &chord)) return {};
    const double length = chord.held ? e.beats - 1 : e.beats;
    song.Play(bass, e.beat, length, PlaceAbove(chord.root, 43), 0.42);
    for (int tone : VoiceNear(chord, 60))
      song.Play(pad, e.beat, length, tone, 0.2);
  }
  return song.Take();
}

}  // namespace kelvane::assets::synth
