// The splash window: the title picture, the program's title with its shadow and its version. It
// opens the game window at once and goes away when the game window is up; the program ends when
// the game window closes.
#pragma once

#include <QWidget>
#include <filesystem>

namespace kelvane {

class SplashWindow : public QWidget {
 public:
  // `uiDir` holds the splash picture.
  explicit SplashWindow(const std::filesystem::path& uiDir, QWidget* parent = nullptr);
};

// The face of the splash's title: its own when installed, else a pop-style one, else the
// window's.
QString TitleFontFamily();

}  // namespace kelvane
