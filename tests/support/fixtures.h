// Fixtures the tests make in code: a temporary folder, BMP files built byte by byte, GIF files
// written with giflib and read back with giflib as the reference decoder, and a recording site.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "stage/image/dib.h"
#include "stage/image/palette.h"
#include "stage/sprites/stage_site.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  const std::filesystem::path& Root() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// An 8-bit picture, rows top to bottom.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, top row first
  std::vector<Rgb> colors;      // the colour table
  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A picture of w x h filled with one value, with a colour table of n distinct colours.
Picture SolidPicture(int w, int h, uint8_t value, int colors = 256);
// A deterministic picture with runs and noise, values below the colour count.
Picture PatternPicture(int w, int h, int colors, uint32_t seed);

std::vector<uint8_t> BmpBytes(const Picture& picture);      // 8-bit, 40-byte info header
std::vector<uint8_t> CoreBmpBytes(const Picture& picture);  // 8-bit, 12-byte core header
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteBmp(const std::string& path, const Picture& picture);

// One image of a GIF file as giflib writes it.
struct GifImage {
  Picture picture;
  int left = 0;
  int top = 0;
  bool interlaced = false;
  bool localColors = false;  // write picture.colors as the image's own table
};

struct GifFileSpec {
  std::vector<Rgb> globalColors;  // empty: no global table
  std::vector<GifImage> images;
  bool extensions = false;  // a graphic control and a comment extension before each image
};

// Writes the GIF with giflib; the rows of an interlaced image are given in display order.
bool WriteGif(const std::string& path, const GifFileSpec& spec);
bool WriteGif(const std::string& path, const Picture& picture);

// giflib's reading of the file's last image: pixels in display order and its colour map.
struct GiflibImage {
  bool ok = false;
  Picture picture;
};
GiflibImage ReadGifWithGiflib(const std::string& path);

// A type-0 MIDI file of `notes` quarter notes at 120 beats a minute (half a second each).
bool WriteMidi(const std::string& path, int notes);
// An 8-bit mono wave of a tone, `ms` milliseconds at 11025 Hz.
bool WriteWave(const std::string& path, int ms);

// The image's pixels and colour table, rows top to bottom, for comparing.
Picture PictureOf(const zarvel::CDIB& image);

// A site that records messages, resizes and invalidations and can pretend to be an 8-bit display.
class RecordingSite : public zarvel::StageSite {
 public:
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  std::string ChooseOpenFile(std::string_view) override { return openAnswer; }
  std::string ChooseSaveFile(std::string_view) override { return saveAnswer; }
  void ResizeControl(int w, int h) override { resizes.push_back({w, h}); }
  void InvalidateControl() override { ++invalidations; }
  int DisplayBits() override { return displayBits; }
  zarvel::PaletteDevice* Screen() override { return screen; }

  std::vector<std::string> messages;
  std::vector<std::pair<int, int>> resizes;
  int invalidations = 0;
  int displayBits = 32;
  zarvel::PaletteDevice* screen = nullptr;
  std::string openAnswer;
  std::string saveAnswer;
};

// A palette-based screen with 256 entries and 20 static colours at both ends; realizing a
// palette puts its colours into the free entries in order.
class EmulatedPaletteScreen : public zarvel::PaletteDevice {
 public:
  EmulatedPaletteScreen();
  int StaticColors() const override { return 20; }
  int PaletteSize() const override { return 256; }
  void ResetSystemPalette() override;
  void Realize(const zarvel::Palette& palette) override;
  std::vector<zarvel::PaletteEntry> SystemPalette(int n) const override;

 private:
  std::vector<zarvel::PaletteEntry> m_system;
};

// A frame timer that only records what the stage asks of it.
class RecordingTimer : public zarvel::FrameTimer {
 public:
  uint32_t StartTimer(int intervalMs) override {
    interval = intervalMs;
    ++starts;
    return running = ++lastId;
  }
  void StopTimer(uint32_t id) override {
    if (id == running) running = 0, interval = 0;
    ++stops;
  }
  uint32_t running = 0;
  uint32_t lastId = 0;
  int interval = 0;
  int starts = 0;
  int stops = 0;
};

}  // namespace testing_support
