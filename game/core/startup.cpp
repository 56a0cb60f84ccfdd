// The load handler: builds the world once. It opens the sound library and makes the fourteen
// sounds, loads the day background, creates one sprite per picture and clones the live sprites of
// every table from it, lays out the fixed tables, gives every variable its first value, sizes the
// window around the stage and fills the two lists. It ends in demo mode with tune 1 playing.
#include "game/core/game.h"
#include "game/records/list_entries.h"
#include "game/sound/resources.h"

namespace kelvane {

namespace {

// How many voices each sound may use at once, for the resources 101..114 in turn.
constexpr int32_t kVoices[14] = {1, 1, 1, 2, 2, 2, 2, 2, 5, 5, 5, 2, 2, 2};

}  // namespace

void Game::Form_Load() {
  SoundLibrary& sound = platform.Sound();
  // Sound left from an earlier run of the handler.
  for (Long* handle : SoundHandles())
    Guarded([&] { sound.dsFree(*handle); });
  Guarded([&] { sound.dsQuit(); });
  Guarded([&] { ColourInfoBoxes(); });
  Guarded([&] { StartClock(); });
  // Paths are built from the data folder, so the current folder is left as it is.

  Guarded([&] { sound.dsInit(0); });
  const std::vector<Long*> handles = SoundHandles();
  for (int i = 0; i < 14; ++i)
    Guarded([&] { *handles[i] = sound.dsCreateRes(FindResource("CUSTOM", 101 + i), kVoices[i]); });
  Guarded([&] { sound.dsPlayLooping(sndTuneHope); });
  Guarded([&] { tuneHopeStarted = 1; });
  Guarded([&] { sound.dsSetGlobalFocus(0); });

  // Game level: a fresh start always has the level slider's start value of children.
  Guarded([&] { form.Slider2.value = kStartLevel; });
  Guarded([&] {
    if (gameMode == kModeDemo) childCount = static_cast<Integer>(form.Slider2.value);
  });
  Guarded([&] {
    ropeCount = kRopes;
    appleCount = kApples;
    for (Table* table : {&children, &deaths, &shadows, &shadowCaps})
      table->Resize(childCount);
    ropes.Resize(ropeCount);
    apples.Resize(appleCount);
  });

  Guarded([&] { SetStartValues(); });
  Guarded([&] {
    ropeCapacity = kRopeCapacity;
    gameMode = kModeDemo;
    ladders.Resize(ladderCount);
    helis.Resize(heliCount);
    flags.Resize(flagCount);
    ufos.Resize(ufoCount);
    buttons.Resize(buttonCount);
  });
  Guarded([&] {
    form.ProgressBar1.min = 0;
    form.ProgressBar1.max = scrollMax;
  });
  Guarded([&] { HScroll3_Change(); });
  Guarded([&] { HScroll4_Change(); });

  Guarded([&] { CheckPictures(); });
  Guarded([&] { LoadBackground(kDayBackground); });
  Guarded([&] { dayPhase = kPhaseDay; });
  Guarded([&] { PlaceStageControl(); });
  CreateWorldSprites();

  Guarded([&] { HoldNothing(); });
  Guarded([&] { form.pointerPicture = "Image2"; });
  Guarded([&] {
    form.width = StageWidth() + 280 + 88;
    form.height = StageHeight() + form.lblStatus.height + 30 + 134;
    form.lblStatus.left = 0;
    form.lblStatus.top = StageHeight() + 70;
    form.lblStatus.width = 200;
  });
  CreateToolsAndOverlays();
  Guarded([&] { KeepToolBarOnTop(); });

  Guarded([&] { listSep = kInPlayMark; });
  Guarded([&] { ReadNameList(); });
  Guarded([&] { listSep = kTopListSep; });
  Guarded([&] { ReadTopList(); });
  // Edits of the name list write the mark of a child in play until the tick says otherwise.
  Guarded([&] { listSep = kInPlayMark; });
}

// The tool stocks, counters, scroll limits and timers a new game starts with: every group's own
// start values, and those that follow the level, the ladders and the speed slider.
void Game::SetStartValues() {
  GameState::StartGame();
  // Every child stands on the field: a tick that finds the world halted before a running tick
  // has counted them must not take the field for empty.
  survivors = static_cast<Single>(childCount);
  stockHand = ToInteger(childCount * kHandsPerChild);
  stockLadderR = static_cast<Integer>(ladderCount / 2 - 1);
  speed = static_cast<Integer>(form.Slider1.value);
  deathCount = childCount;
}

// The clock reads 0 from now on, also for a pause before its next tick.
void Game::StartClock() {
  startTick = static_cast<Long>(platform.GetTickCount());
  elapsedMs = pauseElapsedMs = pausedMs = dayPhaseStartMs = 0;
}

void Game::PlaceStageControl() {
  form.Zarvel1.left = layout::kStagePlace.x;
  form.Zarvel1.top = layout::kStagePlace.y;
  form.Zarvel1.width = layout::kStageWidth;
  form.Zarvel1.height = layout::kStageHeight;
}

void Game::ColourInfoBoxes() {
  for (Control* box :
       {&form.Text1, &form.Text5, &form.Text6, &form.Text7, &form.Text8, &form.Text10})
    box->backColor = Rgb(0, 0, 192);
  form.Text2.backColor = Rgb(255, 255, 0);
  form.Text33.backColor = Rgb(128, 128, 255);
}

// The sprites of the landscape, its hazards and every table, in drawing order: the stage draws
// later sprites over earlier ones, and a sprite's index is its place in that order.
void Game::CreateWorldSprites() {
  CreateScenery();
  CreateApples();
  CreateButtonsFlagsLadders();
  Guarded([&] { shadows[0].sprite = SpriteFromPicture("shadow22.gif", 25, 10); });
  Guarded([&] { shadowCaps[0].sprite = SpriteFromPicture("Shadowcap.gif", 3, 3); });
  Guarded([&] { children[0].sprite = SpriteFromPicture("boy256ks.gif", 45, 73); });
  Guarded([&] {
    Entity& child = children[0];
    child.vx = 2;
    child.x = 0;
    child.y = 0;
  });
  CreateChildren();

  Guarded([&] { deaths[0].sprite = SpriteFromPicture("boyDeath10.gif", 144, 180); });
  Guarded([&] {
    Entity& death = deaths[0];
    death.vx = 0;
    death.x = 0;
    death.y = 0;
  });
  for (int i = 1; i <= deathCount; ++i)
    Guarded([&] { ReadyDeath(i, true); });

  Guarded([&] { helis[0].sprite = SpriteFromPicture("heri.gif", 200, 100); });
  for (int i = 1; i <= heliCount; ++i) {
    Guarded([&] {
      helis[i].x = toolbar::kHeliHome.x;
      helis[i].y = toolbar::kHeliHome.y;
    });
    Guarded([&] { helis[i].sprite = stage.CloneSprite(helis[0].sprite, helis[i].x, helis[i].y); });
    Guarded([&] {
      helis[i].frame = 0;
      helis[i].scale = HeliScale(helis[i].y, 25, 150);
    });
  }
  Guarded([&] { ropes[0].sprite = SpriteFromPicture("rope7_256.gif", 16, 315); });
  for (int i = 1; i <= ropeCount; ++i)
    Guarded([&] { ReadyRope(i, true); });

  Guarded([&] { ufos[0].sprite = SpriteFromPicture("UFO6.gif", 144, 90); });
  Guarded([&] {
    ufos[0].x = 0;
    ufos[0].y = 0;
  });
  for (int i = 1; i <= ufoCount; ++i) {
    Guarded([&] { PlaceUfo(ufos[i]); });
    Guarded([&] { ufos[i].sprite = stage.CloneSprite(ufos[0].sprite, ufos[i].x, ufos[i].y); });
    Guarded([&] {
      ufos[i].frame = 0;
      ufos[i].scale = UfoScale(ufos[i].y);
    });
  }
}

void Game::CreateScenery() {
  Guarded([&] { sprCloud = SpriteFromPicture("cloud3.gif", 1500, 63); });
  Guarded([&] {
    cloudX = 0;
    cloudY = 88;
  });
  Guarded([&] {
    sprMainLine =
        SpriteFromPicture("Mainline.gif", layout::kLandscapeWidth, layout::kLandscapeHeight);
  });
  Guarded([&] {
    mainX = 0;
    mainY = layout::kLandscapeTop;
    mainLineFrame = 0;
    mainLineScale = 100;
  });
  Guarded([&] { stage.ScaleSprite(sprMainLine, mainLineScale); });
  Guarded([&] { stage.MoveSprite(sprMainLine, mainX, mainY, mainLineFrame); });
  // A scenery piece at its place on the landscape, frame 0, scale 100.
  auto piece = [&](Integer& sprite, const char* picture, int width, int height,
                   layout::Place place) {
    Guarded([&] { sprite = SpriteFromPicture(picture, width, height); });
    Guarded([&] { stage.ScaleSprite(sprite, 100); });
    Guarded([&] { stage.MoveSprite(sprite, mainX + place.x, mainY + place.y, 0); });
  };
  piece(sprSea, "sea14.gif", 731, 134, layout::kSea);
  Guarded([&] {
    sprMainPic =
        SpriteFromPicture("Mainpic54.gif", layout::kLandscapeWidth, layout::kLandscapeHeight);
  });
  Guarded([&] {
    mainPicX = 0;
    mainPicY = layout::kLandscapeTop;
    mainPicFrame = 0;
    mainPicScale = 100;
  });
  Guarded([&] { stage.ScaleSprite(sprMainPic, mainPicScale); });
  Guarded([&] { stage.MoveSprite(sprMainPic, mainPicX, mainPicY, mainPicFrame); });
  piece(sprRiver, "river12.gif", 321, 198, layout::kRiver);
  piece(sprRiverFlow, "riverflows36.gif", 109, 100, layout::kRiverFlow);
  piece(sprPond, "ike14.gif", 164, 29, layout::kPond);
  piece(sprWave, "seawave23.gif", 405, 61, layout::kWave);
  piece(sprFall, "fall14.gif", 137, 200, layout::kFall);
  Guarded([&] { sprGoal = SpriteFromPicture("goal5.gif", 60, 66); });
  Guarded([&] { stage.ScaleSprite(sprGoal, 100); });
  Guarded([&] { platform.Randomize(); });
  Guarded([&] { goalFrame = ToInteger(platform.Random() * 7); });
  Guarded([&] {
    stage.MoveSprite(sprGoal, mainX + layout::kCastle.x, mainY + layout::kCastle.y, goalFrame);
  });
}

void Game::CreateApples() {
  Guarded([&] { apples[0].sprite = SpriteFromPicture("Apple7.gif", 20, 22); });
  Guarded([&] {
    apples[0].x = 0;
    apples[0].y = 0;
  });
  for (int i = 1; i <= appleCount; ++i) {
    Guarded(
        [&] { apples[i].sprite = stage.CloneSprite(apples[0].sprite, apples[i].x, apples[i].y); });
    Guarded([&] { PlaceAppleAtHome(i); });
    Guarded([&] { stage.ScaleSprite(apples[i].sprite, apples[i].scale); });
    Guarded([&] { stage.MoveSprite(apples[i].sprite, apples[i].x, apples[i].y, apples[0].frame); });
  }
}

void Game::CreateButtonsFlagsLadders() {
  Guarded([&] { buttons[0].sprite = SpriteFromPicture("ButtonL7.gif", 53, 53); });
  Guarded([&] {
    buttons[0].x = 0;
    buttons[0].y = 0;
  });
  for (int i = 1; i <= buttonCount; ++i) {
    Guarded([&] {
      buttons[i].sprite = stage.CloneSprite(buttons[0].sprite, buttons[i].x, buttons[i].y);
    });
    Guarded([&] {
      buttons[i].x = static_cast<Single>(toolbar::kButtonStep * i + toolbar::kButtonLeft);
      buttons[i].y = toolbar::kButtonTop;
      buttons[i].frame = kButtonReady;
    });
    Guarded(
        [&] { stage.MoveSprite(buttons[i].sprite, buttons[i].x, buttons[i].y, buttons[i].frame); });
  }
  Guarded([&] { buttons[1].frame = kButtonReady; });

  Guarded([&] { flags[0].sprite = SpriteFromPicture("flag2-13E8.gif", 120, 131); });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      flags[i].x = toolbar::kFlagHome.x;
      flags[i].y = toolbar::kFlagHome.y;
    });
    Guarded([&] { flags[i].sprite = stage.CloneSprite(flags[0].sprite, flags[i].x, flags[i].y); });
    Guarded([&] {
      flags[i].frame = 0;
      flags[i].scale = DepthScale(flags[i].y, 30, 100);
    });
  }

  Guarded([&] { ladders[0].sprite = SpriteFromPicture("hasigo.gif", 120, 148); });
  Guarded([&] {
    ladders[0].x = 0;
    ladders[0].y = 0;
  });
  for (int i = 1; i <= ladderCount; ++i) {
    Guarded([&] { ladders[i].y = toolbar::kLeftLadderHome.y; });
    Guarded([&] {
      ladders[i].sprite = stage.CloneSprite(ladders[0].sprite, ladders[i].x, ladders[i].y);
    });
    Guarded([&] { ladders[i].scale = DepthScale(ladders[i].y, 30, 100); });
    Guarded([&] { PutLadderHome(i); });
  }
}

void Game::CreateChildren() {
  for (int i = 1; i <= childCount; ++i) {
    Guarded([&] { ChooseStartingPlace(children[i].x, children[i].y); });
    Guarded([&] { CloneChildSprites(i); });
    Guarded([&] {
      shadowCaps[i].scale = 100;
      shadowCaps[i].frame = 0;
    });
    Guarded([&] { SetChildOff(children[i]); });
    Guarded([&] { SetChildSpeedsAndStrip(children[i]); });
    Guarded([&] {
      const Entity& child = children[i];
      shadows[i].scale = child.scale;
      shadows[i].x = static_cast<Single>(child.x + child.scale * 0.1);
      shadows[i].y = static_cast<Single>(child.y + child.scale * 0.65);
      shadowCaps[i].x = static_cast<Single>(child.x + child.scale * 0.21);
      shadowCaps[i].y = static_cast<Single>(child.y + child.scale * 0.07);
    });
  }
}

// Clones the shadow and head point of child i at their entries' places, then the child's body at
// its own.
void Game::CloneChildSprites(int i) {
  shadows[i].sprite = stage.CloneSprite(shadows[0].sprite, shadows[i].x, shadows[i].y);
  shadowCaps[i].sprite = stage.CloneSprite(shadowCaps[0].sprite, shadowCaps[i].x, shadowCaps[i].y);
  children[i].sprite = stage.CloneSprite(children[0].sprite, children[i].x, children[i].y);
}

// The death animation of child i waits below the stage, and the child is in play.
void Game::ReadyDeath(int i, bool clone) {
  Entity& death = deaths[i];
  death.y = static_cast<Single>(StageHeight() + 300);
  if (clone) death.sprite = stage.CloneSprite(deaths[0].sprite, death.x, death.y);
  death.frame = 0;
  children[i].status = kStatusInPlay;
  children[i].abducted = 0;
  death.scale = DepthScale(death.y, 30, 100);
}

// Rope i hangs at the helicopter button, holding no one.
void Game::ReadyRope(int i, bool clone) {
  Entity& rope = ropes[i];
  rope.x = toolbar::kHeliHome.x;
  rope.y = toolbar::kHeliHome.y;
  if (clone) rope.sprite = stage.CloneSprite(ropes[0].sprite, rope.x, rope.y);
  rope.frame = 0;
  rope.gatherTarget = kGatherNone;
  rope.fallSpeed = 0;
  rope.scale = HeliScale(rope.y, 15, 150);
}

// Ladder i waits in its button: 1..6 face left, 7..12 right.
void Game::PutLadderHome(int i) {
  Entity& ladder = ladders[i];
  const bool leftFacing = i <= ladderCount / 2;
  ladder.x = leftFacing ? toolbar::kLeftLadderHome.x : toolbar::kRightLadderHome.x;
  ladder.frame = leftFacing ? kLadderFacingLeft : kLadderFacingRight;
  ladder.status = 0;
}

// The UFO starts above the stage's top, a little left or right of x 350.
void Game::PlaceUfo(Entity& ufo) {
  const double a = platform.Random() * 15;
  ufo.x = static_cast<Single>(350 + (platform.Random() > 0.5 ? -a : a));
  ufo.y = static_cast<Single>(form.Zarvel1.top + 8);
}

// The pointer's hot spot, the tool-bar sprites, the titles and the veil over the whole stage.
void Game::CreateToolsAndOverlays() {
  Guarded([&] { sprPointer = SpriteFromPicture("hand_help3.gif", 3, 3); });
  Guarded([&] { sprShoesBtn = SpriteFromPicture("jumpshoes.gif", 53, 53); });
  Guarded([&] {
    shoesBtnX = toolbar::kShoesButton.x;
    shoesBtnY = toolbar::kShoesButton.y;
    shoesBtnFrame = 2;
  });
  Guarded([&] { sprHandIcon = SpriteFromPicture("hand_ICON3.gif", 32, 32); });
  Guarded([&] {
    handIconX = toolbar::kHandIcon.x;
    handIconY = toolbar::kHandIcon.y;
    handIconFrame = 0;
  });
  Guarded([&] { sprScrollBtn = SpriteFromPicture("ButtonS5.gif", 106, 53); });
  Guarded([&] {
    stage.MoveSprite(sprScrollBtn, toolbar::kScrollButtons.x, toolbar::kScrollButtons.y,
                     scrollBtnFrame);
  });
  Guarded([&] { sprPad = SpriteFromPicture("ButtonM14.gif", 53, 53); });
  Guarded([&] { stage.MoveSprite(sprPad, toolbar::kPad.x, toolbar::kPad.y, padFrame); });
  Guarded([&] { sprTitleA = SpriteFromPicture("TitleA.gif", 342, 44); });
  Guarded([&] {
    titleAX = 300;
    titleAY = 140;
    titleAScale = 0;
    titleAFrame = 0;
  });
  Guarded([&] { sprTitleB = SpriteFromPicture("TitleB2.gif", 596, 175); });
  Guarded([&] {
    titleBX = 40;
    titleBY = 560;
  });
  Guarded([&] {
    sprVeil = SpriteFromPicture("BGtoumei2.gif", layout::kStageWidth, layout::kStageHeight);
  });
  Guarded([&] {
    veilX = 0;
    veilY = 0;
    veilFrame = 0;
  });
}

void Game::PlaceAppleAtHome(int i) {
  // Home places on the landscape of the thirty apples.
  static constexpr int16_t kHome[kApples][2] = {
      {475, 55},   {387, 74},   {595, 79},   {378, 105},  {547, 104},  {342, 139},
      {652, 156},  {329, 194},  {620, 185},  {577, 287},  {382, 376},  {748, 33},
      {736, 92},   {774, 94},   {923, 277},  {1176, 358}, {1102, 415}, {1127, 417},
      {1817, 333}, {1850, 333}, {2029, 55},  {1941, 74},  {2149, 79},  {1932, 105},
      {2101, 104}, {1896, 139}, {2206, 156}, {1883, 194}, {2267, 257}, {2280, 256}};
  if (i < 1 || i > kApples) throw GameFailure("no home place for this apple");
  Entity& apple = apples[i];
  apple.x = kHome[i - 1][0];
  apple.y = kHome[i - 1][1];
  apple.scale = DepthScale(apple.y + mainY, 50, 100);
  apple.frameFirst = ToInteger(apple.x);
  apple.frameLast = ToInteger(apple.y);
  apple.frame = 0;
  apple.status = 0;
}

// A random starting place: either in the low field at the bottom left or along the high path.
void Game::ChooseStartingPlace(Single& x, Single& y) {
  platform.Randomize();
  const layout::Area& area =
      platform.Random() > 0.5 ? layout::kLowFieldStart : layout::kHighPathStart;
  x = static_cast<Single>(area.x + platform.Random() * area.width);
  y = static_cast<Single>(area.y + platform.Random() * area.height);
}

// A child back in play: no tool, hazard or fall holds it, and it is sized for its depth.
void Game::SetChildOff(Entity& child) {
  child.status = kStatusInPlay;
  child.abducted = child.onRope = child.home = 0;
  child.gatherTarget = kGatherNone;
  child.jumpMark = 0;
  child.hazard = kHazardNone;
  child.fallSpeed = 0;
  child.scale = DepthScale(child.y, 30, 100);
  child.ladderState = child.ladderFootY = child.floorY = 0;
}

// Walking speeds in random directions, and the walking strip of its direction at a random frame.
void Game::SetChildSpeedsAndStrip(Entity& child) {
  child.vx = static_cast<Single>(child.scale * 0.02 * RandomSign());
  child.vy = static_cast<Single>(child.scale * 0.01 * RandomSign());
  if (child.vx == 0) child.vx = 2;
  if (child.vy == 0) child.vy = 1;
  if (child.vx < 0) child.frameFirst = kStripWalkLeft;
  if (child.vx > 0) child.frameFirst = kStripWalkRight;
  child.frameLast = ToInteger(child.frameFirst + kStripFrames - 1);
  child.frame = ToInteger(child.frameFirst + platform.Random() * (kStripFrames - 1));
}

}  // namespace kelvane
