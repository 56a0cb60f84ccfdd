// The load handler: builds the world once. It opens the sound library and makes the fourteen
// sounds, loads the day background, creates one sprite per picture and clones the live sprites of
// every table from it, lays out the fixed tables, gives every variable its first value, sizes the
// window around the stage and fills the two lists. It ends in demo mode with tune 1 playing.
#include "game/core/game.h"
#include "game/core/guard.h"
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
  Guarded([&] {
    sound.dsPlayLooping(sndTuneHope);
    tuneHopeStarted = 1;
  });
  Guarded([&] { sound.dsSetGlobalFocus(0); });

  // Game level: a fresh start always has the level slider's start value of children.
  Guarded([&] {
    form.Slider2.value = 3;
    if (gameMode == kModeDemo) childCount = static_cast<Integer>(form.Slider2.value);
    ropeCount = 2;
    appleCount = 30;
    children.Resize(childCount);
    deaths.Resize(childCount);
    shadows.Resize(childCount);
    shadowCaps.Resize(childCount);
    ropes.Resize(2);
    apples.Resize(30);
  });

  Guarded([&] {
    SetStartValues();
    ropeCapacity = 5;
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

  Guarded([&] {
    stage.LoadScrollingBackground(PicturePath("BGhiru22.gif"), true, 672, 550);
    dayPhase = kPhaseDay;
  });
  Guarded([&] { PlaceStageControl(); });
  CreateWorldSprites();

  Guarded([&] { heldChild = heldLadder = heldHeli = heldFlag = -1; });
  Guarded([&] { form.pointerPicture = "Image2"; });
  Guarded([&] {
    form.width = StageWidth() + 280 + 88;
    form.height = StageHeight() + form.lblStatus.height + 30 + 134;
    form.lblStatus.left = 0;
    form.lblStatus.top = StageHeight() + 70;
    form.lblStatus.width = 200;
  });
  CreateToolsAndOverlays();

  Guarded([&] {
    listSep = " ● ";
    ReadNameList();
  });
  Guarded([&] {
    listSep = "位 ";
    ReadTopList();
  });
}

// The tool stocks, counters, scroll limits and timers a new game starts with.
void Game::SetStartValues() {
  ladderCount = 12;
  stockLadderL = 5;
  stockLadderR = static_cast<Integer>(ladderCount / 2 - 1);
  heliCount = 2;
  stockHeli = 5;
  flagCount = 2;
  stockFlag = 5;
  stockShoes = 5;
  stockHand = ToInteger(childCount * 2);
  noHandNotice = 0;
  ufoCount = 1;
  buttonCount = 6;
  score = timeBonus = shownScore = 0;
  signalAge = 1000;
  helpAge = 1000;
  holdAge = 4000;
  applesEaten = iApple = appleTriple = crumbCount = childrenHome = 0;
  ropeSnap = ropeBottomY = abductedCount = 0;
  grabScaleHeli = 1;
  grabScaleFlag = 1;
  speed = static_cast<Integer>(form.Slider1.value);
  newRankIndex = -9;
  scrollStep = 2;
  scrollMin = 1;
  scrollMax = 2016;
  scrollX = 11;
  shakeY = 1;
  quakeShift = 0;
  quakeStart = 5;
  deathCount = childCount;
  jumpAllOn = 0;
}

void Game::StartClock() {
  startTick = static_cast<Long>(platform.GetTickCount());
  pauseElapsedMs = pausedMs = dayPhaseStartMs = 0;
}

void Game::PlaceStageControl() {
  form.Zarvel1.left = 180;
  form.Zarvel1.top = 80;
  form.Zarvel1.width = 672;
  form.Zarvel1.height = 550;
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
  Guarded([&] { shadows[0].sprite = stage.CreateSprite(PicturePath("shadow22.gif"), 25, 10); });
  Guarded([&] { shadowCaps[0].sprite = stage.CreateSprite(PicturePath("Shadowcap.gif"), 3, 3); });
  Guarded([&] {
    Entity& child = children[0];
    child.sprite = stage.CreateSprite(PicturePath("boy256ks.gif"), 45, 73);
    child.vx = 2;
    child.x = 0;
    child.y = 0;
  });
  CreateChildren();

  Guarded([&] {
    Entity& death = deaths[0];
    death.sprite = stage.CreateSprite(PicturePath("boyDeath10.gif"), 144, 180);
    death.vx = 0;
    death.x = 0;
    death.y = 0;
  });
  for (int i = 1; i <= deathCount; ++i) {
    Guarded([&] { ReadyDeath(i, true); });
  }

  Guarded([&] { helis[0].sprite = stage.CreateSprite(PicturePath("heri.gif"), 200, 100); });
  for (int i = 1; i <= heliCount; ++i) {
    Guarded([&] {
      Entity& heli = helis[i];
      heli.x = 114;
      heli.y = 41;
      heli.sprite = stage.CloneSprite(helis[0].sprite, heli.x, heli.y);
      heli.frame = 0;
      heli.scale = HeliScale(heli.y, 25, 150);
    });
  }
  Guarded([&] { ropes[0].sprite = stage.CreateSprite(PicturePath("rope7_256.gif"), 16, 315); });
  for (int i = 1; i <= ropeCount; ++i) {
    Guarded([&] { ReadyRope(i, true); });
  }

  Guarded([&] {
    Entity& ufo = ufos[0];
    ufo.sprite = stage.CreateSprite(PicturePath("UFO6.gif"), 144, 90);
    ufo.x = 0;
    ufo.y = 0;
  });
  for (int i = 1; i <= ufoCount; ++i) {
    Guarded([&] {
      Entity& ufo = ufos[i];
      PlaceUfo(ufo);
      ufo.sprite = stage.CloneSprite(ufos[0].sprite, ufo.x, ufo.y);
      ufo.frame = 0;
      ufo.scale = UfoScale(ufo.y);
    });
  }
}

void Game::CreateScenery() {
  Guarded([&] {
    sprCloud = stage.CreateSprite(PicturePath("cloud3.gif"), 1500, 63);
    cloudX = 0;
    cloudY = 88;
  });
  Guarded([&] {
    sprMainLine = stage.CreateSprite(PicturePath("Mainline.gif"), 2688, 462);
    mainX = 0;
    mainY = 86;
    mainLineFrame = 0;
    mainLineScale = 100;
    MoveAndScale(sprMainLine, mainX, mainY, mainLineFrame, mainLineScale);
  });
  // A scenery piece at its offset from the landscape's base point, frame 0, scale 100.
  auto piece = [&](Integer& sprite, const char* picture, int width, int height, int dx, int dy) {
    Guarded([&] {
      sprite = stage.CreateSprite(PicturePath(picture), width, height);
      MoveAndScale(sprite, mainX + dx, mainY + dy, 0, 100);
    });
  };
  piece(sprSea, "sea14.gif", 731, 134, 805, 308);
  Guarded([&] {
    sprMainPic = stage.CreateSprite(PicturePath("Mainpic54.gif"), 2688, 462);
    mainPicX = 0;
    mainPicY = 86;
    mainPicFrame = 0;
    mainPicScale = 100;
    MoveAndScale(sprMainPic, mainPicX, mainPicY, mainPicFrame, mainPicScale);
  });
  piece(sprRiver, "river12.gif", 321, 198, 175, 266);
  piece(sprRiverFlow, "riverflows36.gif", 109, 100, 285, 364);
  piece(sprPond, "ike14.gif", 164, 29, 2202, 283);
  piece(sprWave, "seawave23.gif", 405, 61, 982, 398);
  piece(sprFall, "fall14.gif", 137, 200, 1775, 263);
  Guarded([&] {
    sprGoal = stage.CreateSprite(PicturePath("goal5.gif"), 60, 66);
    stage.ScaleSprite(sprGoal, 100);
    platform.Randomize();
    goalFrame = ToInteger(platform.Random() * 7);
    stage.MoveSprite(sprGoal, mainX + 2604, mainY + 83, goalFrame);
  });
}

void Game::CreateApples() {
  Guarded([&] {
    apples[0].sprite = stage.CreateSprite(PicturePath("Apple7.gif"), 20, 22);
    apples[0].x = 0;
    apples[0].y = 0;
  });
  for (int i = 1; i <= appleCount; ++i) {
    Guarded([&] {
      Entity& apple = apples[i];
      apple.sprite = stage.CloneSprite(apples[0].sprite, apple.x, apple.y);
      PlaceAppleAtHome(i);
      stage.ScaleSprite(apple.sprite, apple.scale);
      stage.MoveSprite(apple.sprite, apple.x, apple.y, apples[0].frame);
    });
  }
}

void Game::CreateButtonsFlagsLadders() {
  Guarded([&] {
    buttons[0].sprite = stage.CreateSprite(PicturePath("ButtonL7.gif"), 53, 53);
    buttons[0].x = 0;
    buttons[0].y = 0;
  });
  for (int i = 1; i <= buttonCount; ++i) {
    Guarded([&] {
      Entity& button = buttons[i];
      button.sprite = stage.CloneSprite(buttons[0].sprite, button.x, button.y);
      button.x = static_cast<Single>(55 * i - 52);
      button.y = 31;
      button.frame = 1;
      stage.MoveSprite(button.sprite, button.x, button.y, button.frame);
    });
  }
  Guarded([&] { buttons[1].frame = 1; });

  Guarded([&] { flags[0].sprite = stage.CreateSprite(PicturePath("flag2-13E8.gif"), 120, 131); });
  for (int i = 1; i <= flagCount; ++i) {
    Guarded([&] {
      Entity& flag = flags[i];
      flag.x = 67;
      flag.y = 38;
      flag.sprite = stage.CloneSprite(flags[0].sprite, flag.x, flag.y);
      flag.frame = 0;
      flag.scale = DepthScale(flag.y, 30, 100);
    });
  }

  Guarded([&] {
    ladders[0].sprite = stage.CreateSprite(PicturePath("hasigo.gif"), 120, 148);
    ladders[0].x = 0;
    ladders[0].y = 0;
  });
  for (int i = 1; i <= ladderCount; ++i) {
    Guarded([&] {
      Entity& ladder = ladders[i];
      ladder.y = 36;
      ladder.sprite = stage.CloneSprite(ladders[0].sprite, ladder.x, ladder.y);
      ladder.scale = DepthScale(ladder.y, 30, 100);
      const bool leftFacing = i <= ladderCount / 2;
      ladder.x = leftFacing ? 176 : 231;
      ladder.frame = leftFacing ? 0 : 1;
      ladder.status = 0;
    });
  }
}

void Game::CreateChildren() {
  for (int i = 1; i <= childCount; ++i) {
    Guarded([&] {
      Single x = 0, y = 0;
      ChooseStartingPlace(x, y);
      Entity& child = children[i];
      child.x = x;
      child.y = y;
      CloneChildSprites(i);
      shadowCaps[i].scale = 100;
      shadowCaps[i].frame = 0;
      SetChildOff(child);
      SetChildSpeedsAndStrip(child);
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
  children[i].status = 1;
  children[i].abducted = 0;
  death.scale = DepthScale(death.y, 30, 100);
}

// Rope i hangs at the helicopter button, holding no one.
void Game::ReadyRope(int i, bool clone) {
  Entity& rope = ropes[i];
  rope.x = 114;
  rope.y = 41;
  if (clone) rope.sprite = stage.CloneSprite(ropes[0].sprite, rope.x, rope.y);
  rope.frame = 0;
  rope.gatherTarget = 0;
  rope.fallSpeed = 0;
  rope.scale = HeliScale(rope.y, 15, 150);
}

// The UFO starts above the stage's top, a little left or right of x 350.
void Game::PlaceUfo(Entity& ufo) {
  const double a = platform.Random() * 15;
  ufo.x = static_cast<Single>(350 + (platform.Random() > 0.5 ? -a : a));
  ufo.y = static_cast<Single>(form.Zarvel1.top + 8);
}

// The pointer's hot spot, the tool-bar sprites, the titles and the veil over the whole stage.
void Game::CreateToolsAndOverlays() {
  Guarded([&] { sprPointer = stage.CreateSprite(PicturePath("hand_help3.gif"), 3, 3); });
  Guarded([&] {
    sprShoesBtn = stage.CreateSprite(PicturePath("jumpshoes.gif"), 53, 53);
    shoesBtnX = 278;
    shoesBtnY = 31;
    shoesBtnFrame = 2;
  });
  Guarded([&] {
    sprHandIcon = stage.CreateSprite(PicturePath("hand_ICON3.gif"), 32, 32);
    handIconX = 14;
    handIconY = 38;
    handIconFrame = 0;
  });
  Guarded([&] {
    sprScrollBtn = stage.CreateSprite(PicturePath("ButtonS5.gif"), 106, 53);
    stage.MoveSprite(sprScrollBtn, 436, 31, scrollBtnFrame);
  });
  Guarded([&] {
    sprPad = stage.CreateSprite(PicturePath("ButtonM14.gif"), 53, 53);
    stage.MoveSprite(sprPad, 357, 31, padFrame);
  });
  Guarded([&] {
    sprTitleA = stage.CreateSprite(PicturePath("TitleA.gif"), 342, 44);
    titleAX = 300;
    titleAY = 140;
    titleAScale = 0;
    titleAFrame = 0;
  });
  Guarded([&] {
    sprTitleB = stage.CreateSprite(PicturePath("TitleB2.gif"), 596, 175);
    titleBX = 40;
    titleBY = 560;
  });
  Guarded([&] {
    sprVeil = stage.CreateSprite(PicturePath("BGtoumei2.gif"), 672, 550);
    veilX = 0;
    veilY = 0;
    veilFrame = 0;
  });
}

void Game::PlaceAppleAtHome(int i) {
  // Home places on the landscape of the thirty apples.
  static constexpr int16_t kHome[30][2] = {
      {475, 55},   {387, 74},   {595, 79},   {378, 105},  {547, 104},  {342, 139},
      {652, 156},  {329, 194},  {620, 185},  {577, 287},  {382, 376},  {748, 33},
      {736, 92},   {774, 94},   {923, 277},  {1176, 358}, {1102, 415}, {1127, 417},
      {1817, 333}, {1850, 333}, {2029, 55},  {1941, 74},  {2149, 79},  {1932, 105},
      {2101, 104}, {1896, 139}, {2206, 156}, {1883, 194}, {2267, 257}, {2280, 256}};
  if (i < 1 || i > 30) throw GameFailure("no home place for this apple");
  Entity& apple = apples[i];
  apple.x = kHome[i - 1][0];
  apple.y = kHome[i - 1][1];
  apple.scale = DepthScale(apple.y + mainY, 50, 100);
  apple.frameFirst = ToInteger(apple.x);
  apple.frameLast = ToInteger(apple.y);
  apple.frame = 0;
  apple.status = 0;
}

// A random starting place: either near the bottom left or along the upper path.
void Game::ChooseStartingPlace(Single& x, Single& y) {
  platform.Randomize();
  if (platform.Random() > 0.5) {
    x = static_cast<Single>(platform.Random() * 100 - 20);
    y = static_cast<Single>(340 + platform.Random() * 100);
  } else {
    x = static_cast<Single>(5 + platform.Random() * 90);
    y = static_cast<Single>(135 + platform.Random() * 5);
  }
}

// A child back in play: no tool, hazard or fall holds it, and it is sized for its depth.
void Game::SetChildOff(Entity& child) {
  child.status = 1;
  child.abducted = child.gatherTarget = child.onRope = child.jumpMark = child.hazard = child.home =
      0;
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
  if (child.vx < 0) child.frameFirst = 32;
  if (child.vx > 0) child.frameFirst = 48;
  child.frameLast = ToInteger(child.frameFirst + 15);
  child.frame = ToInteger(child.frameFirst + platform.Random() * 15);
}

}  // namespace kelvane
