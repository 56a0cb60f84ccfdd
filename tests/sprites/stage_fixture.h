// A stage with a recording site and timer, and picture files written for it in a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "stage/sprites/stage.h"
#include "tests/support/fixtures.h"

namespace testing_support {

class StageTest : public ::testing::Test {
 protected:
  StageTest() : stage(&site, &timer) {}

  // A fixed or scrolling background whose pixel (x, y) holds 100 + (x + y) % 50.
  std::string Background(int w, int h, const std::string& name = "bg.gif") {
    Picture p = SolidPicture(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        p.At(x, y) = static_cast<uint8_t>(100 + (x + y) % 50);
    return Write(name, p);
  }
  static int BackgroundValue(int x, int y) { return 100 + (x + y) % 50; }

  // A sheet of frames: frame f is filled with 10 + f, except its top-left and centre pixels,
  // which hold the key (the sheet's top-left pixel, so transparent).
  std::string Sheet(int w, int h, int fw, int fh, uint8_t key = 7,
                    const std::string& name = "sheet.gif") {
    Picture p = SolidPicture(w, h, 0);
    const int columns = w / fw;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int f = (y / fh) * columns + x / fw;
        bool hole = (x % fw == 0 && y % fh == 0) || (x % fw == fw / 2 && y % fh == fh / 2);
        p.At(x, y) = hole ? key : static_cast<uint8_t>(10 + f);
      }
    return Write(name, p);
  }

  std::string Write(const std::string& name, const Picture& p) {
    const std::string path = dir.Path(name);
    const bool gif = name.size() > 4 && name.substr(name.size() - 4) == ".gif";
    EXPECT_TRUE(gif ? WriteGif(path, p) : WriteBmp(path, p));
    return path;
  }

  int Pixel(int x, int y) const { return *stage.StageBuffer()->PixelAddress(x, y); }

  TempDir dir;
  RecordingSite site;
  RecordingTimer timer;
  zarvel::Stage stage;
};

}  // namespace testing_support
