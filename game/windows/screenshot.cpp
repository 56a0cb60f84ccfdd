#include "game/windows/screenshot.h"

#include <QBackingStore>
#include <QDir>
#include <QImageWriter>
#include <QMetaObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWidget>
#include <cstdlib>
#include <system_error>

namespace kelvane {

std::filesystem::path PicturesFolder() {
  if (const char* folder = std::getenv("XDG_PICTURES_DIR"); folder && *folder == '/') return folder;
  const QString desktops = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!desktops.isEmpty()) return desktops.toStdString();
  return (QDir::homePath() + "/Pictures").toStdString();
}

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, const QDateTime& at) {
  const std::string stem = "kelvane-" + at.toString("yyyyMMdd-HHmmss").toStdString();
  std::filesystem::path file = folder / (stem + ".png");
  std::error_code error;
  for (int copy = 2; std::filesystem::exists(file, error); ++copy)
    file = folder / (stem + "-" + std::to_string(copy) + ".png");
  return file;
}

QImage PictureOfWindow(QWidget& window) {
  // What the window system was last given to show, when the window keeps it as an image: a
  // copy of it takes no painting. Otherwise the window paints itself into a picture.
  QBackingStore* store = window.backingStore();
  QPaintDevice* device = store ? store->paintDevice() : nullptr;
  if (device && device->devType() == QInternal::Image) {
    const auto* shown = static_cast<const QImage*>(device);
    const QSize size = window.size() * window.devicePixelRatio();
    if (shown->width() >= size.width() && shown->height() >= size.height())
      return shown->copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);
  }
  return window.grab().toImage();
}

void SaveScreenshot(
    QImage picture, std::filesystem::path folder, QObject* context,
    std::function<void(const std::filesystem::path& file, const QString& problem)> done) {
  QThreadPool::globalInstance()->start(
      [picture = std::move(picture), folder = std::move(folder), context, done = std::move(done)] {
        std::filesystem::path file;
        QString problem;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
          problem = QString::fromStdString("cannot make the folder " + folder.string() + ": " +
                                           error.message());
        } else {
          file = ScreenshotFile(folder, QDateTime::currentDateTime());
          // Written beside its name and renamed into place once whole: a picture under its name
          // is never half written, and a failed one leaves nothing behind.
          QSaveFile out(QString::fromStdString(file.string()));
          QImageWriter writer(&out, "png");
          if (!out.open(QIODevice::WriteOnly) || !writer.write(picture) || !out.commit()) {
            const QString why =
                out.error() != QFileDevice::NoError ? out.errorString() : writer.errorString();
            problem = QString::fromStdString(file.string()) + ": " + why;
            file.clear();
          }
        }
        QMetaObject::invokeMethod(
            context, [done, file, problem] { done(file, problem); }, Qt::QueuedConnection);
      });
}

}  // namespace kelvane
