// The control's own dialogs: the About box and the property page.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace zarvel {

class CZarvelCtrl;

// The modal About dialog: the control's picture, a few lines of text and an OK button.
void ShowZarvelAboutBox(QWidget* parent);

// The property page: Frames per second (0..50), Width (0..1500), Height (0..1000) and AutoSize,
// read from the control when it opens and written back when applied. A value outside its range
// is refused with a message and its field keeps the focus.
class CZarvelPropPage : public QDialog {
 public:
  CZarvelPropPage(CZarvelCtrl& control, QWidget* parent = nullptr);
  // Writes the fields to the control; false (with the message shown) when a field is refused.
  bool Apply();

  QLineEdit* FpsField() const { return m_fps; }
  QLineEdit* WidthField() const { return m_width; }
  QLineEdit* HeightField() const { return m_height; }
  QCheckBox* AutoSizeBox() const { return m_autoSize; }

  void accept() override;

 private:
  bool Check(QLineEdit* field, int low, int high, int& value);

  CZarvelCtrl& m_control;
  QLineEdit* m_fps;
  QLineEdit* m_width;
  QLineEdit* m_height;
  QCheckBox* m_autoSize;
};

}  // namespace zarvel
