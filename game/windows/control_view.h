// One control of the form model as a real Qt widget: made once for the control's kind, mirrored
// from the model's properties whenever the control has changed, and handing the user's actions
// back to the game through the same entry points headless scripts use.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "game/form/form_model.h"
#include "game/windows/qt_text.h"

namespace kelvane {

// What the user did to a control: clicked it, set it to a value (a list: picked an entry), typed
// text into it, double-clicked it, gave it the focus, or pressed a key while it had the focus.
struct UserActions {
  std::function<void(const std::string& control)> click;
  std::function<void(const std::string& control)> dblClick;
  std::function<void(const std::string& control)> focus;
  // A virtual key code going down or up, with the Shift, Ctrl and Alt state.
  std::function<void(int key, bool down, int shift)> key;
  std::function<void(const std::string& control, int value)> set;
  std::function<void(const std::string& control, const std::string& text)> type;
  // The caret or the selection moved in an edit field (characters, not bytes).
  std::function<void(const std::string& control, int selStart, int selLength)> select;
};

// What a control shows for a text of the model (a caption, a tooltip, a list's entry): the text
// in the window's language. `control` names the control that shows it.
using ShowText = std::function<QString(const std::string& text, const std::string& control)>;

class ControlView {
 public:
  // Makes the widget of `control` on `parent`. `picture` is the image a picture or image control
  // shows (none when empty). The stage is made by its own library and given as `stage`. The
  // texts show through `show`, as the model has them without it.
  ControlView(Control& control, QWidget* parent, const UserActions& actions,
              const std::string& picture, QWidget* stage = nullptr, const ShowText* show = nullptr);
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  // Brings every property of the widget to the model's values. The user's own actions are not
  // raised by it.
  void Mirror();

  // The window's scale: the control's place and face grow by it. Mirror shows it.
  void SetScale(double scale) { m_scale = scale; }

  QWidget* Widget() const { return m_widget; }
  const Control& Model() const { return m_control; }

 private:
  void MirrorKind();
  bool OneLineText() const;
  // The control's own face at the window's scale.
  QFont Face() const;
  static void SetFont(QWidget* widget, const QFont& font);
  static void SetStyleSheet(QWidget* widget, const QString& style);
  void ShowToolTip(const QString& text);
  void FollowEvents(const std::string& name, const UserActions& actions);
  QString Shown(const std::string& text) const;

  Control& m_control;
  const ShowText* m_show;
  QWidget* m_widget = nullptr;
  double m_scale = 1;
  FittedPixelSizes m_fitted;  // a one-line text box's faces for its texts
};

// A place on the form at the window's scale: each edge moves by the scale, so that controls that
// meet at one scale meet at every other.
QRect ScaledRect(int left, int top, int width, int height, double scale);

// The family of the window's Japanese UI face on this machine, and of the splash's title face.
// The same face in every locale.
QString UiFontFamily();
// Whether a face of that family (its own, not a stand-in) is installed, in any locale.
bool FontInstalled(const QString& family);

}  // namespace kelvane
