// The game's fourteen sounds (wave resources 101 to 114), made in code: three looping tunes and
// eleven effects, written as mono 8-bit wave files at 11025 samples per second.
#pragma once

#include <string>
#include <vector>

namespace kelvane::assets {

struct SoundInfo {
  int id;            // resource number; the file is "<id>.wav"
  const char* name;  // short role name
  double seconds;    // length of the sound
  bool loops;        // played looping: its end joins its beginning without a click
};

// The fourteen sounds in resource order.
const std::vector<SoundInfo>& SoundTable();

// Writes 101.wav ... 114.wav into `dir`, creating the folder if needed. On failure returns false
// and describes the problem in *error.
bool WriteSounds(const std::string& dir, std::string* error);

}  // namespace kelvane::assets
