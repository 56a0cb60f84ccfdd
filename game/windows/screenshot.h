// F12's picture of the game window: taken at once from what the window shows, then written as a
// PNG file into the player's pictures folder on a thread of its own, so that no frame waits for
// the file. The window is told where it went, or why it could not be written.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace kelvane {

// The player's pictures folder: $XDG_PICTURES_DIR, else the desktop's own (its user-dirs
// setting), else ~/Pictures.
std::filesystem::path PicturesFolder();

// kelvane-YYYYMMDD-HHMMSS.png in `folder` for the time given; when a picture of that second is
// there already, -2, -3... before the extension.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const QDateTime& at);

// What the window shows now, as an image.
QImage PictureOfWindow(QWidget& window);

// Writes `picture` into `folder` on a pool thread; `done` runs later on the thread of `context`
// with the file written, or an empty path and the reason.
void SaveScreenshot(
    QImage picture, std::filesystem::path folder, QObject* context,
    std::function<void(const std::filesystem::path& file, const QString& problem)> done);

}  // namespace kelvane
