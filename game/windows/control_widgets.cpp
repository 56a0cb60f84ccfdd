/*
 * Gives the form's controls their user side: an edit field whose typing, caret and selection go to
 * the game instead of changing its own text, a combo made of an edit field over an always-shown
 * list, and an event filter that reports double clicks, the user's focus and keys. Text changes
 * only through the game. The field reports where its caret stands, hands the typed text over, and
 * ShowModel then shows what the model holds. Positions cross between the field's UTF-16 units and
 * the model's characters through Characters and Units.
 */
#include "game/windows/control_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "game/windows/qt_text.h"
#include "stage/control/zarvel_ctrl.h"

namespace kelvane {

TypedLineEdit::TypedLineEdit(QWidget* parent, std::string name, const UserActions& actions)
    : QLineEdit(parent), m_name(std::move(name)), m_actions(actions) {
  // Each caret move or selection change is told to the game at once, so the model's caret follows
  // the field between typed keys.
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { ReportSelection(); });
  connect(this, &QLineEdit::selectionChanged, this, [this] { ReportSelection(); });
}

void TypedLineEdit::ShowModel(const Control& c, const QString& shown) {
  if (text() != shown) setText(shown);
  setAlignment(QtAlignment(c.align));
  // Example: a model text of 3 characters shown as a translation of 5 gives different lengths.
  // m_modelLength becomes 3 and the caret goes to the end, and ReportSelection then reports 0 and
  // 3, so the next typed text replaces the whole model text.
  const int modelLength = Characters(Q(c.Text()), static_cast<int>(Q(c.Text()).size()));
  m_modelLength =
      Characters(shown, static_cast<int>(shown.size())) == modelLength ? -1 : modelLength;
  if (m_modelLength >= 0) {
    setCursorPosition(static_cast<int>(shown.size()));
    return;
  }
  // The model's caret and selection, counted in characters, become the field's UTF-16 positions.
  const int start = Units(shown, c.selStart);
  const int length = Units(shown, c.selStart + c.selLength) - start;
  if (length > 0)
    setSelection(start, length);
  else
    setCursorPosition(start);
}

void TypedLineEdit::keyPressEvent(QKeyEvent* event) {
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
    else if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
      event->accept();  // the game erased it, when the key reached it as the field's key event
    else
      event->ignore();
    return;
  }
  // The caret is reported before the text, so the game puts the text where the user put the caret;
  // the field itself never inserts it.
  ReportSelection();
  if (m_actions.type) m_actions.type(m_name, typed.toStdString());
}

void TypedLineEdit::ReportSelection() {
  // Nothing goes out while the field's signals are blocked, as ControlView::Mirror blocks them
  // while it sets the model's values.
  if (!m_actions.select || signalsBlocked()) return;
  if (m_modelLength >= 0) {
    m_actions.select(m_name, 0, m_modelLength);
    return;
  }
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

SimpleCombo::SimpleCombo(QWidget* parent, const std::string& name, const UserActions& actions)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  edit = new TypedLineEdit(this, name, actions);
  list = new QListWidget(this);
  layout->addWidget(edit);
  layout->addWidget(list, 1);
}

void SimpleCombo::FitRows() {
  // Without this activation the viewport may still have its old height.
  layout()->activate();  // the list's height, once the edit field has its own
  const int count = list->count();
  if (count == 0) return;
  const QFontMetrics metrics(list->font());
  int glyphs = 0;
  for (int i = 0; i < count; ++i)
    glyphs = std::max(glyphs, metrics.tightBoundingRect(list->item(i)->text()).height() + 2);
  const int fitting = list->viewport()->height() / count;
  // Example: a 150-pixel viewport with 10 entries fits 15 pixels a row; with lines of 18 and
  // glyphs of 14, the row is 15. A 100-pixel viewport fits 10 and is raised to 14. The min keeps
  // the lower bound from passing the upper, which std::clamp requires.
  const int height = std::clamp(fitting, std::min(glyphs, metrics.height()), metrics.height());
  for (int i = 0; i < count; ++i)
    if (list->item(i)->sizeHint().height() != height) list->item(i)->setSizeHint(QSize(0, height));
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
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
      // A key with no virtual code (0) is not passed to the game.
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

}  // namespace kelvane
