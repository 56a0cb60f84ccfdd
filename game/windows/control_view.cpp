#include "game/windows/control_view.h"

#include <QCheckBox>
#include <QCursor>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include "stage/control/zarvel_ctrl.h"

namespace kelvane {

namespace {

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor QtColor(Color c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

Qt::Alignment QtAlignment(Align align) {
  switch (align) {
    case Align::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Carets and selections: the model counts characters, Qt counts UTF-16 units, two for a
// character outside the basic plane.
int UnitsOfCharacterAt(const QString& text, qsizetype at) {
  return text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}
int Characters(const QString& text, int units) {
  int characters = 0;
  for (qsizetype at = 0; at < std::min<qsizetype>(units, text.size());
       at += UnitsOfCharacterAt(text, at))
    ++characters;
  return characters;
}
int Units(const QString& text, int characters) {
  qsizetype at = 0;
  for (int n = 0; n < characters && at < text.size(); ++n)
    at += UnitsOfCharacterAt(text, at);
  return static_cast<int>(at);
}

// An edit field whose typing goes to the game: each typed text is handed over with the caret
// where the user put it, and the field then shows what the game made of it.
class TypedLineEdit : public QLineEdit {
 public:
  TypedLineEdit(QWidget* parent, std::string name, const UserActions& actions)
      : QLineEdit(parent), m_name(std::move(name)), m_actions(actions) {
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    if (!printable || isReadOnly()) {
      // Moving the caret is the field's own business; changing the text is the game's.
      if (event->matches(QKeySequence::MoveToNextChar) ||
          event->matches(QKeySequence::MoveToPreviousChar) ||
          event->matches(QKeySequence::MoveToStartOfLine) ||
          event->matches(QKeySequence::MoveToEndOfLine) ||
          event->matches(QKeySequence::SelectNextChar) ||
          event->matches(QKeySequence::SelectPreviousChar) || event->key() == Qt::Key_Tab)
        QLineEdit::keyPressEvent(event);
      else
        event->ignore();
      return;
    }
    ReportSelection();
    if (m_actions.type) m_actions.type(m_name, typed.toStdString());
  }

 private:
  void ReportSelection() {
    if (!m_actions.select || signalsBlocked()) return;
    const QString current = text();
    if (hasSelectedText()) {
      const int start = selectionStart();
      m_actions.select(m_name, Characters(current, start),
                       Characters(current, start + static_cast<int>(selectedText().size())) -
                           Characters(current, start));
    } else {
      m_actions.select(m_name, Characters(current, cursorPosition()), 0);
    }
  }

  std::string m_name;
  const UserActions& m_actions;
};

// Check boxes and option buttons take a click anywhere on them, caption and blank alike.
template <class Button>
class WholeAreaButton : public Button {
 public:
  using Button::Button;

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A simple combo list: an edit field over a list that is always shown.
class SimpleCombo : public QWidget {
 public:
  SimpleCombo(QWidget* parent, const std::string& name, const UserActions& actions)
      : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit = new TypedLineEdit(this, name, actions);
    list = new QListWidget(this);
    layout->addWidget(edit);
    layout->addWidget(list, 1);
  }
  TypedLineEdit* edit;
  QListWidget* list;
};

// The events every control's widgets hand to the game besides their own signals: double clicks,
// the focus the user gives them, and the keys pressed while they have it. A focused button takes
// Enter and Space from the game (its click alone), not as Qt's press and release.
class ControlEvents : public QObject {
 public:
  ControlEvents(QObject* parent, std::string name, ControlKind kind, const UserActions& actions)
      : QObject(parent), m_name(std::move(name)), m_kind(kind), m_actions(actions) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (m_kind == ControlKind::Stage && event->type() != QEvent::FocusIn)
      return QObject::eventFilter(watched, event);  // the stage raises its own events
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        // A slider's click comes when the button is let go, after the value has moved.
        if (m_kind == ControlKind::Slider && m_actions.click &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
          m_actions.click(m_name);
        break;
      case QEvent::MouseButtonDblClick:
        if (m_actions.dblClick) m_actions.dblClick(m_name);
        break;
      case QEvent::FocusIn:
        // Only the user's own moves: the focus the game gives, or the window's activation,
        // brings nothing back.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
          case Qt::MouseFocusReason:
          case Qt::TabFocusReason:
          case Qt::BacktabFocusReason:
          case Qt::ShortcutFocusReason:
            if (m_actions.focus) m_actions.focus(m_name);
            break;
          default:
            break;
        }
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int code =
            zarvel::VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
        if (code != 0 && m_actions.key)
          m_actions.key(code, event->type() == QEvent::KeyPress,
                        zarvel::ShiftStateOf(key->modifiers()));
        const bool buttonKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space;
        if (m_kind == ControlKind::Button && buttonKey) return true;
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::string m_name;
  ControlKind m_kind;
  const UserActions& m_actions;
};

// Captions place their words with runs of blanks, measured for the faces of another system. A
// caption wider than its label here loses blanks, one at a time from its longest run and the
// widest first, until it fits: the words keep their order and their sides as far as the room
// allows.
QString FittedCaption(QString text, const QFont& font, int room) {
  const QFontMetrics metrics(font);
  while (metrics.horizontalAdvance(text) > room) {
    qsizetype run = -1, runLength = 0;
    for (qsizetype i = 0; i < text.size();) {
      qsizetype end = i;
      while (end < text.size() && text[end].isSpace())
        ++end;
      if (end - i > runLength) run = i, runLength = end - i;
      i = std::max(end, i + 1);
    }
    if (run < 0) break;
    qsizetype at = run;
    for (qsizetype k = run; k < run + runLength; ++k)
      if (text[k] == QChar(0x3000)) {  // the ideographic space, a whole character wide
        at = k;
        break;
      }
    text.remove(at, 1);
  }
  return text;
}

void MirrorLineEdit(QLineEdit* edit, const Control& c) {
  const QString text = Q(c.Text());
  if (edit->text() != text) edit->setText(text);
  edit->setAlignment(QtAlignment(c.align));
  const int start = Units(text, c.selStart);
  const int length = Units(text, c.selStart + c.selLength) - start;
  if (length > 0)
    edit->setSelection(start, length);
  else
    edit->setCursorPosition(start);
}

QString ColourStyle(const char* type, const Control& c, bool background) {
  QString style = QString("%1 { color: %2;").arg(type, QtColor(c.foreColor).name());
  if (background) style += QString(" background-color: %1;").arg(QtColor(c.backColor).name());
  return style + " }";
}

// A button in its own colours, square and raised; pressed in while held down or chosen.
QString RaisedStyle(const Control& c) {
  return ColourStyle("QPushButton", c, true).replace("}", "border: 2px outset #c0c0c0; }") +
         QString(
             " QPushButton:pressed, QPushButton:checked { background-color: %1;"
             " border: 2px inset #808080; }")
             .arg(QtColor(c.backColor).darker(112).name());
}

}  // namespace

QString UiFontFamily() {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"IPAPGothic", "IPAexGothic", "IPAGothic", "Noto Sans CJK JP",
                             "VL PGothic", "Droid Sans Fallback"})
    if (installed.contains(family)) return family;
  return QFont().family();
}

ControlView::ControlView(Control& control, QWidget* parent, const UserActions& actions,
                         const std::string& picture, QWidget* stage)
    : m_control(control) {
  const std::string name = control.name;
  switch (control.kind) {
    case ControlKind::Button: {
      auto* button = new QPushButton(parent);
      QObject::connect(button, &QPushButton::clicked, button, [name, &actions] {
        if (actions.click) actions.click(name);
      });
      m_widget = button;
      break;
    }
    case ControlKind::Text:
      if (control.multiLine) {
        auto* text = new QPlainTextEdit(parent);
        text->setReadOnly(true);
        m_widget = text;
      } else {
        m_widget = new TypedLineEdit(parent, name, actions);
      }
      break;
    case ControlKind::Label:
      m_widget = new QLabel(parent);
      break;
    case ControlKind::Check: {
      auto* check = new WholeAreaButton<QCheckBox>(parent);
      QObject::connect(check, &QCheckBox::clicked, check, [name, &actions] {
        if (actions.click) actions.click(name);
      });
      m_widget = check;
      break;
    }
    case ControlKind::Option: {
      QAbstractButton* option = nullptr;
      if (control.pushStyle) {
        option = new QPushButton(parent);
        option->setCheckable(true);
      } else {
        option = new WholeAreaButton<QRadioButton>(parent);
      }
      option->setAutoExclusive(false);  // the game chooses, and clears the others
      QObject::connect(option, &QAbstractButton::clicked, option, [name, &actions] {
        if (actions.click) actions.click(name);
      });
      m_widget = option;
      break;
    }
    case ControlKind::Slider:
    case ControlKind::ScrollBar: {
      QAbstractSlider* slider = nullptr;
      if (control.kind == ControlKind::Slider) {
        auto* s = new QSlider(Qt::Horizontal, parent);
        s->setTickPosition(QSlider::TicksBelow);
        slider = s;
      } else {
        slider = new QScrollBar(Qt::Horizontal, parent);
      }
      QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [name, &actions](int v) {
        if (actions.set) actions.set(name, v);
      });
      m_widget = slider;
      break;
    }
    case ControlKind::Combo: {
      auto* combo = new SimpleCombo(parent, name, actions);
      QObject::connect(combo->list, &QListWidget::itemClicked, combo,
                       [name, &actions, combo](QListWidgetItem* item) {
                         if (actions.set) actions.set(name, combo->list->row(item));
                       });
      m_widget = combo;
      break;
    }
    case ControlKind::Picture:
    case ControlKind::Image: {
      auto* label = new QLabel(parent);
      if (!picture.empty()) {
        label->setPixmap(QPixmap(Q(picture)));
        label->setScaledContents(true);
      }
      m_widget = label;
      break;
    }
    case ControlKind::Progress: {
      auto* progress = new QProgressBar(parent);
      progress->setTextVisible(false);
      m_widget = progress;
      break;
    }
    case ControlKind::Stage:
      m_widget = stage ? stage : new QWidget(parent);
      m_widget->setParent(parent);
      break;
  }
  m_widget->setObjectName(Q(name));
  FollowEvents(name, actions);
  Mirror();
}

// A tooltip shown while the pointer rests on the control changes with it (the stage's counts
// down a hold); otherwise it comes the next time the pointer rests there.
void ControlView::ShowToolTip(const QString& text) {
  m_widget->setToolTip(text);
  if (!QToolTip::isVisible() || !m_widget->isVisible()) return;
  const QPoint pointer = QCursor::pos();
  if (!m_widget->rect().contains(m_widget->mapFromGlobal(pointer))) return;
  if (text.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(pointer, text, m_widget);
}

// The widget and the widgets it is made of (a combo's edit field and list, a list's viewport).
void ControlView::FollowEvents(const std::string& name, const UserActions& actions) {
  auto* events = new ControlEvents(m_widget, name, m_control.kind, actions);
  m_widget->installEventFilter(events);
  for (QWidget* part : m_widget->findChildren<QWidget*>())
    part->installEventFilter(events);
}

void ControlView::Mirror() {
  const Control& c = m_control;
  const QSignalBlocker blocker(m_widget);
  m_widget->setGeometry(c.left, c.top, c.width, c.height);
  m_widget->setEnabled(c.enabled);
  m_widget->setVisible(c.visible);
  if (m_widget->toolTip() != Q(c.toolTip)) ShowToolTip(Q(c.toolTip));
  if (c.kind != ControlKind::Stage) {
    QFont font(UiFontFamily());
    font.setPixelSize(static_cast<int>(c.fontSize * 96 / 72 + 0.5));
    font.setBold(c.bold);
    m_widget->setFont(font);
  }
  MirrorKind();
}

void ControlView::MirrorKind() {
  const Control& c = m_control;
  switch (c.kind) {
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(m_widget);
      button->setText(Q(c.caption));
      // A button with a colour of its own shows it, square and raised, pressed in while held
      // down; it fills its whole place. The others look as the system draws them.
      const bool coloured = c.backColor != Rgb(255, 255, 255);
      button->setStyleSheet(coloured ? RaisedStyle(c) : QString());
      button->ensurePolished();  // the style sheet's polish would clear what is set before it
      button->setAttribute(Qt::WA_OpaquePaintEvent, coloured);
      break;
    }
    case ControlKind::Text:
      m_widget->setStyleSheet(ColourStyle(c.multiLine ? "QPlainTextEdit" : "QLineEdit", c, true)
                                  .replace("}", "border: none; }"));
      // A text box fills its whole place: the stage under one need not be painted. Set after
      // the style sheet's polish, which would clear it.
      m_widget->ensurePolished();
      m_widget->setAttribute(Qt::WA_OpaquePaintEvent);
      if (c.multiLine) {
        auto* text = static_cast<QPlainTextEdit*>(m_widget);
        if (text->toPlainText() != Q(c.Text())) text->setPlainText(Q(c.Text()));
      } else {
        MirrorLineEdit(static_cast<QLineEdit*>(m_widget), c);
      }
      break;
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(m_widget);
      label->setText(FittedCaption(Q(c.caption), label->font(), label->contentsRect().width()));
      label->setAlignment(QtAlignment(c.align));
      label->setStyleSheet(ColourStyle("QLabel", c, true));
      break;
    }
    case ControlKind::Check:
    case ControlKind::Option: {
      auto* button = static_cast<QAbstractButton*>(m_widget);
      button->setText(Q(c.caption));
      button->setChecked(c.value != 0);
      if (c.pushStyle) {
        m_widget->setStyleSheet(RaisedStyle(c));  // pressed in while chosen
        break;
      }
      m_widget->setStyleSheet(
          ColourStyle(c.kind == ControlKind::Check ? "QCheckBox" : "QRadioButton", c, true));
      break;
    }
    case ControlKind::Slider:
    case ControlKind::ScrollBar: {
      auto* slider = static_cast<QAbstractSlider*>(m_widget);
      slider->setRange(c.min, c.max);
      slider->setSingleStep(c.smallChange);
      slider->setPageStep(c.largeChange);
      slider->setValue(c.value);
      break;
    }
    case ControlKind::Combo: {
      auto* combo = static_cast<SimpleCombo*>(m_widget);
      const QSignalBlocker editBlocker(combo->edit), listBlocker(combo->list);
      MirrorLineEdit(combo->edit, c);
      combo->setStyleSheet(ColourStyle("QLineEdit, QListWidget", c, true));
      QStringList entries;
      for (const std::string& entry : c.list.get())
        entries << Q(entry);
      bool same = combo->list->count() == entries.size();
      for (int i = 0; same && i < entries.size(); ++i)
        same = combo->list->item(i)->text() == entries[i];
      if (!same) {
        combo->list->clear();
        combo->list->addItems(entries);
      }
      combo->list->setCurrentRow(c.listIndex);
      break;
    }
    case ControlKind::Picture:
    case ControlKind::Image:
      if (!static_cast<QLabel*>(m_widget)->pixmap().isNull()) break;
      m_widget->setStyleSheet(
          QString("QLabel { background-color: %1; }").arg(QtColor(c.backColor).name()));
      break;
    case ControlKind::Progress: {
      auto* progress = static_cast<QProgressBar*>(m_widget);
      progress->setRange(c.min, c.max);
      progress->setValue(std::clamp(c.value.get(), c.min.get(), c.max.get()));
      break;
    }
    case ControlKind::Stage:
      break;
  }
}

}  // namespace kelvane
