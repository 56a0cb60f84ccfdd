// CDIB's own contract: blank images, addressing, loading only what is a picture file, saving
// with its messages, resources.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "stage/image/dib.h"
#include "stage/image/endian.h"
#include "tests/support/fixtures.h"

using namespace testing_support;
using zarvel::CDIB;

namespace {

TEST(Dib, NewImageIsABlankSixteenSquareWithAGreyRamp) {
  CDIB image;
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 16);
  EXPECT_EQ(image.BitsPerPixel(), 8);
  EXPECT_EQ(zarvel::Le32(image.Header()), 40u);
  EXPECT_EQ(image.NumColors(), 256);
  for (int i : {0, 1, 128, 255}) {
    EXPECT_EQ(image.ColorTable()[i * 4], i);
    EXPECT_EQ(image.ColorTable()[i * 4 + 2], i);
  }
  EXPECT_EQ(*image.PixelAddress(15, 15), 0);
  EXPECT_TRUE(image.OwnsBits());
  EXPECT_TRUE(image.Name().empty());
}

TEST(Dib, CreateRoundsTheWidthUpToFour) {
  CDIB image;
  ASSERT_EQ(image.Create(10, 5, 8), 1);
  EXPECT_EQ(image.GetWidth(), 12);
  EXPECT_EQ(image.GetHeight(), 5);
  EXPECT_EQ(image.RowBytes(), 12);
  ASSERT_EQ(image.Create(10, 5, 24), 1);
  EXPECT_EQ(image.RowBytes(), 36);
  ASSERT_EQ(image.Create(10, 5, 32), 1);
  EXPECT_EQ(image.RowBytes(), 48);
  // Every row of a 32-bit image is addressable inside its storage.
  EXPECT_NE(image.PixelAddress(11, 0), nullptr);
}

TEST(Dib, CreateRefusesNegativeAndAbsurdSizesAndKeepsTheImage) {
  CDIB image(20, 10);
  EXPECT_EQ(image.Create(-1, 10, 8), 0);
  EXPECT_EQ(image.Create(10, -1, 8), 0);
  EXPECT_EQ(image.Create(30000, 30000, 8), 0);
  EXPECT_EQ(image.GetWidth(), 20);
  EXPECT_EQ(image.GetHeight(), 10);
}

TEST(Dib, PixelAddressIsBottomUpAndNoneOutside) {
  CDIB image(8, 4);
  EXPECT_EQ(image.PixelAddress(0, 3), image.Bits());
  EXPECT_EQ(image.PixelAddress(2, 0), image.Bits() + 3 * 8 + 2);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {8, 0}, {0, 4}})
    EXPECT_EQ(image.PixelAddress(x, y), nullptr) << x << "," << y;
}

TEST(Dib, NumColorsFollowsDepthAndColoursUsed) {
  struct Case {
    uint32_t headerSize;
    uint16_t bits;
    uint32_t used;
    int expected;
  };
  const Case cases[] = {{40, 1, 0, 2},      {40, 4, 0, 16},    {40, 8, 0, 256}, {40, 24, 0, 0},
                        {40, 8, 20, 20},    {40, 8, 999, 256}, {40, 4, 99, 16}, {40, 24, 5, 5},
                        {40, 24, 999, 256}, {12, 8, 0, 256},   {12, 4, 0, 16}};
  for (const Case& c : cases) {
    uint8_t header[40] = {};
    zarvel::PutLe32(header, c.headerSize);
    if (c.headerSize == 12)
      zarvel::PutLe16(header + 10, c.bits);
    else
      zarvel::PutLe16(header + 14, c.bits);
    zarvel::PutLe32(header + 32, c.used);
    EXPECT_EQ(CDIB::NumColors(header), c.expected)
        << c.headerSize << " " << c.bits << " " << c.used;
  }
}

TEST(Dib, SaveWritesABmpThatLoadsBack) {
  TempDir dir;
  Picture picture = PatternPicture(13, 7, 256, 9);
  ASSERT_TRUE(WriteBmp(dir.Path("in.bmp"), picture));
  CDIB image;
  ASSERT_EQ(image.Load(dir.Path("in.bmp")), 1);
  EXPECT_EQ(image.Name(), dir.Path("in.bmp"));
  RecordingSite site;
  ASSERT_EQ(image.Save(dir.Path("out.bmp"), &site), 1);
  EXPECT_TRUE(site.messages.empty());
  EXPECT_EQ(std::filesystem::file_size(dir.Path("out.bmp")), 1078u + 16 * 7);
  CDIB again;
  ASSERT_EQ(again.Load(dir.Path("out.bmp")), 1);
  Picture a = PictureOf(image), b = PictureOf(again);
  EXPECT_EQ(a.pixels, b.pixels);
  EXPECT_EQ(a.colors, b.colors);
}

// A FIFO with a writer that hands the given bytes to the first reader. A loader that read FIFOs
// would get a whole picture from it, so refusing it shows; nothing waits forever either way.
class FedFifo {
 public:
  FedFifo(const std::string& path, const std::vector<uint8_t>& bytes) : m_path(path) {
    m_made = ::mkfifo(path.c_str(), 0600) == 0;
    if (!m_made) return;
    m_writer = std::thread([path, bytes] {
      const int fd = ::open(path.c_str(), O_WRONLY);  // waits for a reader
      if (fd < 0) return;
      // The picture is smaller than a pipe's buffer: the write does not wait for the reader.
      (void)!::write(fd, bytes.data(), bytes.size());
      ::close(fd);
    });
  }
  ~FedFifo() {
    if (!m_made) return;
    // When nobody opened the FIFO the writer still waits: a reader that does not wait releases it.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
    m_writer.join();
    if (fd >= 0) ::close(fd);
  }
  bool Made() const { return m_made; }

 private:
  std::string m_path;
  bool m_made = false;
  std::thread m_writer;
};

// Only regular files are read: a name that leads anywhere else fails at once, without waiting and
// without reading anything endless, as does a file over the size limit. The image stays as it was.
TEST(Dib, LoadReadsOnlyRegularFilesWithinTheLimit) {
  TempDir dir;
  const std::vector<uint8_t> bmp = BmpBytes(PatternPicture(8, 8, 16, 3));
  ASSERT_TRUE(WriteFile(dir.Path("good.bmp"), bmp));
  // The same picture followed by a hole up to one byte over the limit: sparse, no blocks written.
  ASSERT_TRUE(WriteFile(dir.Path("huge.bmp"), bmp));
  std::filesystem::resize_file(dir.Path("huge.bmp"), CDIB::kMaxFileBytes + 1);
  std::filesystem::create_directory(dir.Path("folder.bmp"));
  const FedFifo fifo(dir.Path("fifo.bmp"), bmp);
  ASSERT_TRUE(fifo.Made());
  struct Case {
    std::string path;
    const char* what;
  };
  const Case cases[] = {
      {dir.Path("folder.bmp"), "a directory"},
      {dir.Path("fifo.bmp"), "a FIFO"},
      {"/dev/zero", "an endless device"},
      {"/dev/null", "an empty device"},
      {dir.Path("huge.bmp"), "a file over the limit"},
      {dir.Path("missing.bmp"), "a missing file"},
  };
  CDIB image;
  ASSERT_EQ(image.Load(dir.Path("good.bmp")), 1);
  const Picture before = PictureOf(image);
  for (const Case& c : cases) {
    EXPECT_EQ(image.Load(c.path), 0) << c.what;
    const Picture after = PictureOf(image);
    EXPECT_EQ(after.pixels, before.pixels) << c.what;
    EXPECT_EQ(after.colors, before.colors) << c.what;
  }
  // Within the limit the same file loads: only its size was refused.
  std::filesystem::resize_file(dir.Path("huge.bmp"), bmp.size() + 4096);
  EXPECT_EQ(image.Load(dir.Path("huge.bmp")), 1);
}

TEST(Dib, SaveReportsItsTwoFailures) {
  TempDir dir;
  CDIB image;
  RecordingSite site;
  EXPECT_EQ(image.Save(dir.Path("missing/folder/out.bmp"), &site), 0);
  EXPECT_EQ(site.messages, std::vector<std::string>{"Failed to open file"});
  site.messages.clear();
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(image.Save("/dev/full", &site), 0);
    EXPECT_EQ(site.messages, std::vector<std::string>{"Failed to save file"});
  }
}

TEST(Dib, EmptyNameAsksTheUserAndCancelFails) {
  TempDir dir;
  ASSERT_TRUE(WriteBmp(dir.Path("picked.bmp"), SolidPicture(4, 4, 2)));
  CDIB image;
  EXPECT_EQ(image.Load(""), 0);
  RecordingSite site;
  EXPECT_EQ(image.Load("", &site), 0);  // cancelled
  site.openAnswer = dir.Path("picked.bmp");
  EXPECT_EQ(image.Load("", &site), 1);
  EXPECT_EQ(image.GetWidth(), 4);
  EXPECT_TRUE(image.Name().empty());
  EXPECT_EQ(image.Save("", &site), 0);  // save cancelled: no message
  EXPECT_TRUE(site.messages.empty());
  site.saveAnswer = dir.Path("saved.bmp");
  EXPECT_EQ(image.Save("", &site), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.Path("saved.bmp")));
}

TEST(Dib, LoadFromResourceUsesTheRowsInPlace) {
  CDIB image;
  ASSERT_EQ(image.LoadFromResource(1), 1);
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 15);
  EXPECT_FALSE(image.OwnsBits());
  EXPECT_NE(image.PixelAddress(15, 14), nullptr);
  EXPECT_EQ(image.LoadFromResource(4711), 0);
  EXPECT_EQ(image.GetWidth(), 16);
  CDIB page;
  EXPECT_EQ(page.LoadFromResource(202), 1);
  EXPECT_EQ(page.GetWidth(), 96);
}

}  // namespace
