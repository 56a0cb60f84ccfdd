// The information display: counters, distance, messages and score on the side panel, the time
// bonus once every survivor is home, and the count-up of the final score.
#include <cmath>
#include <cstdlib>
#include <string>

#include "game/core/game.h"
#include "game/core/number_format.h"

namespace kelvane {

namespace {

constexpr Color kOrange = Rgb(255, 192, 128);
constexpr Color kYellow = Rgb(255, 255, 0);

std::string Whole(long long value) {
  return std::to_string(value);
}

}  // namespace

// The options, the tools left, the distance, the hands, the apples and the survivors. Summed
// whole, so that a high score cannot overflow on its way.
Single Game::RunningScore() const {
  const long tools = long{stockFlag} + stockHeli + stockLadderL + stockLadderR + stockShoes;
  return static_cast<Single>(long{bonusUfo} + bonusQuake + bonusDay + tools * 100 +
                             (long{scrollX} - 1) * 10 + long{stockHand} * 300 +
                             long{applesEaten} * 100 + std::lround(survivors) * 1000);
}

// No guard of its own: a statement that fails ends the display for this tick, and the tick
// goes on.
void Game::表示() {
  if (elapsedMs < 300) form.focus = "Command3";  // right after a reset

  // Distance, survivors, the tool points, speed and level.
  form.Text1.SetText(FormatNumber(scrollMax - scrollX, "ｺﾞｰﾙまであと 0,###m"));
  if (scrollX >= scrollMax) form.Text1.backColor = kOrange;
  form.ProgressBar1.max = scrollMax;
  form.ProgressBar1.value = scrollX;
  form.Text2.SetText(Whole(std::lround(survivors)) + "人");
  form.Text2.backColor = survivors <= 0 ? kOrange : kYellow;
  const struct {
    Control& box;
    Integer stock;
    int points;
  } kTools[] = {{form.Text33, stockHand, 300},   {form.Text5, stockFlag, 100},
                {form.Text6, stockHeli, 100},    {form.Text7, stockLadderL, 100},
                {form.Text8, stockLadderR, 100}, {form.Text10, stockShoes, 100}};
  for (const auto& tool : kTools) {
    tool.box.SetText(Whole(tool.stock * tool.points) + "点");
    if (tool.stock < 1) tool.box.backColor = kOrange;
  }
  form.Label86.SetText(Whole(speed) + "/秒");
  form.Label89.SetText(Whole(childCount) + "人");

  // The stage's tooltip is a mailbox of one message, read and emptied every tick: a hint lasts
  // only while what posts it goes on posting it, whichever message the board shows, so that it
  // leaves the stage with the pointer even while the board tells of a quake, a cry or the rope.
  const std::string posted = form.Zarvel1.toolTip;
  form.Zarvel1.toolTip = "";

  // The information board: the first message that applies.
  if (quakeShift != 0) {
    form.Text38.SetText(FormatNumber(std::abs(quakeShift) * 1.593,
                                     "地震警報　　　　　　　　　 　震度 #0 の地震です         "
                                     "注意してください"));
  } else if (helpAge <= 999) {
    form.Text38.SetText("助けて～");
  } else if (onRopeCount < 1) {
    form.Text38.SetText(posted);
  } else {
    form.Text38.SetText(FormatNumber(onRopeCount, "##人ロープにいます"));
  }

  score = RunningScore();

  // Every survivor home: the time bonus, a point for each second under 80 minutes.
  if (survivors <= childrenHome && scrollX > 15 && timeBonus == 0) {
    timeBonus = static_cast<Single>(4800 - elapsedMs / 1000.0);
    if (timeBonus <= 0) timeBonus = 1;
    shownScore = score;
  }

  // It ends on the tick that reaches the final score, so the top-10 check runs once, with the
  // final score, even when the bonus is a whole number of tens.
  if (shownScore != 0 && shownScore < score + timeBonus && childrenHome >= survivors &&
      survivors != 0) {
    // The count-up, ten points a tick; a game halts for it, the demo does not.
    if (speed != 0 && gameMode != kModeDemo && gameMode != kModeBackToDemo) {
      StopClock();
      speed = 0;
    }
    shownScore += 10;
    form.Text34.backColor = form.Text34.backColor == kScoreBlue ? kScoreRed : kScoreBlue;
    form.Text34.SetText(FormatNumber(shownScore, "###,###,##0 ") + "点/救助力");
    if (childrenHome >= survivors && shownScore >= score + timeBonus) {
      form.Text34.backColor = kScoreRed;
      TopTenCheck();
    }
  } else if (childrenHome < survivors && speed != 0) {
    form.Text34.SetText(FormatNumber(score, "###,###,##0 ") + "点/救助力");
  }
}

}  // namespace kelvane
