/*
 * Hands out one factory per class identifier of the type library, counts every control and
 * property page the factories create until Qt destroys it, and answers the unload query from that
 * count. CreateControl resolves a name to the control's identifier and goes through the same
 * factory, so its controls are counted too.
 */
#include "stage/control/class_factory.h"

#include <atomic>

#include "stage/control/dialogs.h"
#include "stage/control/zarvel_ctrl.h"

namespace zarvel {

namespace {

std::atomic<int> g_liveObjects{0};

// Counts an object of this library for as long as the widget lives.
QWidget* Counted(QWidget* widget) {
  // Raised before the widget is returned; the destroyed signal lowers it again, so DllCanUnloadNow
  // sees 0 only once every counted widget is gone.
  ++g_liveObjects;
  QObject::connect(widget, &QObject::destroyed, [] { --g_liveObjects; });
  return widget;
}

class ControlFactory : public ClassFactory {
 public:
  QWidget* CreateInstance(QWidget* parent, CZarvelCtrl*) override {
    return Counted(new CZarvelCtrl(parent));
  }
};

class PropertyPageFactory : public ClassFactory {
 public:
  QWidget* CreateInstance(QWidget* parent, CZarvelCtrl* control) override {
    // Without a control nothing is created or counted.
    return control ? Counted(new CZarvelPropPage(*control, parent)) : nullptr;
  }
};

}  // namespace

ClassFactory* DllGetClassObject(const Guid& clsid) {
  static ControlFactory control;
  static PropertyPageFactory page;
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  if (clsid == lib.control.guid) return &control;
  if (clsid == lib.propertyPage.guid) return &page;
  return nullptr;
}

uint32_t DllCanUnloadNow() {
  return g_liveObjects == 0 ? 0 : 1;
}

CZarvelCtrl* CreateControl(const std::string& name, QWidget* parent) {
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  Guid clsid{};
  const bool byName = name == lib.control.progId || name == lib.className;
  if (!byName && !(Guid::Parse(name, clsid) && clsid == lib.control.guid)) return nullptr;
  return static_cast<CZarvelCtrl*>(
      DllGetClassObject(lib.control.guid)->CreateInstance(parent, nullptr));
}

}  // namespace zarvel
