#include "game/windows/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

#include "game/core/text.h"
#include "game/records/list_entries.h"
#include "game/replay/replay_recorder.h"
#include "game/windows/language/language_choice.h"
#include "game/windows/language/translation.h"
#include "game/windows/screenshot.h"
#include "stage/control/class_factory.h"
#include "stage/control/zarvel_ctrl.h"

namespace kelvane {

namespace {

// The frame the window system draws around the client area: the form model's size is the outer
// size of the window.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 38;

}  // namespace

// The stage's events go to the game, and the window mirrors what the game changed.
class GameWindow::StageEvents : public zarvel::ZarvelEvents {
 public:
  explicit StageEvents(GameWindow& window) : m_window(window) {}
  void Timer() override {
    // A message box a tick has opened runs the event loop, and the stage's timer goes on firing
    // under it: the world waits until it is answered, and nothing is asked twice.
    if (m_inTick) return;
    m_inTick = true;
    if (!m_window.m_beforeTick || m_window.m_beforeTick()) {
      m_window.GetGame().Timer();
      if (m_window.m_recorder) m_window.m_recorder->TickDone();
      m_window.Mirror();
      m_window.ShowProblems();
      if (m_window.m_afterTick) m_window.m_afterTick();
    }
    m_inTick = false;
  }
  void MouseDown(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    if (m_window.m_recorder) m_window.m_recorder->Mouse(MouseAction::Down, button, x, y);
    m_window.GetGame().MouseDown(button, shift, x, y);
    m_window.Mirror();
  }
  void MouseMove(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    if (m_window.m_recorder) m_window.m_recorder->Mouse(MouseAction::Move, button, x, y);
    m_window.GetGame().MouseMove(button, shift, x, y);
    m_window.Mirror();
  }
  void MouseUp(int16_t button, int16_t shift, int32_t x, int32_t y) override {
    if (m_window.m_recorder) m_window.m_recorder->Mouse(MouseAction::Up, button, x, y);
    m_window.GetGame().MouseUp(button, shift, x, y);
    m_window.Mirror();
  }

  bool InTick() const { return m_inTick; }
  // Runs `step` as a tick runs: the timer's ticks wait until it is done.
  void AsTick(const std::function<void()>& step) {
    m_inTick = true;
    step();
    m_inTick = false;
  }

 private:
  GameWindow& m_window;
  bool m_inTick = false;
};

GameWindow::GameWindow(const std::filesystem::path& dataDir, kelvane::Platform* platform,
                       QWidget* parent, ReplayRecorder* recorder)
    : QWidget(parent), m_dataDir(dataDir), m_recorder(recorder), m_platform(platform) {
  if (!m_platform) {
    m_ownPlatform = std::make_unique<QtPlatform>(this);
    // A box opened from inside a handler or a tick finds the window as the game left it: the
    // final score it names is already in the score box.
    m_ownPlatform->SetBeforeModal([this] { Mirror(); });
    m_platform = m_ownPlatform.get();
  }
  if (m_recorder) m_platform = &m_recorder->Watch(*m_platform);
  m_stage = zarvel::CreateControl("ZARVEL.ZarvelCtrl.1", this);
  m_game = std::make_unique<Game>(*m_platform, m_stage->Core(), m_form, dataDir);
  m_events = std::make_unique<StageEvents>(*this);
  m_stage->SetEvents(m_events.get());

  m_actions.click = [this](const std::string& control) { Click(control); };
  m_actions.set = [this](const std::string& control, int value) { Set(control, value); };
  m_actions.dblClick = [this](const std::string& control) { DblClick(control); };
  m_actions.focus = [this](const std::string& control) { Focus(control); };
  m_actions.key = [this](int key, bool down, int shift) { Key(key, down, shift); };
  m_actions.type = [this](const std::string& control, const std::string& text) {
    Type(control, text);
  };
  m_actions.select = [this](const std::string& control, int start, int length) {
    Select(control, start, length);
  };

  m_show = [this](const std::string& text, const std::string& control) {
    return Shown(text, control);
  };
  m_content = new QWidget(this);
  for (Control* control : m_form.All()) {
    QWidget* parentWidget = m_content;
    if (!control->container.empty())
      if (ControlView* panel = m_byName[control->container]) parentWidget = panel->Widget();
    auto view = std::make_unique<ControlView>(
        *control, parentWidget, m_actions, PictureOf(*control),
        control->kind == ControlKind::Stage ? m_stage : nullptr, &m_show);
    m_byName[control->name] = view.get();
    m_views.push_back(std::move(view));
  }
  m_stage->lower();  // the tool points, the distance and the start button lie over its top
  // The record lists' edit fields take no longer a name than the lists keep.
  for (const auto& [combo, length] :
       {std::pair{"Combo1", kChildEditMaxLength}, std::pair{"Combo2", kTopEditMaxLength}})
    if (QWidget* widget = WidgetOf(combo))
      if (auto* edit = widget->findChild<QLineEdit*>()) edit->setMaxLength(length);
  m_form.ChangedSince(m_seen);

  setWindowTitle(ShownText(m_form.caption));
  // A language the window cannot show is said with the problems found at start-up.
  if (!LanguageProblem().empty()) m_platform->ReportProblem(LanguageProblem());
  setStyleSheet(QString());
  // Black around the content on full screen; the content in the form's colour.
  for (QWidget* widget : {static_cast<QWidget*>(this), m_content}) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, widget == this ? QColor(Qt::black) : QColor(0, 128, 128));
    widget->setPalette(palette);
  }
  PlaceContent();
  MakeShortcuts();
  Centre();
}

void GameWindow::Centre() {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

GameWindow::~GameWindow() {
  m_stage->SetEvents(nullptr);
  // A picture still being written is finished, and its notice goes with the window.
  QThreadPool::globalInstance()->waitForDone();
}

void GameWindow::Start() {
  m_game->Form_Load();
  Mirror();
  // Once the window is up, so that the message box stands over it.
  QTimer::singleShot(0, this, [this] { ShowProblems(); });
}

void GameWindow::ShowProblems() {
  if (!m_ownPlatform) return;
  const std::vector<std::string> problems = m_ownPlatform->TakeProblems();
  if (problems.empty()) return;
  std::string text;
  for (const std::string& problem : problems)
    text += (text.empty() ? "" : "\n") + problem;
  m_ownPlatform->MessageBox(text, kProgramTitle, MessageButtons::Ok);
}

void GameWindow::Mirror() {
  for (Control* control : m_form.ChangedSince(m_seen)) {
    m_byName[control->name]->Mirror();
    ++m_widgetsMirrored;
  }
  if (m_form.revision.Count() != m_formSeen) {
    m_formSeen = m_form.revision.Count();
    setWindowTitle(ShownText(m_form.caption));
    PlaceContent();
    ShowPointer(m_form.pointerPicture);
    ShowFocus(m_form.focus);
  }
}

void GameWindow::SetLanguage(const std::string& language) {
  if (!InstallLanguage(language, m_dataDir)) m_platform->ReportProblem(LanguageProblem());
  for (const auto& view : m_views)
    view->Mirror();
  setWindowTitle(ShownText(m_form.caption));
  ShowProblems();
}

QString GameWindow::Shown(const std::string& text, const std::string& control) const {
  // The marker over a child, the stage's hint and the board that shows it name a child.
  static const std::set<std::string> kShowNames = {"Text24", "Zarvel1", "Text38"};
  if (kShowNames.contains(control))
    for (const std::string& entry : m_form.Combo1.list.get())
      if (!text.empty() && Mid(entry, kChildNameStart) == text) return QString::fromStdString(text);
  return ShownText(text, control);
}

// The control the game gives the keyboard focus has it on the screen too; the focus the user
// gives comes back through Focus.
void GameWindow::ShowFocus(const std::string& control) {
  QWidget* widget = WidgetOf(control);
  if (!widget || widget->hasFocus()) return;
  if (auto* combo = widget->findChild<QLineEdit*>()) widget = combo;  // a combo's edit field
  if (widget->isEnabled() && widget->isVisibleTo(this)) widget->setFocus(Qt::OtherFocusReason);
}

bool GameWindow::Click(const std::string& control) {
  if (m_recorder) m_recorder->Click(control);
  const bool done = m_game->UserClick(control);
  Mirror();
  if (done && m_afterAction) m_afterAction(control);
  return done;
}

bool GameWindow::Set(const std::string& control, int value) {
  if (m_recorder) m_recorder->Set(control, value);
  const bool done = m_game->UserSet(control, value);
  Mirror();
  if (done && m_afterAction) m_afterAction(control);
  return done;
}

bool GameWindow::Type(const std::string& control, const std::string& text) {
  if (m_recorder) m_recorder->Type(control, text);
  const bool done = m_game->UserType(control, text);
  Mirror();
  return done;
}

bool GameWindow::DblClick(const std::string& control) {
  if (m_recorder) m_recorder->DblClick(control);
  const bool done = m_game->UserDblClick(control);
  Mirror();
  return done;
}

bool GameWindow::Focus(const std::string& control) {
  if (m_recorder) m_recorder->Focus(control);
  const bool done = m_game->UserFocus(control);
  Mirror();
  return done;
}

bool GameWindow::Select(const std::string& control, int start, int length) {
  if (m_recorder) m_recorder->Select(control, start, length);
  return m_game->UserSelect(control, start, length);
}

void GameWindow::Key(int virtualKey, bool down, int shift) {
  if (m_recorder) m_recorder->Key(virtualKey, down);
  m_game->UserKey(virtualKey, down, shift);
  Mirror();
}

bool GameWindow::StepFrame() {
  if (QApplication::activeModalWidget() || m_events->InTick()) return false;
  bool done = false;
  m_events->AsTick([&] {
    if (m_recorder) m_recorder->Step();
    done = m_game->StepFrame();
    Mirror();
    ShowProblems();
  });
  return done;
}

QWidget* GameWindow::WidgetOf(const std::string& control) const {
  const auto it = m_byName.find(control);
  return it == m_byName.end() ? nullptr : it->second->Widget();
}

// The window's pointer takes the picture of one of the hidden pointer images, its hot spot in the
// middle of the hand.
void GameWindow::ShowPointer(const std::string& image) {
  if (image == m_pointerShown) return;
  m_pointerShown = image;
  Control* control = m_form.Find(image);
  QPixmap picture(QString::fromStdString(control ? PictureOf(*control) : std::string()));
  if (!picture.isNull() && m_shownScale != kMinScale)
    picture = picture.scaled(
        picture.size() * m_shownScale / kMinScale, Qt::IgnoreAspectRatio,
        m_shownScale % kMinScale == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
  if (picture.isNull())
    unsetCursor();
  else
    setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
}

// The pictures the window shows of its own: the title and the signal lamps, lit and unlit.
std::string GameWindow::PictureOf(const Control& control) const {
  static const std::map<std::string, const char*> kPictures = {{"Picture3", "title.gif"},
                                                               {"Image6", "lamp_green_off.gif"},
                                                               {"Image9", "lamp_green_on.gif"},
                                                               {"Image7", "lamp_yellow_off.gif"},
                                                               {"Image10", "lamp_yellow_on.gif"},
                                                               {"Image8", "lamp_red_off.gif"},
                                                               {"Image11", "lamp_red_on.gif"},
                                                               {"Image1", "pointer_grip_left.gif"},
                                                               {"Image2", "pointer_open_left.gif"},
                                                               {"Image3", "pointer_grip_right.gif"},
                                                               {"Image4", "pointer_open_right.gif"},
                                                               {"Image5", "pointer_heli.gif"}};
  const auto it = kPictures.find(control.name);
  return it == kPictures.end() ? std::string() : (m_dataDir / "ui" / it->second).string();
}

QSize GameWindow::ContentSize() const {
  return ScaledRect(0, 0, m_form.width - kFrameWidth, m_form.height - kFrameHeight,
                    m_shownScale / 100.0)
      .size();
}

void GameWindow::PlaceContent() {
  const QSize content = ContentSize();
  if (m_fullScreen) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_content->setGeometry(
        QRect(QPoint((width() - content.width()) / 2, (height() - content.height()) / 2), content));
  } else {
    setFixedSize(content);
    m_content->setGeometry(QRect(QPoint(0, 0), content));
  }
}

void GameWindow::ShowScale(int percent) {
  percent = std::clamp(percent, kMinScale, kMaxScale);
  if (percent == m_shownScale) return;
  m_shownScale = percent;
  const double scale = percent / 100.0;
  m_stage->SetScale(scale);
  for (const auto& view : m_views) {
    view->SetScale(scale);
    view->Mirror();
  }
  // The pointer's picture grows too.
  const std::string pointer = std::exchange(m_pointerShown, {});
  ShowPointer(pointer);
  const QPoint middle = geometry().center();
  PlaceContent();
  if (!isVisible()) {
    Centre();  // a scale put back at start
  } else if (!m_fullScreen) {
    // The window grows and shrinks about its middle, and stays on the screen where it can.
    QRect place = geometry();
    place.moveCenter(middle);
    if (const QScreen* screen = this->screen()) {
      const QRect room = screen->availableGeometry();
      place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() - place.width())));
      place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() - place.height())));
    }
    move(place.topLeft());
  }
}

int GameWindow::FittingScale() const {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return kMinScale;
  const QSize room = screen->geometry().size();
  const QSize form(m_form.width - kFrameWidth, m_form.height - kFrameHeight);
  int percent = kMaxScale;
  while (percent > kMinScale && (form.width() * percent / 100 > room.width() ||
                                 form.height() * percent / 100 > room.height()))
    percent -= kScaleStep;
  return percent;
}

void GameWindow::SetScalePercent(int percent) {
  m_windowScale = std::clamp(percent / kScaleStep * kScaleStep, kMinScale, kMaxScale);
  if (!m_fullScreen) ShowScale(m_windowScale);
}

void GameWindow::Zoom(int steps) {
  if (m_fullScreen) {
    ShowScale(steps == 0 ? kMinScale : std::min(m_shownScale + steps * kScaleStep, FittingScale()));
    return;
  }
  SetScalePercent(steps == 0 ? kMinScale : m_windowScale + steps * kScaleStep);
  if (m_viewChanged) m_viewChanged();
}

void GameWindow::SetFullScreen(bool on) {
  if (on == m_fullScreen) return;
  m_fullScreen = on;
  if (on) {
    m_normalPlace = pos();
    PlaceContent();  // free to take the screen's size
    showFullScreen();
    // Without a window manager to take the request, the window takes the screen itself.
    if (const QScreen* screen = this->screen()) setGeometry(screen->geometry());
    ShowScale(FittingScale());
  } else {
    showNormal();
    ShowScale(m_windowScale);
  }
  PlaceContent();  // also when the scale stayed as it was
  if (!on) move(m_normalPlace);
  if (m_viewChanged) m_viewChanged();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_fullScreen) PlaceContent();
}

void GameWindow::SaveScreenshot() {
  const std::filesystem::path folder =
      m_screenshotFolder.empty() ? PicturesFolder() : m_screenshotFolder;
  kelvane::SaveScreenshot(
      PictureOfWindow(*this), folder, this,
      [this](const std::filesystem::path& file, const QString& problem) {
        ShowNotice(ShownText(file.empty() ? "画面を保存できません: " + problem.toStdString()
                                          : "画面を保存しました: " + file.string()));
      });
}

void GameWindow::ShowNotice(const QString& text) {
  if (text.isEmpty()) {
    if (m_notice) m_notice->hide();
    return;
  }
  if (!m_notice) {
    m_notice = new QLabel(this);
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    QObject::connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
  }
  const double scale = m_shownScale / 100.0;
  QFont font(UiFontFamily());
  font.setPixelSize(static_cast<int>(14 * scale));
  m_notice->setFont(font);
  m_notice->setStyleSheet(
      QString("QLabel { color: white; background-color: rgba(0, 0, 0, 190); padding: %1px; }")
          .arg(static_cast<int>(6 * scale)));
  m_notice->setText(text);
  m_notice->adjustSize();
  // Over the bottom of the stage, in the middle.
  const QRect stage = m_stage->geometry().translated(m_content->pos());
  const int width = std::min(m_notice->width(), stage.width());
  m_notice->setGeometry(stage.center().x() - width / 2,
                        stage.bottom() - m_notice->height() - static_cast<int>(12 * scale), width,
                        m_notice->height());
  m_notice->show();
  m_notice->raise();
  m_noticeTimer->start(4000);
}

QString GameWindow::NoticeShown() const {
  return m_notice && m_notice->isVisibleTo(this) ? m_notice->text() : QString();
}

// Closing the window runs the unload handler once: the sounds stop and the sound library closes.
void GameWindow::closeEvent(QCloseEvent* event) {
  if (!m_unloaded) {
    m_unloaded = true;
    if (m_recorder) m_recorder->End(*m_game);
    m_game->Form_Unload();
  }
  event->accept();
}

}  // namespace kelvane
