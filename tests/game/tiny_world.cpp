#include "tests/game/tiny_world.h"

#include <algorithm>
#include <filesystem>

#include "assets/generator/contract.h"
#include "game/state/codes.h"
#include "game/state/world_layout.h"

namespace kelvane_test {

using testing_support::Picture;
using testing_support::SolidPicture;
using testing_support::WriteGif;

namespace {

constexpr int kWidth = 2688, kHeight = 462;
// The rows along the top of a mask that a scaled shadow's test reads; for the water, the
// shadow's height is enough, as in the built pictures.
constexpr int kTopRows = 16;
constexpr int kWaterTopRows = 10;

Picture Mask(const std::vector<Area>& areas) {
  Picture p = SolidPicture(kWidth, kHeight, 0, 4);
  auto fill = [&](const Area& a) {
    for (int y = a.top; y < a.bottom; ++y)
      for (int x = a.left; x < a.right; ++x)
        p.At(x, y) = 1;
  };
  fill({0, 0, 600, kTopRows});
  for (const Area& a : areas)
    fill(a);
  p.At(0, 0) = 0;
  return p;
}

// A picture laid out as the built one (by its contract), every frame opaque where the areas
// cover it, the areas given in the coordinates where the picture's top-left corner is `place`.
void WriteSheet(const testing_support::TempDir& dir, const kelvane::assets::PictureContract& c,
                const std::vector<Area>& areas, kelvane::layout::Place place, bool water) {
  Picture p = SolidPicture(SheetWidth(c), SheetHeight(c), 0, 4);
  for (int f = 0; f < c.frames; ++f) {
    const int ox = (f % c.columns) * c.frameWidth, oy = (f / c.columns) * c.frameHeight;
    for (const Area& a : areas)
      for (int y = std::max(a.top - place.y, 0); y < std::min(a.bottom - place.y, c.frameHeight);
           ++y)
        for (int x = std::max(a.left - place.x, 0); x < std::min(a.right - place.x, c.frameWidth);
             ++x)
          p.At(ox + x, oy + y) = 1;
  }
  if (water)
    for (int y = 0; y < kWaterTopRows; ++y)
      for (int x = 0; x < p.width; ++x)
        p.At(x, y) = 1;
  p.At(0, 0) = 0;
  WriteGif(dir.Path("pic/" + c.file), p);
}

// A piece of water or the castle at its place on the landscape.
void WritePiece(const testing_support::TempDir& dir, const char* file, kelvane::layout::Place place,
                const std::vector<Area>& areas, bool water) {
  if (!areas.empty()) WriteSheet(dir, *kelvane::assets::FindContract(file), areas, place, water);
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
  namespace layout = kelvane::layout;
  WritePiece(dir, "river12.gif", layout::kRiver, world.river, true);
  WritePiece(dir, "riverflows36.gif", layout::kRiverFlow, world.riverFlow, true);
  WritePiece(dir, "sea14.gif", layout::kSea, world.sea, true);
  WritePiece(dir, "seawave23.gif", layout::kWave, world.wave, true);
  WritePiece(dir, "fall14.gif", layout::kFall, world.fall, true);
  WritePiece(dir, "ike14.gif", layout::kPond, world.pond, true);
  WritePiece(dir, "goal5.gif", layout::kCastle, world.castle, false);
  if (world.children) {
    const kelvane::assets::PictureContract& c = *kelvane::assets::FindContract("boy256ks.gif");
    WriteSheet(dir, c, {{0, 0, c.frameWidth, c.frameHeight}}, {0, 0}, false);
  }
}

void TinyWorldGame::Build(const TinyWorld& world) {
  WriteTinyWorld(dir, world);
  run = std::make_unique<kelvane::HeadlessGame>(dir.Root(), 1);
  run->Start();
  run->Tick();
}

void TinyWorldGame::PutChild(float x, float y, kelvane::Integer contact) {
  using namespace kelvane;
  Entity& c = Child();
  c.x = x;
  c.y = y;
  c.scale = DepthScale(y, 30, 100);
  c.vx = 0.02f * c.scale;
  c.vy = 0.01f * c.scale;
  c.frameFirst = kStripWalkRight, c.frameLast = kStripWalkRight + 15, c.frame = kStripWalkRight;
  c.contact = contact;
  c.fallSpeed = 0;
  c.floorY = c.ladderFootY = c.ladderState = 0;
  c.onRope = c.abducted = c.home = 0;
  c.hazard = kHazardNone;
  c.status = kStatusInPlay;
  G().heldChild = kNothingHeld;
  G().jumpAllOn = 0;
  G().deaths[1].frame = 0;
  Entity& shadow = G().shadows[1];
  G().stage.ScaleSprite(shadow.sprite, c.scale);
  G().stage.MoveSprite(shadow.sprite, c.x + 0.1 * c.scale, c.y + 0.65 * c.scale, 2);
}

}  // namespace kelvane_test
