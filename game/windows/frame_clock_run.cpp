#include "game/windows/frame_clock_run.h"

#include <QApplication>
#include <QEventLoop>
#include <chrono>

#include "game/core/headless_platform.h"
#include "game/headless/headless_game.h"
#include "game/headless/script_run.h"
#include "game/windows/game_window.h"
#include "game/windows/key_follower.h"
#include "stage/control/zarvel_ctrl.h"

namespace kelvane {

namespace {

// A script acting through the window: the widgets' entry points, the stage's mouse events, and
// the frame clock's keys and answers.
class WindowScriptTarget : public ScriptTarget {
 public:
  WindowScriptTarget(GameWindow& window, HeadlessPlatform& platform)
      : m_window(window), m_platform(platform) {}
  bool Click(const std::string& control) override { return m_window.Click(control); }
  bool DblClick(const std::string& control) override { return m_window.DblClick(control); }
  bool Focus(const std::string& control) override { return m_window.Focus(control); }
  bool Set(const std::string& control, int value) override { return m_window.Set(control, value); }
  bool Type(const std::string& control, const std::string& text) override {
    return m_window.Type(control, text);
  }
  void Key(int virtualKey, bool down) override {
    m_platform.SetKey(virtualKey, down);
    m_window.Key(virtualKey, down);
  }
  void Mouse(MouseAction action, int16_t button, int16_t x, int16_t y) override {
    SendMouse(m_window.Stage().Core().Events(), action, button, x, y);
  }
  void Answer(MessageAnswer answer) override { m_platform.QueueAnswer(answer); }
  bool Step() override {
    m_platform.Advance(FrameMs(m_window.Form().Slider1.value));
    return m_window.StepFrame();
  }
  FormModel& Form() override { return m_window.Form(); }

 private:
  GameWindow& m_window;
  HeadlessPlatform& m_platform;
};

}  // namespace

int RunWindowOnFrameClock(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  ScriptRun script;
  if (!script.Read(options, err)) return 2;
  HeadlessPlatform platform;
  if (options.seed)
    platform.FixSeed(*options.seed);
  else
    platform.SeedRandom(
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  const std::filesystem::path data = DataFolder(options);
  if (!SayPictureFolderProblem(data, err).empty()) return 1;
  GameWindow window(data, &platform);
  WindowScriptTarget target(window, platform);
  // The real keyboard counts too, beside the script's keys.
  const KeyFollower keyboard(platform.Keys());
  if (!script.Check(window.Form(), err)) return 2;

  window.Start();
  window.show();
  bool refused = !script.PerformUpTo(target, 0, err);
  long ticksRun = 0;
  QEventLoop loop;
  int status = 0;
  const auto writeOutputs = [&] {
    status = WriteDumpFile(options, window.GetGame(), MessagesOf(platform), err) ? 0 : 1;
    if (options.stageFile.empty()) return;
    const zarvel::CDIB* buffer = window.Stage().GetStage().StageBuffer();
    if (!buffer || !buffer->Save(options.stageFile, nullptr)) {
      err << "kelvane: cannot write the stage picture " << options.stageFile << '\n';
      status = 1;
    }
  };
  const auto ticksDone = [&] { return options.ticks > 0 && ticksRun >= options.ticks; };
  // The run ends after its ticks (unless it holds), at a refused action, or when the END button
  // closes the window.
  const auto done = [&] {
    return refused || platform.WindowClosed() || (ticksDone() && !options.hold);
  };
  bool halted = false;  // held after the last tick: the timer fires, but no tick runs
  // Before each tick its actions run, then the clock advances a frame at the game's speed, as in
  // a headless run.
  window.SetTickHooks(
      [&] {
        if (done()) {
          loop.quit();
          return false;
        }
        if (halted) return false;
        if (!script.PerformUpTo(target, ticksRun + 1, err)) {
          refused = true;
          loop.quit();
          return false;
        }
        Game& game = window.GetGame();
        platform.Advance(FrameMs(game.speed > 0 ? game.speed : window.Stage().GetStage().GetFps()));
        return true;
      },
      [&] {
        ++ticksRun;
        if (options.hold && ticksDone()) {
          halted = true;
          writeOutputs();
        }
        if (done()) loop.quit();
      });
  // Closing the window ends the run too.
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &loop, &QEventLoop::quit);
  if (!done()) loop.exec();
  window.SetTickHooks(nullptr, nullptr);

  if (refused)
    err << "kelvane: the run ends early, after " << ticksRun << " ticks\n";
  else
    script.ReportLeftOver(err);
  if (!halted) writeOutputs();
  ReportRun(options, window.GetGame(), ticksRun, out, err);
  window.close();
  return refused ? 2 : status;
}

}  // namespace kelvane
