#include "game/core/picture_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "stage/image/image_file.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

constexpr std::array kPictures = {
    ExpectedPicture{"BGhiru22.gif", 2700, 556},    ExpectedPicture{"BGyuu23.gif", 2700, 556},
    ExpectedPicture{"BGyoru23.gif", 2700, 556},    ExpectedPicture{"cloud3.gif", 1500, 63},
    ExpectedPicture{"Mainline.gif", 2688, 462},    ExpectedPicture{"sea14.gif", 731, 134},
    ExpectedPicture{"Mainpic54.gif", 2688, 462},   ExpectedPicture{"river12.gif", 642, 198},
    ExpectedPicture{"riverflows36.gif", 872, 100}, ExpectedPicture{"ike14.gif", 656, 58},
    ExpectedPicture{"seawave23.gif", 1620, 244},   ExpectedPicture{"fall14.gif", 1096, 200},
    ExpectedPicture{"goal5.gif", 480, 66},         ExpectedPicture{"Apple7.gif", 160, 22},
    ExpectedPicture{"ButtonL7.gif", 212, 53},      ExpectedPicture{"flag2-13E8.gif", 1080, 131},
    ExpectedPicture{"hasigo.gif", 480, 148},       ExpectedPicture{"shadow22.gif", 425, 10},
    ExpectedPicture{"Shadowcap.gif", 6, 3},        ExpectedPicture{"boy256ks.gif", 720, 1314},
    ExpectedPicture{"boyDeath10.gif", 720, 360},   ExpectedPicture{"heri.gif", 600, 300},
    ExpectedPicture{"rope7_256.gif", 64, 315},     ExpectedPicture{"UFO6.gif", 864, 270},
    ExpectedPicture{"hand_help3.gif", 3, 3},       ExpectedPicture{"jumpshoes.gif", 318, 53},
    ExpectedPicture{"hand_ICON3.gif", 192, 32},    ExpectedPicture{"ButtonS5.gif", 530, 53},
    ExpectedPicture{"ButtonM14.gif", 530, 53},     ExpectedPicture{"TitleA.gif", 684, 176},
    ExpectedPicture{"TitleB2.gif", 596, 175},      ExpectedPicture{"BGtoumei2.gif", 672, 550},
};

// No picture of the game comes near this; a larger file is not read.
constexpr size_t kMaxPictureBytes = 64 * 1024 * 1024;

// The GIF's header: its signature, then the logical screen's width and height (low byte first)
// and the flags that tell whether a global colour table follows.
namespace gif {
constexpr size_t kSignatureBytes = 6;
constexpr size_t kWidth = 6;
constexpr size_t kHeight = 8;
constexpr size_t kFlags = 10;
constexpr size_t kHeaderBytes = 13;
constexpr size_t kImageDescriptorBytes = 9;  // after its separator
constexpr size_t kImageFlags = 8;            // in the image descriptor
constexpr uint8_t kColorTableFlag = 0x80;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kTrailer = 0x3B;

size_t ColorTableBytes(uint8_t flags) {
  return (flags & kColorTableFlag) ? 3u << ((flags & 7) + 1) : 0;
}
}  // namespace gif

// Reads a regular file whole, without waiting on anything else; the reason when it cannot.
std::optional<std::string> ReadPicture(const fs::path& file, std::vector<uint8_t>& bytes) {
  zarvel::FileProblem problem = zarvel::FileProblem::None;
  int error = 0;
  if (zarvel::ReadWholeFile(file.string(), bytes, kMaxPictureBytes, &problem, &error))
    return std::nullopt;
  switch (problem) {
    case zarvel::FileProblem::Missing:
      return "is missing";
    case zarvel::FileProblem::NotRegular:
      return "is not a regular file";
    case zarvel::FileProblem::TooLarge:
      return "is too large to be a picture of the game";
    case zarvel::FileProblem::None:
    case zarvel::FileProblem::Unreadable:
      break;
  }
  return std::string("cannot be read: ") + std::strerror(error);
}

// Whether the blocks of a GIF after its header run whole to the trailer, as the stage's reader
// walks them: extensions and images of data sub-blocks, each ended by an empty one. A byte that
// starts no block ends the picture there, as it ends the reader.
bool RunsToItsEnd(const std::vector<uint8_t>& bytes, size_t at) {
  // Skips the data sub-blocks that start at `at`, up to and past the empty one.
  const auto subBlocks = [&](size_t& pos) {
    while (pos < bytes.size()) {
      const size_t size = bytes[pos++];
      if (size == 0) return true;
      pos += size;
    }
    return false;
  };
  while (at < bytes.size()) {
    const uint8_t introducer = bytes[at++];
    if (introducer == gif::kExtensionIntroducer) {
      ++at;  // the extension's label
      if (!subBlocks(at)) return false;
    } else if (introducer == gif::kImageSeparator) {
      if (at + gif::kImageDescriptorBytes > bytes.size()) return false;
      const uint8_t flags = bytes[at + gif::kImageFlags];
      at += gif::kImageDescriptorBytes + gif::ColorTableBytes(flags) + 1;  // 1: LZW code size
      if (!subBlocks(at)) return false;
    } else {
      return true;  // the trailer, or anything else that ends the reader
    }
  }
  return false;
}

}  // namespace

std::span<const ExpectedPicture> ExpectedPictures() {
  return kPictures;
}

std::string PictureFolderProblem(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return "there is no picture folder " + folder.string() +
           ": the game cannot be played without its pictures";
  for (const ExpectedPicture& picture : kPictures)
    if (fs::exists(folder / picture.file, ec)) return {};
  return "the picture folder " + folder.string() +
         " holds none of the game's pictures: the game cannot be played without them";
}

PictureCheck CheckPicture(const fs::path& file, int width, int height) {
  std::vector<uint8_t> bytes;
  if (std::optional<std::string> why = ReadPicture(file, bytes)) return {false, *why};
  const auto word = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8; };
  const std::string signature(bytes.begin(),
                              bytes.begin() + std::min(bytes.size(), gif::kSignatureBytes));
  if (bytes.size() < gif::kHeaderBytes || (signature != "GIF87a" && signature != "GIF89a"))
    return {false, "is not a GIF picture"};
  const int fileWidth = word(gif::kWidth), fileHeight = word(gif::kHeight);
  if (fileWidth != width || fileHeight != height)
    return {true, "is " + std::to_string(fileWidth) + " x " + std::to_string(fileHeight) +
                      " pixels where the game expects " + std::to_string(width) + " x " +
                      std::to_string(height)};
  if (!RunsToItsEnd(bytes, gif::kHeaderBytes + gif::ColorTableBytes(bytes[gif::kFlags])))
    return {true, "is cut short (" + std::to_string(bytes.size()) + " bytes)"};
  return {};
}

}  // namespace kelvane
