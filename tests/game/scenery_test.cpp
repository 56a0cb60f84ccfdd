// What the tick advances on its own beside the children: the signal lamps and the cry for help,
// the drifting cloud, and the day, evening, night and dawn with their backgrounds and tunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/headless/headless_game.h"
#include "tests/game/shipped_game.h"
#include "tests/game/tiny_world.h"

using namespace kelvane;

namespace {

// What the three lamp places show, each its lit picture over its unlit one: exactly one of the
// two is shown.
struct Lamps {
  bool green, yellow, red;
  bool operator==(const Lamps&) const = default;
};

Lamps Shown(const FormModel& f) {
  auto lit = [](const Control& on, const Control& off) {
    EXPECT_NE(on.visible.get(), off.visible.get()) << on.name << " and " << off.name;
    return on.visible.get();
  };
  return {lit(f.Image9, f.Image6), lit(f.Image10, f.Image7), lit(f.Image11, f.Image8)};
}

std::ostream& operator<<(std::ostream& out, const Lamps& l) {
  return out << "green " << l.green << ", yellow " << l.yellow << ", red " << l.red;
}

constexpr Lamps kAllWell{true, false, false};
constexpr const char* kHelp = "助けて～";

// How often the cry for help has been played.
int HelpCries(HeadlessGame& run) {
  return static_cast<int>(
      run.Platform().Recorder().Count("dsPlayNR " + std::to_string(run.GetGame().sndHelp)));
}

class Signals : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override { run.Start(); }
};

// From the first tick on, with no child lost or in danger, only the green lamp is lit and the
// board does not cry for help; the game clock starting at zero is no blink.
TEST_F(Signals, WithNothingAmissOnlyGreenIsLit) {
  for (int tick = 1; tick <= 60; ++tick) {
    run.Tick();
    for (int i = 1; i <= game.childCount; ++i)
      ASSERT_EQ(game.children[i].status, kStatusInPlay) << "tick " << tick;
    EXPECT_EQ(Shown(form), kAllWell) << "tick " << tick;
    EXPECT_NE(form.Text38.Text(), kHelp) << "tick " << tick;
  }
}

// A child lost and another in danger in the same tick: red and yellow blink together, five
// flashes in a second, with green out; the board cries for help, and the cry is heard once.
TEST_F(Signals, ALossAndADangerAtOnceBlinkRedAndYellowWithGreenOut) {
  run.Platform().Advance(3000);  // cries for help count only after the game's first 3 s
  run.Tick();
  ASSERT_EQ(Shown(form), kAllWell);
  game.children[1].status = kStatusLeaving;
  game.children[2].fallSpeed = game.children[2].scale;  // falling fast
  const uint32_t start = run.Platform().GetTickCount() + 20;
  int flashes = 0;
  bool wasLit = false;
  while (run.Platform().GetTickCount() + 20 < start + 1000) {
    run.Tick();
    const Lamps shown = Shown(form);
    const uint32_t age = run.Platform().GetTickCount() - start;
    EXPECT_FALSE(shown.green) << age << " ms";
    EXPECT_EQ(shown.red, shown.yellow) << age << " ms";
    flashes += shown.red && !wasLit;
    wasLit = shown.red;
  }
  EXPECT_EQ(flashes, 5);
  EXPECT_EQ(form.Text38.Text(), kHelp);
  EXPECT_EQ(HelpCries(run), 1);
}

// Open ground below the landscape's row 200, where the other children walk; stage y 200 is high
// in the air above it.
const kelvane_test::TinyWorld kGroundBelow{{{0, 200, 2688, 462}}, {}};

// A child kept in danger for five seconds in the air of a tiny world: the yellow lamp is not
// started again while it blinks, so the cry comes once a second (a frame more when no later child
// finds the blink ended in the same tick) and is heard unless a quake drowns it or the child is
// home. Out of danger, the green lamp comes back once the blink is over.
class Danger : public kelvane_test::TinyWorldGame {};

struct DangerCase {
  const char* what;
  float fall;  // times the child's scale
  Integer jumpMark, abducted, home, quakeShift;
  int cries, heard;
};

TEST_F(Danger, KeepsTheYellowLampBlinkingOnceASecond) {
  const DangerCase cases[] = {
      {"falling fast", 0.5f, 0, 0, 0, 0, 5, 5},    {"falling slowly", 0.07f, 0, 0, 0, 0, 0, 0},
      {"jumping", 0.5f, kJumping, 0, 0, 0, 0, 0},  {"in the UFO's beam", 0, 0, 1, 0, 0, 5, 5},
      {"falling at home", 0.5f, 0, 0, 1, 0, 5, 0}, {"in an earthquake", 0, 0, 0, 0, 3, 5, 0},
  };
  Build(kGroundBelow);
  // One child, no UFO and no quake of their own: each case makes its own danger.
  G().childCount = 1;
  G().form.Check1.value = G().form.Check2.value = 0;
  run->Platform().Advance(3000);
  for (const DangerCase& c : cases) {
    run->Platform().Advance(2000);  // any blink of the case before is over
    G().helpAge = kSignalIdle;
    const int heardBefore = HelpCries(*run);
    const Integer scrollX = G().scrollX, shakeY = G().shakeY;
    std::vector<uint32_t> cries;
    for (int tick = 0; tick < 250; ++tick) {
      PutChild(300, 200, kContactAir);
      Child().fallSpeed = c.fall * Child().scale;
      Child().jumpMark = c.jumpMark;
      Child().abducted = c.abducted;
      Child().home = c.home;
      G().quakeShift = c.quakeShift;
      run->Tick();
      if (G().helpAge == 0) cries.push_back(run->Platform().GetTickCount());
      if (G().helpAge <= 999) {
        EXPECT_FALSE(Shown(G().form).green) << c.what;
      }
    }
    // Out of danger, standing on the ground where it was before the quake swung the view:
    // once the blink is over, all is well again.
    G().quakeShift = 0;
    G().scrollX = scrollX;
    G().shakeY = shakeY;
    PutChild(300, 350, kContactGround);
    run->Tick();  // the landscape's sprites back in their place
    PutChild(300, 350, kContactGround);
    for (int tick = 0; tick < 51; ++tick)
      run->Tick();
    EXPECT_EQ(Shown(G().form), kAllWell) << c.what;
    EXPECT_EQ(static_cast<int>(cries.size()), c.cries) << c.what;
    for (size_t i = 1; i < cries.size(); ++i) {
      EXPECT_GE(cries[i] - cries[i - 1], 1000u) << c.what;
      EXPECT_LE(cries[i] - cries[i - 1], 1020u) << c.what;
    }
    EXPECT_EQ(HelpCries(*run) - heardBefore, c.heard) << c.what;
  }
}

// In the game's first three seconds no danger starts the yellow lamp.
TEST_F(Danger, NoCryInTheFirstThreeSeconds) {
  Build(kGroundBelow);
  while (G().elapsedMs < 3000) {
    PutChild(300, 200, kContactAir);
    Child().fallSpeed = Child().scale;
    run->Tick();
    EXPECT_GT(G().helpAge, 999) << G().elapsedMs << " ms";
    EXPECT_EQ(Shown(G().form), kAllWell) << G().elapsedMs << " ms";
  }
}

// The cloud drifts a pixel left each tick and starts again at 0 once it has drifted through
// its strip's 750-pixel repeat; scrolled to the right of 0, it goes to the repeat's far end.
TEST_F(Signals, TheCloudDriftsAndWraps) {
  const struct {
    Integer before, after;
  } cases[] = {{0, -1}, {-748, -749}, {-749, 0}, {-750, 0}, {1, 0}, {2, -750}, {300, -750}};
  for (const auto& c : cases) {
    game.cloudX = c.before;
    run.Tick();
    EXPECT_EQ(game.cloudX, c.after) << "from " << c.before;
  }
  game.cloudX = 0;
  std::vector<Integer> seen;
  for (int tick = 0; tick < 750; ++tick) {
    run.Tick();
    seen.push_back(game.cloudX);
  }
  EXPECT_EQ(seen.back(), 0) << "750 ticks make one round";
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each place once";
  EXPECT_EQ(seen.front(), -749);
}

// The day phases on the real landscape, with the game clock moved on between the ticks: only the
// ticks around a change are run frame by frame.
class DayPhases : public kelvane_test::ShippedGame {
 protected:
  void SetUp() override { run.Start(); }

  // Ticks frame by frame until the phase changes, at most a second; the game time of the change.
  Long TickUntilThePhaseChanges() {
    const Integer phase = game.dayPhase;
    for (int tick = 0; tick < 50 && game.dayPhase == phase; ++tick)
      run.Tick();
    EXPECT_NE(game.dayPhase, phase);
    return game.elapsedMs;
  }
  std::string Background() {
    const zarvel::CDIB* background = run.Control().GetStage().Background();
    return background ? std::filesystem::path(background->Name()).filename().string() : "";
  }
  bool Playing(Long tune) {
    const auto* sound = run.Platform().Recorder().Find(tune);
    return sound && sound->state == RecordingSoundLibrary::State::Looping;
  }

  static constexpr Long kFrame = 20;  // at 50 frames a second
};

TEST_F(DayPhases, DayLastsTenMinutesAndEveningNightAndDawnFiveEach) {
  const struct {
    Integer phase;
    Long lasts;
    const char* background;
    Long tune;
    const char* option;
  } phases[] = {
      {kPhaseEvening, 600000, "BGyuu23.gif", game.sndTuneSunset, "Option4"},
      {kPhaseNight, 300000, "BGyoru23.gif", game.sndTuneStars, "Option5"},
      {kPhaseDawn, 300000, "BGyuu23.gif", game.sndTuneSunset, "Option4"},
      {kPhaseDay, 300000, "BGhiru22.gif", game.sndTuneHope, "Option3"},
  };
  ASSERT_EQ(game.dayPhase, kPhaseDay);
  ASSERT_EQ(Background(), "BGhiru22.gif");
  for (const auto& p : phases) {
    const Long start = game.dayPhaseStartMs;
    TickAt(start + p.lasts - 100);
    ASSERT_NE(game.dayPhase, p.phase) << "too early";
    const Long changed = TickUntilThePhaseChanges();
    EXPECT_EQ(game.dayPhase, p.phase);
    EXPECT_GT(changed - start, p.lasts);
    EXPECT_LE(changed - start, p.lasts + kFrame) << "on the first tick past its length";
    EXPECT_EQ(game.dayPhaseStartMs, changed);
    EXPECT_EQ(Background(), p.background) << "phase " << p.phase;
    EXPECT_TRUE(Playing(p.tune)) << "phase " << p.phase;
    EXPECT_EQ(form.Find(p.option)->value, 1) << p.option;
    EXPECT_EQ(game.bonusDay, 3000);
  }
  for (int i = 1; i <= game.childCount; ++i)
    EXPECT_EQ(game.children[i].status, kStatusInPlay) << "the demo run went on throughout";
}

// A phase changes only on a tick that falls within 120 ms after its length: a frame that jumps
// over that window leaves the phase as it is, from then on.
TEST_F(DayPhases, AFrameThatJumpsOverTheWindowKeepsThePhase) {
  TickAt(599990);
  TickAt(600130);
  EXPECT_EQ(game.dayPhase, kPhaseDay);
  TickAt(900000);
  EXPECT_EQ(game.dayPhase, kPhaseDay);
  EXPECT_EQ(Background(), "BGhiru22.gif");
}

// Unticking the option leaves the background and the tune as they are and stops the phase
// clock at the tick's time, with the bonus gone; ticking it again moves to the next phase at
// once, which then lasts its full length.
TEST_F(DayPhases, UntickingFreezesThePhaseClockAndTickingStartsTheNextPhase) {
  TickAt(400000);
  ASSERT_EQ(game.bonusDay, 3000);
  const uint64_t soundCalls = run.Platform().Recorder().CallCount();
  ASSERT_TRUE(run.Click("Check3"));
  ASSERT_EQ(form.Check3.value, 0);
  EXPECT_EQ(game.dayPhase, kPhaseDay);
  EXPECT_EQ(Background(), "BGhiru22.gif");
  EXPECT_EQ(run.Platform().Recorder().CallCount(), soundCalls) << "no tune touched";
  TickAt(1000000);
  EXPECT_EQ(game.dayPhase, kPhaseDay) << "past the day's length, and still day";
  EXPECT_EQ(game.dayPhaseStartMs, 1000000);
  EXPECT_EQ(game.bonusDay, 0);
  EXPECT_EQ(Background(), "BGhiru22.gif");

  ASSERT_TRUE(run.Click("Check3"));
  EXPECT_EQ(game.dayPhase, kPhaseEvening);
  EXPECT_EQ(game.dayPhaseStartMs, 1000000);
  EXPECT_EQ(Background(), "BGyuu23.gif");
  EXPECT_TRUE(Playing(game.sndTuneSunset));
  EXPECT_EQ(form.Option4.value, 1);
  TickAt(1000000 + 300000 - 100);
  EXPECT_EQ(game.dayPhase, kPhaseEvening);
  EXPECT_EQ(game.bonusDay, 3000);
  const Long changed = TickUntilThePhaseChanges();
  EXPECT_EQ(game.dayPhase, kPhaseNight);
  EXPECT_GT(changed - 1000000, 300000);
}

// A change of phase keeps the view off the landscape's last column, by the option as by the
// tick.
TEST_F(DayPhases, AChangeKeepsTheViewWithinItsLimit) {
  game.scrollX = game.scrollMax;
  ASSERT_TRUE(run.Click("Check3"));
  ASSERT_TRUE(run.Click("Check3"));
  EXPECT_EQ(game.scrollX, game.scrollMax - 1);
  game.scrollX = game.scrollMax;
  TickAt(299990);
  TickUntilThePhaseChanges();
  EXPECT_EQ(game.scrollX, game.scrollMax - 1);
}

}  // namespace
