/*
 * Builds the About dialog and the property page from Qt widgets, both showing a picture taken from
 * an 8-bit resource image. The property page reads the stage's values once when it is built. Apply
 * validates every field and only then writes the values back through the control's dispatch
 * Invoke, the same path a host's property puts take. OK applies and closes only on success, Apply
 * applies and stays open, and Cancel closes without writing.
 */
#include "stage/control/dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "stage/control/zarvel_ctrl.h"
#include "stage/image/dib.h"

namespace zarvel {

namespace {

// A picture compiled into the library, scaled up for the dialog.
QPixmap ResourcePicture(int number, int scale) {
  CDIB image;
  if (!image.LoadFromResource(number)) return {};
  QImage out(image.GetWidth(), image.GetHeight(), QImage::Format_RGB32);
  const uint8_t* table = image.ColorTable();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Each 8-bit pixel indexes a four-byte colour table entry stored blue, green, red, so entry
      // v's red is at v*4+2; a failed load above gives an empty pixmap and the label shows
      // nothing.
      const uint8_t v = *image.PixelAddress(x, y);
      out.setPixel(x, y, qRgb(table[v * 4 + 2], table[v * 4 + 1], table[v * 4]));
    }
  // Scaling by a whole factor with the default fast transformation repeats pixels, so a factor of
  // 3 turns each source pixel into a 3 by 3 block.
  return QPixmap::fromImage(out.scaled(out.size() * scale));
}

}  // namespace

void ShowZarvelAboutBox(QWidget* parent) {
  // The dialog lives on the stack: exec blocks until OK, and returning destroys the dialog along
  // with the labels and layouts that the layouts reparented to it.
  QDialog dialog(parent);
  dialog.setWindowTitle("About Zarvel Control");
  auto* icon = new QLabel;
  icon->setPixmap(ResourcePicture(1, 3));
  auto* text = new QLabel(
      "<b>Zarvel Animation Control</b><br>Version 1.0<br><br>"
      "An 8-bit sprite stage: a scrolling background,<br>framed sprites, pixel collisions,<br>"
      "music and sound files.");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addWidget(text);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(row);
  layout->addWidget(buttons);
  dialog.exec();
}

CZarvelPropPage::CZarvelPropPage(CZarvelCtrl& control, QWidget* parent)
    : QDialog(parent), m_control(control) {
  setWindowTitle("Zarvel Properties General");
  const Stage& stage = control.GetStage();
  m_fps = new QLineEdit(QString::number(stage.GetFps()));
  m_fps->setToolTip("Used to set the speed at which animation is rendered to the screen.");
  m_width = new QLineEdit(QString::number(stage.GetWidth()));
  m_height = new QLineEdit(QString::number(stage.GetHeight()));
  m_autoSize = new QCheckBox("AutoSize");
  m_autoSize->setChecked(stage.GetAutoSize());
  auto* form = new QFormLayout;
  form->addRow("Frames per second", m_fps);
  form->addRow("Width", m_width);
  form->addRow("Height", m_height);
  form->addRow(QString(), m_autoSize);
  auto* picture = new QLabel;
  picture->setPixmap(ResourcePicture(202, 1));
  auto* row = new QHBoxLayout;
  row->addLayout(form);
  row->addSpacing(12);
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Apply);
  connect(buttons, &QDialogButtonBox::accepted, this, &CZarvelPropPage::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this,
          [this] { Apply(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

bool CZarvelPropPage::Check(QLineEdit* field, int low, int high, int& value) {
  bool ok = false;
  // Surrounding spaces are ignored, and text that is not an integer fails the same way as a value
  // out of range, e.g. Check(m_fps, 0, 50, v) refuses "60" and "abc" alike.
  value = field->text().trimmed().toInt(&ok);
  if (ok && value >= low && value <= high) return true;
  QMessageBox::warning(this, windowTitle(),
                       QString("Please enter an integer between %1 and %2.").arg(low).arg(high));
  field->setFocus();
  field->selectAll();
  return false;
}

bool CZarvelPropPage::Apply() {
  int fps, width, height;
  // The checks stop at the first refused field, and nothing is written unless all three pass, so
  // the control never gets a partial set of values.
  if (!Check(m_fps, 0, 50, fps) || !Check(m_width, 0, 1500, width) ||
      !Check(m_height, 0, 1000, height))
    return false;
  // The casts cannot wrap: every accepted value is at most 1500.
  m_control.Invoke(dispid::kFps, Access::PropertyPut, {Variant::Int16(static_cast<int16_t>(fps))});
  m_control.Invoke(dispid::kWidth, Access::PropertyPut,
                   {Variant::Int16(static_cast<int16_t>(width))});
  m_control.Invoke(dispid::kHeight, Access::PropertyPut,
                   {Variant::Int16(static_cast<int16_t>(height))});
  m_control.Invoke(dispid::kAutoSize, Access::PropertyPut,
                   {Variant::Bool(m_autoSize->isChecked())});
  return true;
}

void CZarvelPropPage::accept() {
  if (Apply()) QDialog::accept();
}

}  // namespace zarvel
