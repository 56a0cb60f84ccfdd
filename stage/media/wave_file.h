// RIFF/WAVE files with PCM samples (8 or 16 bits, one or two channels), read from bytes with
// every chunk checked against the data's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarvel {

struct WaveData {
  int channels = 0;
  int bitsPerSample = 0;
  int sampleRate = 0;
  std::vector<uint8_t> samples;  // as stored: 8-bit unsigned or 16-bit little-endian signed
};

// False for anything but a well-formed PCM wave of 8 or 16 bits and 1 or 2 channels.
bool ParseWave(const uint8_t* data, size_t size, WaveData& wave);

}  // namespace zarvel
