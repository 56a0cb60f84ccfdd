#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "game/headless/headless_game.h"
#include "game/headless/headless_run.h"
#include "game/replay/replay_recorder.h"
#include "game/settings/kept_settings.h"
#include "game/window_mode.h"
#include "game/windows/frame_clock_run.h"
#include "game/windows/game_window.h"
#include "game/windows/language/language_choice.h"
#include "game/windows/language/translation.h"
#include "game/windows/settings_file.h"
#include "game/windows/splash_window.h"

namespace kelvane {

namespace {

// Whether a window can be shown at all: a display to show it on, or a platform chosen by hand.
bool HasDisplay() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int RunWindow(int argc, char** argv, const HeadlessOptions& options) {
  if (!HasDisplay()) {
    std::cerr << "kelvane: there is no display to open the game window on; the game runs without "
                 "one as:\n"
              << kHeadlessUsage;
    return 2;
  }
  QApplication app(argc, argv);
  // The desktop links the windows to the menu's entry by its name, and shows the icon installed
  // beside it in the icon theme (none in a build tree, where the window manager's own is shown).
  QGuiApplication::setDesktopFileName(QStringLiteral("kelvane"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kelvane")));
  // The player's settings, unless the game is to start on its defaults and keep none; the frame
  // clock's runs and replays are repeatable and keep none either.
  std::unique_ptr<SettingsFile> settings;
  if (!options.noSettings && !options.frameClock && options.replayFile.empty())
    settings = std::make_unique<SettingsFile>(SettingsFile::DefaultPath(), std::cerr);
  // The language of every text from the splash on: --lang, else the one the player chose last,
  // else the desktop's. The game window says when it cannot be shown.
  InstallLanguage(ChooseLanguage(options.lang, settings ? settings->Language().value_or("") : ""),
                  DataFolder(options));
  if (options.frameClock || !options.replayFile.empty())
    return RunWindowOnFrameClock(options, std::cout, std::cerr);
  // Without its pictures there is no game to show: one message, and the program ends.
  const std::filesystem::path data = DataFolder(options);
  if (const std::string problem = SayPictureFolderProblem(data, std::cerr); !problem.empty()) {
    QMessageBox::critical(nullptr, QString::fromUtf8(kProgramTitle),
                          QString::fromStdString(problem));
    return 1;
  }
  // Every game played is recorded, from the start of the program to its end: the settings put
  // back after start-up too, as the player's own actions.
  std::unique_ptr<ReplayRecorder> recorder;
  std::string notRecorded = "the player has no data folder";
  if (const std::filesystem::path replays = ReplaysFolder(); !replays.empty())
    recorder = StartRecording(replays, data, options.seed, notRecorded);
  if (!recorder) std::cerr << "kelvane: the game is not recorded: " << notRecorded << '\n';
  // The splash first; a moment later the game window, which it gives way to. The program ends
  // when the game window closes.
  SplashWindow splash(data / "ui");
  splash.show();
  std::unique_ptr<GameWindow> window;
  QTimer::singleShot(1, &splash, [&] {
    window = std::make_unique<GameWindow>(data, nullptr, nullptr, recorder.get());
    // A seed of the player's makes the game's random draws repeat from one start to the next.
    if (options.seed) window->Platform().FixSeed(*options.seed);
    window->Start();
    if (settings) {
      // The window as the player left it: its scale, and full screen.
      if (const std::optional<int> scale = settings->ScalePercent())
        window->SetScalePercent(*scale);
      if (settings->FullScreen().value_or(false)) window->SetFullScreen(true);
      window->SetViewHook([&] {
        settings->SaveScalePercent(window->WindowScalePercent());
        settings->SaveFullScreen(window->FullScreen());
      });
      window->onLanguageChanged = [&](const std::string& language) {
        settings->SaveLanguage(language);
      };
      // The panel after start-up, as if set by hand; from then on each change is saved as it is
      // made.
      settings->PutBackPanel(*window, false);
      // The tune and pitch wait for the run under way: the reset that starts a run chooses the
      // first tune again.
      window->SetTickHooks(nullptr, [&, waiting = true]() mutable {
        Game& game = window->GetGame();
        if (!waiting ||
            !RunUnderWay(game.childCount, game.survivors, game.gameMode, window->Form()))
          return;
        waiting = false;
        settings->PutBackPanel(*window, true);
      });
      window->SetActionHook(
          [&](const std::string& control) { settings->SavePanel(*window, control); });
    }
    if (!window->FullScreen()) window->show();
    window->activateWindow();
    splash.hide();
  });
  const int status = app.exec();
  window.reset();
  return status;
}

}  // namespace kelvane
