/*
 * Turns a fixed list of recipes into wave files. Each recipe pairs a sound's table entry with the
 * function that renders it, its peak level and its fade-out length. WriteSounds renders the sounds
 * in resource order, shapes each into 8-bit samples with ToPcm8, wraps them with WaveFileBytes and
 * writes <id>.wav, stopping at the first failure. SoundTable exposes only the table entries, in
 * the same order.
 */
#include "assets/sounds/sounds.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "assets/sounds/effects.h"
#include "assets/sounds/synth.h"
#include "assets/sounds/tunes.h"

namespace kelvane::assets {
namespace {

struct Recipe {
  SoundInfo info;
  synth::Signal (*render)();
  // Example: a peak of 92 puts the loudest sample at about 128 ± 92, that is bytes 36 to 220
  // before dither.
  double peak;     // in 8-bit steps around 128
  double fadeOut;  // seconds; long enough for the ringing sounds to end in silence
};

const std::vector<Recipe>& Recipes() {
  // The tunes are a little quieter than the effects, which must be heard over them.
  static const std::vector<Recipe> recipes = {
      {{101, "tune_hope", 31.98, true}, synth::TuneHope, 88, 0.02},
      {{102, "tune_sunset", 9.50, true}, synth::TuneSunset, 88, 0.02},
      {{103, "tune_stars", 14.25, true}, synth::TuneStars, 88, 0.02},
      {{104, "apple", 0.67, false}, synth::Apple, 92, 0.01},
      {{105, "help", 0.88, false}, synth::Help, 92, 0.01},
      {{106, "goal_in", 2.16, false}, synth::GoalIn, 92, 0.3},
      {{107, "fanfare", 3.34, false}, synth::Fanfare, 92, 0.2},
      {{108, "grab", 0.52, false}, synth::Grab, 92, 0.02},
      {{109, "fall", 0.59, false}, synth::Fall, 92, 0.01},
      {{110, "death", 0.49, false}, synth::Death, 92, 0.01},
      {{111, "land", 0.23, false}, synth::Land, 92, 0.01},
      {{112, "ufo", 2.64, false}, synth::Ufo, 92, 0.02},
      {{113, "heli", 0.80, false}, synth::Heli, 92, 0.01},
      {{114, "bonus", 0.65, false}, synth::Bonus, 92, 0.15},
  };
  return recipes;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

const std::vector<SoundInfo>& SoundTable() {
  // Built once from Recipes on the first call, so the table and the written files list the sounds
  // in the same order.
  static const std::vector<SoundInfo> table = [] {
    std::vector<SoundInfo> infos;
    for (const Recipe& recipe : Recipes())
      infos.push_back(recipe.info);
    return infos;
  }();
  return table;
}

bool WriteSounds(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  fs::create_directories(dir, failure);
  if (failure) return Fail(error, "cannot make the folder " + dir + ": " + failure.message());
  for (const Recipe& recipe : Recipes()) {
    const std::string id = std::to_string(recipe.info.id);
    synth::Signal signal = recipe.render();
    if (signal.empty())
      return Fail(error, "sound " + id + " (" + recipe.info.name + ") could not be made");
    synth::Finish finish;
    finish.peak = recipe.peak;
    finish.fadeIn = 0.002;
    finish.fadeOut = recipe.fadeOut;
    // A seed taken from the id gives each sound its own dither noise, and the same noise on every
    // run.
    finish.seed = 0xD1740000u + recipe.info.id;
    const std::vector<uint8_t> bytes =
        synth::WaveFileBytes(synth::ToPcm8(std::move(signal), finish));
    const fs::path path = fs::path(dir) / (id + ".wav");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Closing flushes the bytes, so this one check covers both the write and the close.
    if (!file) return Fail(error, "cannot write " + path.string());
  }
  return true;
}

}  // namespace kelvane::assets
