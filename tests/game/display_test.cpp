// The information display: the counters, the board's messages in their order, the running
// score, the time bonus and the count-up of the final score.
#include <gtest/gtest.h>

#include "game/headless/headless_game.h"
#include "game/records/list_entries.h"
#include "tests/support/fixtures.h"

using namespace kelvane;

namespace {

constexpr Color kOrange = Rgb(255, 192, 128);

// A game at its start: 3 children in play, none home, full tool stocks, no options, the view
// at 11, a game running at 50 frames a second.
class Display : public ::testing::Test {
 protected:
  void SetUp() override {
    game.childCount = 3;
    game.survivors = 3;
    game.childrenHome = 0;
    game.stockHand = 6;
    game.stockFlag = game.stockHeli = game.stockLadderL = game.stockLadderR = game.stockShoes = 5;
    game.bonusUfo = game.bonusQuake = game.bonusDay = 0;
    game.applesEaten = 0;
    game.scrollX = 11;
    game.speed = 50;
    game.gameMode = kModePlay;
    game.elapsedMs = 5000;
    game.score = game.timeBonus = game.shownScore = 0;
  }

  testing_support::TempDir empty;
  HeadlessGame run{empty.Root(), 1};
  Game& game = run.GetGame();
  FormModel& form = run.Form();
};

TEST_F(Display, KeepsTheRunningScore) {
  struct Case {
    const char* what;
    int options, lost, apples;
    float score;
  };
  const Case cases[] = {{"the start of a game", 0, 0, 0, 7400},
                        {"every option ticked", 3, 0, 0, 16400},
                        {"a child lost", 0, 1, 0, 6400},
                        {"two apples eaten", 0, 0, 2, 7600}};
  for (const Case& c : cases) {
    SetUp();
    for (Integer* bonus : {&game.bonusUfo, &game.bonusQuake, &game.bonusDay})
      *bonus = static_cast<Integer>(bonus - &game.bonusUfo < c.options ? 3000 : 0);
    game.survivors = static_cast<Single>(3 - c.lost);
    game.applesEaten = static_cast<Integer>(c.apples);
    game.表示();
    EXPECT_EQ(game.score, c.score) << c.what;
  }
  EXPECT_EQ(form.Text34.Text(), "7,600 点/救助力") << "written while children are on their way";
}

TEST_F(Display, WritesTheCountersAndTurnsEmptyOnesOrange) {
  game.stockFlag = 0;
  game.elapsedMs = 100;
  form.focus = "Check1";
  game.表示();
  EXPECT_EQ(form.Text1.Text(), "ｺﾞｰﾙまであと 2,005m") << "the view at 11 of 2016";
  EXPECT_EQ(form.ProgressBar1.value, 11);
  EXPECT_EQ(form.Text2.Text(), "3人");
  EXPECT_EQ(form.Text33.Text(), "1800点");
  EXPECT_EQ(form.Text5.Text(), "0点");
  EXPECT_EQ(form.Text5.backColor, kOrange);
  EXPECT_NE(form.Text6.backColor, kOrange);
  EXPECT_EQ(form.Label86.Text(), "50/秒");
  EXPECT_EQ(form.Label89.Text(), "3人");
  EXPECT_EQ(form.focus, "Command3") << "right after a reset the start button takes the focus";

  game.survivors = 0;
  game.scrollX = game.scrollMax;
  game.表示();
  EXPECT_EQ(form.Text2.backColor, kOrange);
  EXPECT_EQ(form.Text1.backColor, kOrange);
}

// The board shows the first message that applies: an earthquake, a cry for help, the stage's
// tooltip, the children on the rope; the tooltip is emptied whichever of them shows.
TEST_F(Display, TheBoardShowsTheFirstMessageThatApplies) {
  game.quakeShift = -5;
  game.helpAge = 10;
  form.Zarvel1.toolTip = "ヒント";
  game.表示();
  EXPECT_NE(form.Text38.Text().find("震度 8 の地震です"), std::string::npos) << form.Text38.Text();
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "") << "the mailbox is emptied under the quake's warning";

  game.quakeShift = 0;
  form.Zarvel1.toolTip = "ヒント";  // posted again, as the tick posts a hint while it holds
  game.表示();
  EXPECT_EQ(form.Text38.Text(), "助けて～");
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "") << "and under the cry for help";

  game.helpAge = 1000;
  form.Zarvel1.toolTip = "ヒント";
  game.表示();
  EXPECT_EQ(form.Text38.Text(), "ヒント");
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "") << "the mailbox is emptied";
  game.表示();
  EXPECT_EQ(form.Text38.Text(), "") << "an empty mailbox, an empty board";

  game.onRopeCount = 4;
  form.Zarvel1.toolTip = "ヒント";
  game.表示();
  EXPECT_EQ(form.Text38.Text(), "4人ロープにいます");
  EXPECT_EQ(form.Zarvel1.toolTip.get(), "") << "and under the count on the rope";
}

// Every survivor home: the time bonus is fixed, the game halts, and the score counts up ten
// points a tick to the final score, then hands over to the top-10 check.
TEST_F(Display, CountsTheTimeBonusUpToTheFinalScore) {
  std::vector<std::string> table;
  for (int rank = 1; rank <= 10; ++rank)
    table.push_back(TopEntry(rank, 100, "x"));
  form.Combo2.list = table;
  run.Platform().QueueAnswer(MessageAnswer::Yes);  // a name is to be entered
  game.survivors = 2;
  game.childrenHome = 2;
  game.scrollX = 2015;
  game.elapsedMs = 4775 * 1000 + 500;  // 24.5 s under 80 minutes
  game.表示();
  const float score = game.score;
  EXPECT_FLOAT_EQ(game.timeBonus, 24.5f);
  EXPECT_EQ(game.shownScore, score + 10) << "the first step of the count-up";
  EXPECT_EQ(game.speed, 0) << "a game halts for the count-up";
  EXPECT_EQ(game.pauseElapsedMs, game.elapsedMs);
  int ticks = 1;
  while (game.shownScore < score + game.timeBonus && ticks < 100) {
    game.表示();
    ++ticks;
  }
  EXPECT_EQ(ticks, 3) << "24.5 points in steps of ten";
  EXPECT_EQ(game.shownScore, score + 30);
  EXPECT_EQ(form.Text34.backColor, Rgb(255, 128, 128));
  EXPECT_EQ(game.newRankIndex, 0) << "the final score takes the top of the table";
  EXPECT_EQ(game.gameMode, kModeNameEntry);
  EXPECT_EQ(run.Platform().MessagesShown().size(), 1u);
  game.表示();
  EXPECT_EQ(game.shownScore, score + 30) << "the count-up ends at the final score";
  EXPECT_EQ(run.Platform().MessagesShown().size(), 1u) << "and the check runs once";
}

TEST_F(Display, ALateOrAnEarlyGoalGetsItsDueBonus) {
  game.survivors = game.childrenHome = 1;
  game.scrollX = 15;  // the view has not moved far enough
  game.表示();
  EXPECT_EQ(game.timeBonus, 0);

  game.scrollX = 16;
  game.elapsedMs = 4900 * 1000;  // over 80 minutes
  game.gameMode = kModeDemo;
  game.表示();
  EXPECT_EQ(game.timeBonus, 1);
  EXPECT_EQ(game.speed, 50) << "the demo counts up without halting";

  SetUp();
  game.survivors = 0;  // every child lost
  game.scrollX = 100;
  game.表示();
  game.表示();
  EXPECT_EQ(game.shownScore, game.score) << "no count-up without survivors";
}

}  // namespace
