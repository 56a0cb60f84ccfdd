/*
 * Walks the RIFF chunks after the 12-byte header, taking the format from "fmt " and the samples
 * from "data", and stops once it has both or the bytes run out. Each chunk's length is checked
 * against the bytes left before its body is touched, and other chunks are skipped.
 */
#include "stage/media/wave_file.h"

#include <cstring>

#include "stage/image/endian.h"

namespace zarvel {

bool ParseWave(const uint8_t* data, size_t size, WaveData& wave) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false, haveData = false;
  size_t pos = 12;
  while (pos + 8 <= size && !(haveFormat && haveData)) {
    const uint8_t* chunk = data + pos;
    const size_t length = Le32(chunk + 4);
    const size_t body = pos + 8;
    // The test is written as a subtraction so that body + length cannot overflow. pos + 8 <= size
    // keeps size - body from going below zero.
    if (length > size - body) return false;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16) return false;
      if (Le16(chunk + 8) != 1) return false;  // PCM only
      wave.channels = Le16(chunk + 10);
      wave.sampleRate = static_cast<int>(Le32(chunk + 12));
      // The bit depth sits at offset 14 of the chunk body, after the byte rate and block align.
      wave.bitsPerSample = Le16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      wave.samples.assign(data + body, data + body + length);
      haveData = true;
    }
    pos = body + length + (length & 1);  // chunks are padded to even sizes
  }
  // Any format value is kept during the walk and is only range-checked here, once both chunks are
  // found.
  return haveFormat && haveData && (wave.channels == 1 || wave.channels == 2) &&
         (wave.bitsPerSample == 8 || wave.bitsPerSample == 16) && wave.sampleRate > 0 &&
         wave.sampleRate <= 192000;
}

}  // namespace zarvel
