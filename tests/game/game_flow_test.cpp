// Game flow on the real landscape: starting a game with the mouse, Enter in the demo, the game
// over question and its answers, the level slider during a game, the clock; and the death
// animation that empties the field.
#include <gtest/gtest.h>

#include <string>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"

using namespace kelvane;

namespace {

class GameFlow : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override { run.Start(); }

  // Ticks until `done` holds, at most `limit` ticks; false if it never did.
  template <class Done>
  bool TickUntil(Done done, int limit = 400) {
    for (int tick = 0; tick < limit; ++tick) {
      if (done()) return true;
      run.Tick();
    }
    return done();
  }

  // Every child on the field is lost at once.
  void LoseEveryChild() {
    for (int i = 1; i <= game.childCount; ++i)
      if (game.children[i].status == kStatusInPlay) game.children[i].status = kStatusLeaving;
  }
};

// The start button pressed with the mouse: mode 2 while the field clears, then a reset and a
// game in mode 1.
TEST_F(GameFlow, TheMouseStartsAGame) {
  for (const char* option : {"Check1", "Check2", "Check3"})
    ASSERT_TRUE(run.Click(option));  // unticked: no option bonuses
  run.Tick();
  ASSERT_TRUE(run.Click("Command3"));
  EXPECT_EQ(game.gameMode, kModeStartRequested);
  EXPECT_EQ(form.Command3.Text(), "クリア→スタート");
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_EQ(game.children[i].status, kStatusLeaving) << "child " << i << " leaves at once";
  // Each child plays its death; the new game starts only once the last one has ended.
  int ticks = 0;
  while (game.gameMode != kModePlay && ticks < 400) {
    bool dying = false;
    for (int i = 1; i <= game.childCount; ++i)
      dying |= game.children[i].status == kStatusLeaving;
    run.Tick();
    ++ticks;
    if (!dying) continue;
    ASSERT_EQ(game.gameMode, kModeStartRequested) << "tick " << ticks;
  }
  ASSERT_EQ(game.gameMode, kModePlay);
  EXPECT_GE(ticks, 9) << "a death takes nine ticks";
  game.スタートタイマー();
  EXPECT_EQ(form.Text11.Text(), "00:00:00.000") << "the clock restarted with the reset";
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_EQ(game.children[i].status, kStatusInPlay) << "child " << i << " in the new game";
  run.Tick();
  run.Tick();
  EXPECT_EQ(game.score, 7400);
  EXPECT_EQ(form.Text34.Text(), "7,400 点/救助力");
  EXPECT_EQ(form.Text11.Text(), "00:00:00.040") << "two frames of 20 ms";
}

// Enter on the focused start button is its click alone: in the demo it starts a new demo run.
TEST_F(GameFlow, EnterInTheDemoStartsOnlyANewDemoRun) {
  run.Tick();
  ASSERT_TRUE(run.Focus("Command3"));
  run.Key(0x0D, true);
  run.Key(0x0D, false);
  EXPECT_EQ(game.children[1].status, kStatusLeaving);
  int modes = 0;  // ticks spent outside the demo
  ASSERT_TRUE(TickUntil([&] {
    modes += game.gameMode != kModeDemo && game.gameMode != kModeBackToDemo;
    return game.children[1].status == kStatusInPlay;
  }));
  EXPECT_EQ(modes, 0);
  EXPECT_EQ(form.Command3.Text(), "デモ→スタート");
}

// Every child lost in a game: the question; Yes starts a new game, No returns to the demo.
TEST_F(GameFlow, LosingEveryChildAsksWhetherToGoOn) {
  struct Case {
    MessageAnswer answer;
    Integer mode;
  };
  for (const Case& c : {Case{MessageAnswer::Yes, kModePlay}, Case{MessageAnswer::No, kModeDemo}}) {
    HeadlessGame fresh{KELVANE_BUILD_DATA, 3};
    fresh.Start();
    Game& g = fresh.GetGame();
    fresh.Tick();
    ASSERT_TRUE(fresh.Click("Command3"));
    for (int tick = 0; tick < 400 && g.gameMode != kModePlay; ++tick)
      fresh.Tick();
    ASSERT_EQ(g.gameMode, kModePlay);
    for (int i = 1; i <= g.childCount; ++i)
      g.children[i].status = kStatusLeaving;
    fresh.Answer(c.answer);
    for (int tick = 0; tick < 400 && fresh.Platform().MessagesShown().empty(); ++tick)
      fresh.Tick();
    ASSERT_EQ(fresh.Platform().MessagesShown().size(), 1u);
    const auto& shown = fresh.Platform().MessagesShown()[0];
    EXPECT_EQ(shown.title, "Kelvane");
    EXPECT_EQ(shown.text,
              "ゲームオーバーです。続けるには[はい]を選択し、デモに戻るときは[いいえ]を選択"
              "してください。");
    EXPECT_EQ(g.gameMode, c.mode);
    EXPECT_EQ(g.speed, fresh.Form().Slider1.value);
    EXPECT_EQ(g.children[1].status, kStatusInPlay) << "a reset followed";
    EXPECT_EQ(fresh.Form().focus, "Command3");
    fresh.Tick();
    EXPECT_EQ(fresh.Platform().MessagesShown().size(), 1u) << "asked once";
  }
}

// The level slider moved during a game: mode 4 at once, 2 at the next tick, and the new game
// has the new number of children.
TEST_F(GameFlow, TheLevelSliderDuringAGameRestartsWithTheNewLevel) {
  run.Tick();
  ASSERT_TRUE(run.Click("Command3"));
  ASSERT_TRUE(TickUntil([&] { return game.gameMode == kModePlay; }));
  ASSERT_TRUE(run.Set("Slider2", 5));
  EXPECT_EQ(game.gameMode, kModeLevelChanged);
  run.Tick();
  EXPECT_EQ(game.gameMode, kModeStartRequested);
  ASSERT_TRUE(TickUntil([&] { return game.gameMode == kModePlay; }));
  EXPECT_EQ(game.childCount, 5);
}

// A pause right after the reset that starts a game or a new demo run, with Esc or with the pause
// button, ends nothing: the paused ticks neither ask the game-over question nor start another run,
// every child stays in play, and the clock stands at the new run's start, not at the last run's
// time; resumed, the run goes on from there.
TEST_F(GameFlow, APauseRightAfterTheResetEndsNothing) {
  struct Case {
    bool game;  // a game started with the mouse, or a new demo run started with Enter
    bool esc;   // paused with Esc, or with the pause button
  };
  for (const Case& c :
       {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.game ? "game" : "demo") + (c.esc ? ", Esc" : ", pause button"));
    HeadlessGame fresh{KELVANE_BUILD_DATA, 3};
    fresh.Start();
    Game& g = fresh.GetGame();
    for (int tick = 0; tick < 50; ++tick)
      fresh.Tick();  // the last run's clock has moved on
    if (c.game) {
      ASSERT_TRUE(fresh.Click("Command3"));
    } else {
      ASSERT_TRUE(fresh.Focus("Command3"));
      fresh.Key(0x0D, true);
      fresh.Key(0x0D, false);
    }
    // Ticks until the tick whose mode step ran the reset.
    for (int tick = 0; tick < 400 && g.children[1].status != kStatusInPlay; ++tick)
      fresh.Tick();
    ASSERT_EQ(g.children[1].status, kStatusInPlay);
    const Integer mode = g.gameMode;
    ASSERT_EQ(mode == kModePlay, c.game);
    const auto togglePause = [&] {
      if (c.esc) {
        fresh.Key(27, true);
        fresh.Tick();
        fresh.Key(27, false);
      } else {
        ASSERT_TRUE(fresh.Click("Command5"));
      }
    };
    togglePause();
    EXPECT_EQ(g.speed, 0) << "paused";
    for (int tick = 0; tick < 5; ++tick) {
      fresh.Tick();
      EXPECT_EQ(g.gameMode, mode) << "paused tick " << tick;
    }
    EXPECT_TRUE(fresh.Platform().MessagesShown().empty());
    for (int i = 1; i <= g.childCount; ++i)
      EXPECT_EQ(g.children[i].status, kStatusInPlay) << "child " << i;
    EXPECT_LE(g.elapsedMs, 20) << "the clock stands at the new run's start";
    EXPECT_EQ(fresh.Form().Command5.Text(), "再開");
    togglePause();
    fresh.Tick();
    EXPECT_GT(g.speed, 0) << "resumed";
    EXPECT_EQ(g.gameMode, mode);
    EXPECT_LE(g.elapsedMs, 60) << "and goes on from there";
  }
}

// The level slider moved while a game is paused: the game waits for the world to run again, and
// once resumed the children leave and the new game has the new number of children. Until then
// the game is as it was: every child lost would still ask the game-over question.
TEST_F(GameFlow, ALevelMovedWhilePausedTakesEffectOnResuming) {
  run.Tick();
  ASSERT_TRUE(run.Click("Command3"));
  ASSERT_TRUE(TickUntil([&] { return game.gameMode == kModePlay; }));
  run.Tick();
  ASSERT_TRUE(run.Click("Command5"));
  ASSERT_EQ(game.speed, 0);
  ASSERT_TRUE(run.Set("Slider2", 5));
  EXPECT_EQ(game.gameMode, kModeLevelChanged);
  for (int tick = 0; tick < 5; ++tick) {
    run.Tick();
    EXPECT_EQ(game.gameMode, kModeLevelChanged) << "paused tick " << tick;
  }
  ASSERT_TRUE(run.Click("Command5"));
  run.Tick();
  EXPECT_EQ(game.gameMode, kModeStartRequested);
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_EQ(game.children[i].status, kStatusLeaving) << "child " << i << " leaves";
  ASSERT_TRUE(TickUntil([&] { return game.gameMode == kModePlay; }));
  EXPECT_EQ(game.childCount, 5);
}

// The clock stands still while paused and goes on from the paused value.
TEST_F(GameFlow, TheClockStandsStillWhilePaused) {
  run.Tick();
  ASSERT_TRUE(run.Click("Command3"));
  ASSERT_TRUE(TickUntil([&] { return game.gameMode == kModePlay; }));
  game.スタートタイマー();
  EXPECT_EQ(form.Text11.Text(), "00:00:00.000") << "right after the reset";
  for (int i = 0; i < 10; ++i)
    run.Tick();
  EXPECT_EQ(game.elapsedMs, 200);
  game.pauseElapsedMs = game.elapsedMs;  // paused
  game.speed = 0;
  run.Platform().Advance(5000);
  run.Tick();
  EXPECT_EQ(game.elapsedMs, 200);
  game.pauseElapsedMs = 0;  // resumed
  game.speed = 50;
  run.Tick();
  EXPECT_EQ(game.elapsedMs, 220);
  // To 1 h 1 min 5 s and 5 ms, the tick's own 20 ms included.
  run.Platform().Advance(3600000 + 60000 + 5000 + 5 - 220 - 20);
  run.Tick();
  EXPECT_EQ(form.Text11.Text(), "01:01:05.005");
  EXPECT_EQ(game.elapsedMsPart, 5);
}

// A death plays frames 0..7 on eight ticks and removes the child on the ninth; while the child
// is in the air above the stage's bottom the falling frames repeat.
TEST_F(GameFlow, TheDeathAnimationRemovesTheChildOnItsNinthTick) {
  game.iChild = 1;
  game.iLadder = game.ladderCount;
  Entity& child = game.children[1];
  child.status = kStatusLeaving;
  child.contact = 3;  // on the ground
  child.hazard = kHazardNone;
  child.y = 400;
  game.deaths[1].frame = 0;
  for (int tick = 0; tick < 8; ++tick) {
    EXPECT_EQ(game.deaths[1].frame, tick);
    game.キャラクタ死亡();
    EXPECT_EQ(child.status, kStatusLeaving);
  }
  EXPECT_FLOAT_EQ(game.deaths[1].scale, 0.0007f * 400 * 400 - 45);
  game.キャラクタ死亡();
  EXPECT_EQ(child.status, kStatusGone);
  EXPECT_EQ(child.x, -5000);
  EXPECT_EQ(game.deaths[1].frame, 0) << "drawn at -1 for the last time, ready for a new game";

  Entity& faller = game.children[2];  // in the air, high above the stage's bottom
  game.iChild = 2;
  faller.status = kStatusLeaving;
  faller.contact = kContactAir;
  faller.hazard = kHazardNone;
  faller.y = 100;
  game.deaths[2].frame = 0;
  for (int tick = 0; tick < 9; ++tick)
    game.キャラクタ死亡();
  EXPECT_EQ(faller.status, kStatusLeaving) << "the falling frames repeat";
  EXPECT_EQ(game.deaths[2].frame, 1);
}

}  // namespace

// The frame step: a paused game runs one frame, as one running tick would have run it, and stays
// paused; a running game or one halted for the top-10 name takes no step.
TEST(FrameStep, AStepRunsTheFrameOneTickWouldAndStaysPaused) {
  const auto pausedGame = [](HeadlessGame& run) {
    run.Start();
    ASSERT_TRUE(run.Click("Command3"));
    for (int tick = 0; tick < 400 && run.GetGame().children[1].status != kStatusInPlay; ++tick)
      run.Tick();
    for (int tick = 0; tick < 20; ++tick)
      run.Tick();
    ASSERT_TRUE(run.Click("Command5"));
    run.Tick();
  };
  HeadlessGame stepped{KELVANE_BUILD_DATA, 5}, resumed{KELVANE_BUILD_DATA, 5};
  pausedGame(stepped);
  pausedGame(resumed);
  Game& a = stepped.GetGame();
  Game& b = resumed.GetGame();
  bool moved = false;
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Long before = a.elapsedMs;
    const Single x1 = a.children[1].x, y1 = a.children[1].y;
    ASSERT_TRUE(stepped.Step());
    EXPECT_GT(a.elapsedMs, before) << "the clock moves a frame on";
    moved = moved || a.children[1].x != x1 || a.children[1].y != y1;
    ASSERT_TRUE(resumed.Click("Command5"));
    resumed.Tick();
    for (int i = 1; i <= a.childCount; ++i) {
      EXPECT_EQ(a.children[i].x, b.children[i].x) << "child " << i;
      EXPECT_EQ(a.children[i].y, b.children[i].y) << "child " << i;
    }
    EXPECT_EQ(a.elapsedMs, b.elapsedMs);
    EXPECT_EQ(a.speed, 0) << "still paused";
    EXPECT_EQ(stepped.Form().Command5.Text(), "再開");
    ASSERT_TRUE(resumed.Click("Command5"));
    resumed.Tick();
    // The paused tick after a step moves nothing.
    const Single x = a.children[1].x;
    stepped.Tick();
    EXPECT_EQ(a.children[1].x, x);
  }
  EXPECT_TRUE(moved) << "the steps moved the child";
  ASSERT_TRUE(stepped.Click("Command5"));
  ScriptAction step;
  step.line = 7;
  step.verb = ScriptVerb::Step;
  std::string error;
  EXPECT_FALSE(stepped.Perform(step, error)) << "a running game";
  EXPECT_EQ(error, "line 7: the game is not paused at this tick");
  a.gameMode = kModeNameEntry;
  ASSERT_TRUE(stepped.Click("Command5"));
  EXPECT_FALSE(stepped.Step()) << "halted for the top-10 name";
}
