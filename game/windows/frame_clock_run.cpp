#include "game/windows/frame_clock_run.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <chrono>
#include <optional>
#include <sstream>

#include "game/core/headless_platform.h"
#include "game/headless/headless_game.h"
#include "game/headless/script_run.h"
#include "game/replay/recorded_game.h"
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
  bool Select(const std::string& control, int start, int length) override {
    return m_window.Select(control, start, length);
  }
  // A script's actions run in the hook of a tick, where the window's own step (the key's) waits
  // for the tick: the game steps at once.
  bool Step() override {
    m_platform.Advance(FrameMs(m_window.Form().Slider1.value));
    const bool done = m_window.GetGame().StepFrame();
    m_window.Mirror();
    return done;
  }
  FormModel& Form() override { return m_window.Form(); }

 private:
  GameWindow& m_window;
  HeadlessPlatform& m_platform;
};

// Keeps the real pointer and keyboard from the game window while a recorded game plays in it.
class InputBlocker : public QObject {
 public:
  explicit InputBlocker(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
  ~InputBlocker() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
        // The window's own keys of the view (full screen, a picture, the scale, the language)
        // still work: their shortcuts take the press before any control sees it.
        if (ViewKey(*static_cast<QKeyEvent*>(event))) break;
        [[fallthrough]];
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyRelease:
      case QEvent::ContextMenu:
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &m_window)
          return true;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static bool ViewKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_F11 || key.key() == Qt::Key_F12) return true;
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    for (const int viewKey : {Qt::Key_Plus, Qt::Key_Equal, Qt::Key_Minus, Qt::Key_0, Qt::Key_L})
      if (key.key() == viewKey) return true;
    return false;
  }

  QWidget& m_window;
};

}  // namespace

int RunWindowOnFrameClock(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
  ScriptRun script;
  if (!script.Read(options, err)) return 2;
  // A recorded game plays back at its own speed with its own clock, keys and answers; the real
  // pointer and keyboard do not act on it. Once it has run, the window stays on its end until
  // closed.
  const bool replay = !options.replayFile.empty();
  RecordedGame recorded;
  if (replay) {
    // A file that cannot be played is said in a message box too: the player started it.
    std::ostringstream problem;
    if (!ReadReplay(options.replayFile, recorded, script, problem)) {
      err << problem.str();
      QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle),
                            QString::fromStdString(problem.str()));
      return 2;
    }
  }
  const long ticks = replay && options.ticks == 0 ? recorded.ticks : options.ticks;
  const bool hold = options.hold || replay;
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
  std::optional<KeyFollower> keyboard;
  std::optional<InputBlocker> blocker;
  if (replay)
    blocker.emplace(window);
  else
    keyboard.emplace(platform.Keys());
  if (!script.Check(window.Form(), err)) return 2;
  RecordsCopy records;
  if (replay && !StartReplay(recorded, records, window.GetGame(), platform, err)) return 1;

  window.Start();
  window.show();
  bool refused = !script.PerformUpTo(target, 0, err);
  long ticksRun = 0;
  // The ticks a recorded game ran while a message box or the help was open run there again, in
  // the handler that opened it (which may itself run in a tick's hook, so not through the
  // stage's timer event, which waits for a running tick).
  platform.SetTickUnderModal([&] {
    window.GetGame().Timer();
    window.Mirror();
    ++ticksRun;
  });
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
  const auto ticksDone = [&] { return ticks > 0 && ticksRun >= ticks; };
  // The run ends after its ticks (unless it holds), at a refused action, or when the END button
  // closes the window.
  const auto done = [&] { return refused || platform.WindowClosed() || (ticksDone() && !hold); };
  bool halted = false;  // held after the last tick: the timer fires, but no tick runs
  // A recording that ends before its first tick is at its end at once.
  if (replay && ticks == 0) {
    script.PerformUpTo(target, 1, err);
    halted = true;
    writeOutputs();
  }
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
        if (hold && ticksDone()) {
          halted = true;
          // What the player did after the last tick of a recorded game (END, say).
          if (replay) script.PerformUpTo(target, ticksRun + 1, err);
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
  if (replay && halted)
    if (const std::string difference = EndDifference(recorded, window.GetGame());
        !difference.empty()) {
      err << "kelvane: " << difference << '\n';
      status = 1;
    }
  ReportRun(options, window.GetGame(), ticksRun, out, err);
  window.close();
  return refused ? 2 : status;
}

}  // namespace kelvane
