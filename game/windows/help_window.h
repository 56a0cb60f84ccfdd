// The help window: the game's manual as a read-only text. A click anywhere on it, or any key,
// hides it; it is made on first use and kept hidden between uses.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace kelvane {

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  // Shows the window modally; returns when it is hidden.
  void ShowModal();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPlainTextEdit* m_text;
};

}  // namespace kelvane
