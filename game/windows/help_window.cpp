#include "game/windows/help_window.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

#include "game/windows/control_view.h"
#include "game/windows/help_text.h"
#include "game/windows/language/help_text_en.h"
#include "game/windows/language/language_choice.h"
#include "game/windows/language/translation.h"

namespace kelvane {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(687, 689);
  m_text = new QPlainTextEdit(this);
  m_text->setGeometry(2, 2, 683, 687);
  m_text->setReadOnly(true);
  m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setStyleSheet("QPlainTextEdit { color: #000000; background-color: #c0ffc0; }");
  QFont font(UiFontFamily());
  font.setPixelSize(14);  // the longest line of the manual fits the window
  m_text->setFont(font);
  // The keys and clicks of the text come to the window first.
  m_text->installEventFilter(this);
  m_text->viewport()->installEventFilter(this);
}

// The manual in the window's language: the English one is written for its own readers, not
// translated line by line.
void HelpWindow::ShowModal() {
  setWindowTitle(ShownText(kHelpCaption));
  const QString text =
      QString::fromUtf8(CurrentLanguage() == kEnglish ? kEnglishHelpText : kHelpText);
  if (m_text->toPlainText() != text) m_text->setPlainText(text);
  m_text->moveCursor(QTextCursor::Start);
  exec();
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
    hide();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void HelpWindow::keyPressEvent(QKeyEvent*) {
  hide();
}

void HelpWindow::mousePressEvent(QMouseEvent*) {
  hide();
}

}  // namespace kelvane
