#include "game/windows/control_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolTip>
#include <cmath>

#include "game/windows/control_widgets.h"
#include "game/windows/qt_text.h"

namespace kelvane {

namespace {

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

QRect ScaledRect(int left, int top, int width, int height, double scale) {
  const auto edge = [scale](int at) { return static_cast<int>(std::lround(at * scale)); };
  return QRect(QPoint(edge(left), edge(top)),
               QPoint(edge(left + width) - 1, edge(top + height) - 1));
}

bool FontInstalled(const QString& family) {
  // Asked of the face a font of that name finds, by the name its file gives itself or the name
  // the font database shows: the database names families in the desktop's language ("IPA P
  // ゴシック" in a Japanese locale) and does not know them there by their other names, and a
  // missing face is replaced by another, which answers to neither.
  const QFont font(family);
  return QRawFont::fromFont(font).familyName() == family || QFontInfo(font).family() == family;
}

QString UiFontFamily() {
  // Looked up once: every mirror of a control sets its font.
  static const QString family = [] {
    for (const char* candidate : {"IPAPGothic", "IPAexGothic", "IPAGothic", "Noto Sans CJK JP",
                                  "VL PGothic", "Droid Sans Fallback"})
      if (FontInstalled(candidate)) return QString(candidate);
    return QFont().family();
  }();
  return family;
}

ControlView::ControlView(Control& control, QWidget* parent, const UserActions& actions,
                         const std::string& picture, QWidget* stage, const ShowText* show)
    : m_control(control), m_show(show) {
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

QString ControlView::Shown(const std::string& text) const {
  return m_show && *m_show ? (*m_show)(text, m_control.name) : Q(text);
}

void ControlView::Mirror() {
  const Control& c = m_control;
  const QSignalBlocker blocker(m_widget);
  m_widget->setGeometry(ScaledRect(c.left, c.top, c.width, c.height, m_scale));
  m_widget->setEnabled(c.enabled);
  m_widget->setVisible(c.visible);
  if (const QString tip = Shown(c.toolTip); m_widget->toolTip() != tip) ShowToolTip(tip);
  // A one-line text box takes its face once its text is known: the face that fits it.
  if (c.kind != ControlKind::Stage && !OneLineText()) SetFont(m_widget, Face());
  MirrorKind();
}

bool ControlView::OneLineText() const {
  return m_control.kind == ControlKind::Text && !m_control.multiLine;
}

QFont ControlView::Face() const {
  QFont font(UiFontFamily());
  font.setPixelSize(static_cast<int>(m_control.fontSize * 96 / 72 * m_scale + 0.5));
  font.setBold(m_control.bold);
  return font;
}

// A font or a style sheet set again, even unchanged, lays out and polishes the widget anew: each
// is set only when it differs from the widget's.
void ControlView::SetFont(QWidget* widget, const QFont& font) {
  if (widget->font() != font) widget->setFont(font);
}

void ControlView::SetStyleSheet(QWidget* widget, const QString& style) {
  if (widget->styleSheet() != style) widget->setStyleSheet(style);
}

void ControlView::MirrorKind() {
  const Control& c = m_control;
  switch (c.kind) {
    case ControlKind::Button: {
      auto* button = static_cast<QPushButton*>(m_widget);
      button->setText(Shown(c.caption));
      // A button with a colour of its own shows it, square and raised, pressed in while held
      // down; it fills its whole place. The others look as the system draws them.
      const bool coloured = c.backColor != Rgb(255, 255, 255);
      SetStyleSheet(button, coloured ? RaisedStyle(c) : QString());
      button->ensurePolished();  // the style sheet's polish would clear what is set before it
      button->setAttribute(Qt::WA_OpaquePaintEvent, coloured);
      break;
    }
    case ControlKind::Text:
      SetStyleSheet(m_widget, ColourStyle(c.multiLine ? "QPlainTextEdit" : "QLineEdit", c, true)
                                  .replace("}", "border: none; }"));
      // A one-line box fills its whole place: the stage under one need not be painted. Set after
      // the style sheet's polish, which would clear it. A many-line box paints its colour
      // through its viewport, not itself: marked opaque, it would keep the pixels of its
      // earlier texts.
      m_widget->ensurePolished();
      m_widget->setAttribute(Qt::WA_OpaquePaintEvent, !c.multiLine);
      if (c.multiLine) {
        auto* text = static_cast<QPlainTextEdit*>(m_widget);
        if (const QString shown = Shown(c.Text()); text->toPlainText() != shown)
          text->setPlainText(shown);
      } else {
        auto* edit = static_cast<TypedLineEdit*>(m_widget);
        edit->ShowModel(c, Shown(c.Text()));
        // A box shows its whole text: one too long for it at its size gets a smaller face.
        QFont font = Face();
        font.setPixelSize(m_fitted.For(edit->text(), font, edit->contentsRect().width() - 4));
        SetFont(edit, font);
      }
      break;
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(m_widget);
      label->setText(FittedCaption(Shown(c.caption), label->font(), label->contentsRect().width()));
      label->setAlignment(QtAlignment(c.align));
      SetStyleSheet(label, ColourStyle("QLabel", c, true));
      break;
    }
    case ControlKind::Check:
    case ControlKind::Option: {
      auto* button = static_cast<QAbstractButton*>(m_widget);
      button->setText(Shown(c.caption));
      button->setChecked(c.value != 0);
      if (c.pushStyle) {
        SetStyleSheet(m_widget, RaisedStyle(c));  // pressed in while chosen
        break;
      }
      SetStyleSheet(
          m_widget,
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
      combo->edit->ShowModel(c, Shown(c.Text()));
      SetStyleSheet(combo, ColourStyle("QLineEdit, QListWidget", c, true));
      // The list keeps the face it has always been drawn in, at the window's scale.
      QFont listFont = QApplication::font(combo->list);
      if (listFont.pixelSize() > 0)
        listFont.setPixelSize(static_cast<int>(std::lround(listFont.pixelSize() * m_scale)));
      else
        listFont.setPointSizeF(listFont.pointSizeF() * m_scale);
      SetFont(combo->list, listFont);
      QStringList entries;
      for (const std::string& entry : c.list.get())
        entries << Shown(entry);
      bool same = combo->list->count() == entries.size();
      for (int i = 0; same && i < entries.size(); ++i)
        same = combo->list->item(i)->text() == entries[i];
      if (!same) {
        combo->list->clear();
        combo->list->addItems(entries);
      }
      combo->FitRows();
      combo->list->setCurrentRow(c.listIndex);
      break;
    }
    case ControlKind::Picture:
    case ControlKind::Image:
      if (!static_cast<QLabel*>(m_widget)->pixmap().isNull()) break;
      SetStyleSheet(m_widget,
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
