// The widgets the window builds its controls of, beyond Qt's own: an edit field whose typing goes
// to the game, check boxes and options that take a click anywhere on them, a simple combo list,
// and the filter that hands a control's double clicks, focus and keys to the game.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QWidget>
#include <string>

#include "game/form/form_model.h"
#include "game/windows/control_view.h"

namespace kelvane {

// An edit field whose typing goes to the game: each typed text is handed over with the caret
// where the user put it, and the field then shows what the game made of it.
class TypedLineEdit : public QLineEdit {
 public:
  TypedLineEdit(QWidget* parent, std::string name, const UserActions& actions);
  // Shows `shown`, the control's text as the window shows it, with the control's alignment,
  // caret and selection. A text shown in another language with another number of characters
  // has no caret of the model's: the caret stands behind it, and what is typed there replaces
  // the whole text.
  void ShowModel(const Control& c, const QString& shown);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReportSelection();

  std::string m_name;
  const UserActions& m_actions;
  int m_modelLength = -1;  // the model text's characters when the field shows another length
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
  SimpleCombo(QWidget* parent, const std::string& name, const UserActions& actions);
  // Rows a little closer than the font's lines when that shows every entry whole (the top-10's
  // ten places in the list's height), never closer than the glyphs' own size.
  void FitRows();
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string m_name;
  ControlKind m_kind;
  const UserActions& m_actions;
};

}  // namespace kelvane
