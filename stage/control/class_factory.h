// Creating the control and its property page by class identifier, ProgID or class name, and the
// library's unload query.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "stage/control/type_info.h"

namespace zarvel {

class CZarvelCtrl;

class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  // A new object of the class. The property page needs the control it edits.
  virtual QWidget* CreateInstance(QWidget* parent, CZarvelCtrl* control = nullptr) = 0;
};

inline constexpr uint32_t kClassNotAvailable = 0x80040111;

// The factory of a class of this library, or nullptr (class not available).
ClassFactory* DllGetClassObject(const Guid& clsid);
// 0 when no control or property page of this library is alive, 1 otherwise.
uint32_t DllCanUnloadNow();

// A new control, named by its ProgID "ZARVEL.ZarvelCtrl.1", its class name "ZARVELLib.Zarvel" or
// its class identifier in braces; nullptr for any other name.
CZarvelCtrl* CreateControl(const std::string& name, QWidget* parent = nullptr);

}  // namespace zarvel
