// Embeds the stage's Qt widget: a window with the control in it, a background loaded through the
// dispatch interface, shown for a moment. Says what failed and ends with status 1 when anything
// does.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "stage/control/dispatch.h"
#include "stage/control/zarvel_ctrl.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: widget_host PICTURE_FOLDER\n");
    return 2;
  }
  zarvel::CZarvelCtrl control;
  const std::string background = std::string(argv[1]) + "/BGhiru22.gif";
  zarvel::Variant loaded;
  if (control.Core().Invoke(zarvel::dispid::kLoadBackground, zarvel::Access::Method,
                            {zarvel::Variant::String(background), zarvel::Variant::Bool(false)},
                            &loaded) != zarvel::DispStatus::Ok ||
      !loaded.boolValue) {
    std::fprintf(stderr, "widget_host: %s was not loaded\n", background.c_str());
    return 1;
  }
  control.show();
  QTimer::singleShot(100, &app, &QApplication::quit);
  app.exec();
  std::printf("widget_host: %s shown at %dx%d\n", background.c_str(), control.width(),
              control.height());
  return control.width() > 0 ? 0 : 1;
}
