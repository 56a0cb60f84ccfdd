// Game flow: the start button, the mode step that ends a demo or a game, the game-over question,
// the level slider, the game clock, the opening titles and closing the window.
#include <algorithm>
#include <cstdio>

#include "game/core/game.h"
#include "game/core/number_format.h"
#include "game/state/tool_bar.h"

namespace kelvane {

namespace {

constexpr Color kDemoPink = Rgb(255, 128, 255);
constexpr Color kClearRed = Rgb(255, 128, 128);

}  // namespace

// The start button's caption and colour: a new demo run, or clearing the field for a game.
void Game::ShowStartButton(bool demo) {
  form.Command3.SetText(demo ? "デモ→スタート" : "クリア→スタート");
  form.Command3.backColor = demo ? kDemoPink : kClearRed;
}

// A child in play starts to leave and a child at home no longer counts, except the one in the
// hand.
void Game::SendOff(Integer i) {
  if (i == heldChild) return;
  Entity& child = children[i];
  if (child.status == kStatusInPlay) child.status = kStatusLeaving;
  if (child.home == 1) child.home = 0;
}

// Helicopters away from their button fly back to it.
void Game::HelicoptersHome() {
  for (Integer i = 1; i <= heliCount; i = static_cast<Integer>(i + 1)) {
    Entity& heli = helis[i];
    if (heli.x != toolbar::kHeliHome.x && heli.y != toolbar::kHeliHome.y) {
      heli.x = toolbar::kHeliHome.x;
      heli.y = toolbar::kHeliHome.y;
    }
  }
}

// The start button pressed or let go while the world runs: the pointer shows it, and a new game
// is asked for (mode 2), unless one already was. True when it was asked for now.
bool Game::RequestStart(const char* pointer) {
  if (speed <= 0) return false;
  form.pointerPicture = pointer;
  if (gameMode == kModeStartRequested) {
    ShowStartButton(true);
    return false;
  }
  ShowStartButton(false);
  gameMode = kModeStartRequested;
  survivors = childCount;
  return true;
}

// Any mouse button pressed on the start button asks for a new game and sends the children off.
void Game::Command3_MouseDown() {
  if (!RequestStart("Image1")) return;
  const Integer last = childCount;
  for (Integer i = 1; i <= last; i = static_cast<Integer>(i + 1))
    SendOff(i);
  HelicoptersHome();
}

void Game::Command3_MouseUp() {
  RequestStart("Image2");
}

// Clears the field, and once it is empty runs the reset: a new game or a new demo run.
void Game::Command3_Click() {
  if (speed <= 0 || gameMode == kModeNameEntry) return;
  ShowStartButton(gameMode == kModeDemo || gameMode == kModeBackToDemo);
  // The loop's end is taken once, as it starts; the reset ends the loop, whatever number of
  // children it leaves.
  const Integer last = childCount;
  for (iChild = 1; iChild <= last; iChild = static_cast<Integer>(iChild + 1)) {
    SendOff(iChild);
    if (children[iChild].status == kStatusGone && survivors == 0 && childrenHome == 0) {
      Command2_Click();
      break;
    }
  }
  HelicoptersHome();
  form.Text34.backColor = kScoreBlue;
}

// The end of every tick: an empty field turns into the next mode.
void Game::ModeStep() {
  if (survivors == 0) {
    switch (gameMode) {
      case kModeDemo:
        gameMode = kModeBackToDemo;
        Command3_Click();
        return;
      case kModePlay:
        GameOver();
        return;
      case kModeStartRequested:
        gameMode = kModePlay;
        Command3_Click();
        return;
      case kModeBackToDemo:
        gameMode = kModeDemo;
        Command3_Click();
        return;
      default:
        break;
    }
  }
  // A level moved while the world is halted waits for it to run again: the start button's click
  // is refused until then.
  if (gameMode == kModeLevelChanged && childCount != form.Slider2.value && speed > 0) {
    gameMode = kModeStartRequested;
    Command3_Click();
  }
}

// Every child lost during a game: the score stands, the clock stops, and the player chooses.
void Game::GameOver() {
  score = RunningScore();
  form.Text34.SetText(FormatNumber(score, "###,###,##0 ") + "点/救助力");
  // Set before the question opens, so that a tick meanwhile neither moves nor asks again.
  gameMode = kModeEndDialog;
  speed = 0;
  StopClock();
  const MessageAnswer answer = platform.MessageBox(
      "ゲームオーバーです。続けるには[はい]を選択し、"
      "デモに戻るときは[いいえ]を選択してください。",
      kProgramTitle, MessageButtons::YesNo);
  StartOver(answer == MessageAnswer::Yes ? kModePlay : kModeDemo);
}

// After a game has ended: the world runs again at the slider's speed, and the start button
// clears the field for what `mode` asks (a new game, or the demo) and keeps the focus.
void Game::StartOver(Integer mode) {
  gameMode = mode;
  speed = static_cast<Integer>(form.Slider1.value);
  Command3_Click();
  form.focus = "Command3";
}

// The level slider: in a game the level changes at the next start; in demo at once.
void Game::Slider2_Scroll() {
  if (gameMode != kModeDemo && gameMode != kModeBackToDemo) {
    if (gameMode != kModeLevelChanged && form.Slider2.value != childCount)
      gameMode = kModeLevelChanged;
    return;
  }
  if (form.Slider2.value != childCount) Command3_Click();
}

// The clock stands still at the time it shows. A stopped time of 0 would read as a running clock,
// so a clock stopped before it has moved stands at its first millisecond.
void Game::StopClock() {
  pauseElapsedMs = elapsedMs != 0 ? elapsedMs : 1;
}

// The game clock: the time since the reset, standing still while paused.
void Game::スタートタイマー() {
  const int64_t now = platform.GetTickCount();
  if (pauseElapsedMs != 0) pausedMs = static_cast<Long>(now - startTick - pauseElapsedMs);
  elapsedMs = static_cast<Long>(now - (int64_t{startTick} + pausedMs));
  elapsedH = elapsedMs / 3600000;
  elapsedMin = elapsedMs / 60000 - 60 * elapsedH;
  elapsedSec = elapsedMs / 1000 - (60 * elapsedMin + 3600 * elapsedH);
  elapsedMsPart = static_cast<Integer>(elapsedMs % 1000);
  char shown[48];  // room for every value the four fields can hold
  std::snprintf(shown, sizeof shown, "%02ld:%02ld:%02ld.%03d", static_cast<long>(elapsedH),
                static_cast<long>(elapsedMin), static_cast<long>(elapsedSec),
                static_cast<int>(elapsedMsPart));
  form.Text11.SetText(shown);
}

// The opening titles: in demo title A grows into place and title B rises; once a game starts
// they leave.
void Game::オープニング() {
  const bool opening = gameMode == kModeDemo || gameMode == kModeStartRequested;
  const bool leaving = gameMode == kModeDemo || gameMode == kModePlay ||
                       gameMode == kModeStartRequested || gameMode == kModeBackToDemo;
  if (titleBX <= 40 && opening) {
    if (titleAY < 300 && titleAX > 200) {
      titleAY = static_cast<Integer>(titleAY + 4);
      titleAScale = static_cast<Integer>(titleAScale + 2);
      titleAX = static_cast<Integer>(titleAX - 3);
    } else if (titleAY > 160 && titleAX <= 200) {
      titleAScale = static_cast<Integer>(titleAScale + 4);
      titleAX = static_cast<Integer>(titleAX - 6);
      titleAY = static_cast<Integer>(titleAY - 6);
    } else if (titleAX < 30) {
      titleAScale = 150;
      titleAX = 40;
      titleAY = 140;
    }
    titleBY = static_cast<Integer>(std::max(titleBY - 4, 260));
  } else if (leaving && titleBX < 680) {
    if (titleAFrame > 6) {
      titleAX = 300;
      titleAY = 140;
      titleAScale = 0;
      titleAFrame = 0;
    } else {
      titleAFrame = static_cast<Integer>(titleAFrame + 1);
    }
    if (titleBX >= 680) {
      titleBX = 680;
      titleBY = 560;
    } else {
      titleBX = static_cast<Integer>(titleBX + 50);
    }
  }
  stage.ScaleSprite(sprTitleA, titleAScale);
  stage.MoveSprite(sprTitleA, titleAX, titleAY, titleAFrame);
  stage.MoveSprite(sprTitleB, titleBX, titleBY, titleBFrame);
}

// The END button closes the game window, which ends the program.
void Game::Command1_Click() {
  platform.CloseWindow();
}

// Closing the window frees the sounds and shuts the sound library down.
void Game::Form_Unload() {
  SoundLibrary& sound = platform.Sound();
  for (Long* handle : SoundHandles())
    sound.dsFree(*handle);
  sound.dsQuit();
}

}  // namespace kelvane
