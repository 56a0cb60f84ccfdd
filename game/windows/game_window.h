// The game's main window: every control of the form model as a real widget, the stage control in
// its middle, and the game behind them. After every handler and every tick the window mirrors the
// controls that changed; every click, value change and typed text goes to the game through the
// entry points headless scripts use, so the game's rules run the same with and without a window.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/core/game.h"
#include "game/form/form_model.h"
#include "game/windows/control_view.h"
#include "game/windows/qt_platform.h"

namespace zarvel {
class CZarvelCtrl;
}

namespace kelvane {

class ReplayRecorder;

class GameWindow : public QWidget {
 public:
  // `dataDir` holds pic/ and oth/ (and ui/ with the window's own pictures). Without a platform
  // of its caller's the window uses the machine's own (QtPlatform). With a recorder, the game is
  // recorded as it is played: its platform is watched, and every action and tick written.
  explicit GameWindow(const std::filesystem::path& dataDir, Platform* platform = nullptr,
                      QWidget* parent = nullptr, ReplayRecorder* recorder = nullptr);
  ~GameWindow() override;

  // Runs the load handler and shows the window's controls as it left them.
  void Start();
  // Brings the widgets of the controls that changed since the last mirror to the model.
  void Mirror();

  // The user's actions on a control, by its name, as the widgets hand them over: the game's
  // handlers run, then the window mirrors what they changed. False when the control has no such
  // action now.
  bool Click(const std::string& control);
  bool Set(const std::string& control, int value);
  bool Type(const std::string& control, const std::string& text);
  bool DblClick(const std::string& control);
  bool Focus(const std::string& control);
  // The caret or selection moved in an edit field.
  bool Select(const std::string& control, int start, int length);
  // A key going down or up, to the control with the game's focus.
  void Key(int virtualKey, bool down, int shift = 0);
  // One frame of a game the player has paused, unless a message box or the help is open over
  // the window; false when none ran.
  bool StepFrame();

  // The window's scale in percent, 100 to 300 in steps of 25: stage, controls and faces grow by
  // it. Full screen shows the largest scale that fits the screen, the window centred on black.
  static constexpr int kMinScale = 100, kMaxScale = 300, kScaleStep = 25;
  void SetScalePercent(int percent);
  // The scale shown now; and the one the window has when not full screen.
  int ScalePercent() const { return m_shownScale; }
  int WindowScalePercent() const { return m_windowScale; }
  // A step bigger (+1) or smaller (-1), within what fits on full screen; 0: back to 100 %.
  void Zoom(int steps);
  void SetFullScreen(bool on);
  bool FullScreen() const { return m_fullScreen; }
  // F12: a picture of the window into the player's pictures folder (or `folder`), and a notice
  // in the window of where it went, or why it could not be written.
  void SaveScreenshot();
  void SetScreenshotFolder(std::filesystem::path folder) { m_screenshotFolder = std::move(folder); }
  // A brief notice over the bottom of the stage, of the window's own (the game's information
  // board is the game's); none for an empty text.
  void ShowNotice(const QString& text);
  QString NoticeShown() const;

  // Runs when the player has changed the scale or full screen.
  void SetViewHook(std::function<void()> hook) { m_viewChanged = std::move(hook); }

  // Runs after each of the user's clicks and values set on a control, with the control's name.
  void SetActionHook(std::function<void(const std::string& control)> hook) {
    m_afterAction = std::move(hook);
  }

  // Shows every text of the window in `language` ("ja" or "en") from now on: the controls, the
  // title, and the message boxes and help opened later. Ctrl+L switches to the other language;
  // onLanguageChanged then hears the new one.
  void SetLanguage(const std::string& language);
  std::function<void(const std::string& language)> onLanguageChanged;

  // Runs before every tick of the stage; a tick it answers false to does not run. And after.
  void SetTickHooks(std::function<bool()> before, std::function<void()> after) {
    m_beforeTick = std::move(before);
    m_afterTick = std::move(after);
  }

  Game& GetGame() { return *m_game; }
  FormModel& Form() { return m_form; }
  kelvane::Platform& Platform() { return *m_platform; }
  zarvel::CZarvelCtrl& Stage() { return *m_stage; }
  // The widget of a control, by the control's name; nullptr for none.
  QWidget* WidgetOf(const std::string& control) const;
  // How many widgets the mirrors so far have brought up to date.
  uint64_t WidgetsMirrored() const { return m_widgetsMirrored; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class StageEvents;
  // The window's own keys (window_shortcuts.cpp).
  void MakeShortcuts();
  std::string PictureOf(const Control& control) const;
  // The problems the game reported (a damaged picture...), in one message box over the window:
  // one line for each. Only with the machine's own platform: a caller's platform (the frame
  // clock's) keeps them itself.
  void ShowProblems();
  void ShowPointer(const std::string& image);
  void ShowFocus(const std::string& control);
  // The window's content at the scale shown: its size, and its place in the window (centred on
  // full screen, where the window has the screen's size).
  void ShowScale(int percent);
  void PlaceContent();
  // In the middle of the screen.
  void Centre();
  QSize ContentSize() const;
  // The largest scale that fits the screen the window is on.
  int FittingScale() const;
  // A text of the model as the window shows it: the names the player typed as typed, the rest
  // in the window's language.
  QString Shown(const std::string& text, const std::string& control) const;

  std::filesystem::path m_dataDir;
  std::unique_ptr<QtPlatform> m_ownPlatform;
  ReplayRecorder* m_recorder;
  kelvane::Platform* m_platform;
  FormModel m_form;
  UserActions m_actions;
  QWidget* m_content = nullptr;  // every control, on the form's colour
  ShowText m_show;
  zarvel::CZarvelCtrl* m_stage = nullptr;  // owned by the window as its child widget
  std::unique_ptr<Game> m_game;
  std::unique_ptr<StageEvents> m_events;
  std::vector<std::unique_ptr<ControlView>> m_views;  // in the order of FormModel::All()
  std::map<std::string, ControlView*> m_byName;
  std::vector<uint64_t> m_seen;
  uint64_t m_formSeen = 0;
  uint64_t m_widgetsMirrored = 0;
  bool m_unloaded = false;
  std::string m_pointerShown;
  std::function<bool()> m_beforeTick;
  std::function<void()> m_afterTick;
  std::function<void(const std::string&)> m_afterAction;
  std::function<void()> m_viewChanged;
  int m_windowScale = kMinScale, m_shownScale = kMinScale;
  bool m_fullScreen = false;
  QPoint m_normalPlace;                      // where the window was before full screen
  std::filesystem::path m_screenshotFolder;  // empty: the player's pictures folder
  QLabel* m_notice = nullptr;
  QTimer* m_noticeTimer = nullptr;
};

}  // namespace kelvane
