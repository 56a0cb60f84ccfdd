/*
 * Builds the fixed-size, frameless splash window: a green frame over the whole window, the splash
 * picture from uiDir, the title drawn twice to give it a shadow, and the version, right-aligned.
 * The window is then centred on the primary screen. Each child widget is given this window as its
 * parent.
 */
#include "game/windows/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "game/windows/control_view.h"

namespace kelvane {

namespace {

constexpr const char* kTitle = "Kelvane";
constexpr const char* kSplashVersion = "Ver 1.1.0";

QLabel* TitleLabel(QWidget* parent, int x, int y, const QColor& colour) {
  auto* label = new QLabel(QString::fromUtf8(kTitle), parent);
  QFont font(TitleFontFamily());
  font.setPixelSize(43);  // 32.25 pt
  font.setBold(true);
  label->setFont(font);
  label->setStyleSheet(
      QString("QLabel { color: %1; background: transparent; }").arg(colour.name()));
  label->adjustSize();
  label->move(x, y);
  return label;
}

}  // namespace

// The first of the three named faces that is installed, tried in order.
QString TitleFontFamily() {
  for (const char* family : {"HGP創英角ﾎﾟｯﾌﾟ体", "Comic Neue", "Comic Sans MS"})
    if (FontInstalled(QString::fromUtf8(family))) return QString::fromUtf8(family);
  return UiFontFamily();
}

SplashWindow::SplashWindow(const std::filesystem::path& uiDir, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setFixedSize(557, 404);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(128, 128, 255));
  setPalette(palette);
  // The borderless green frame that covers it.
  auto* frame = new QWidget(this);
  frame->setGeometry(0, 0, 557, 404);
  frame->setStyleSheet("background-color: #008000;");
  auto* logo = new QLabel(this);
  logo->setGeometry(2, 76, 470, 331);
  // The picture is stretched to the label's 470 by 331 rectangle, whatever its own size.
  logo->setScaledContents(true);
  logo->setPixmap(QPixmap(QString::fromStdString((uiDir / "splash.gif").string())));
  // The title, and its shadow 4 pixels left of and below it.
  TitleLabel(this, 96, 18, QColor(128, 128, 255));
  TitleLabel(this, 100, 14, QColor(255, 0, 0));
  auto* version = new QLabel(QString::fromUtf8(kSplashVersion), this);
  QFont font(UiFontFamily());
  font.setPixelSize(16);  // 12 pt
  font.setBold(true);
  version->setFont(font);
  version->setStyleSheet("QLabel { color: #ffff00; background: transparent; }");
  version->adjustSize();
  // The right edge sits at 545: a label 60 pixels wide goes to x 485.
  version->move(465 + 80 - version->width(), 340);  // right-aligned
  // With no primary screen the window stays where it was placed.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace kelvane
