#include "tests/game/tiny_world.h"

#include <filesystem>

#include "game/state/codes.h"

namespace kelvane_test {

using testing_support::Picture;
using testing_support::SolidPicture;
using testing_support::WriteGif;

namespace {

constexpr int kWidth = 2688, kHeight = 462;

Picture Mask(const std::vector<Area>& areas) {
  Picture p = SolidPicture(kWidth, kHeight, 0, 4);
  auto fill = [&](const Area& a) {
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x)
        p.At(x, y) = 1;
  };
  fill({0, 0, 600, 16});
  for (const Area& a : areas)
    fill(a);
  p.At(0, 0) = 0;
  return p;
}

}  // namespace

void WriteTinyWorld(const testing_support::TempDir& dir, const TinyWorld& world) {
  std::filesystem::create_directories(dir.Root() / "pic");
  auto pic = [&](const char* name) { return dir.Path(std::string("pic/") + name); };
  WriteGif(pic("BGhiru22.gif"), SolidPicture(672, 550, 2, 4));
  WriteGif(pic("Mainpic54.gif"), Mask(world.ground));
  WriteGif(pic("Mainline.gif"), Mask(world.lines));
  // Seventeen shadow frames side by side: sixteen solid ones and the empty hidden one.
  Picture shadow = SolidPicture(25 * 17, 10, 3, 4);
  for (int y = 0; y < 10; ++y)
    for (int x = 25 * 16; x < 25 * 17; ++x)
      shadow.At(x, y) = 0;
  shadow.At(0, 0) = 0;
  WriteGif(pic("shadow22.gif"), shadow);
  // The head point and its empty frame, shown while the child dies.
  Picture head = SolidPicture(3 * (kelvane::kHeadPointHidden + 1), 3, 3, 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 3 * kelvane::kHeadPointHidden; x < head.width; ++x)
      head.At(x, y) = 0;
  head.At(0, 0) = 0;
  WriteGif(pic("Shadowcap.gif"), head);
}

void TinyWorldGame::Build(const TinyWorld& world) {
  WriteTinyWorld(dir, world);
  run = std::make_unique<kelvane::HeadlessGame>(dir.Root(), 1);
  run->Start();
  run->Tick();
}

}  // namespace kelvane_test
