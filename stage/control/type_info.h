// The control's type information as data a host can read: the type library, the dispatch and
// event interfaces with every member in declared order, the control class, the property page,
// their identifiers, names and help strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/control/variant.h"

namespace zarvel {

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  std::string ToString() const;
  static bool Parse(const std::string& text, Guid& guid);
  bool operator==(const Guid&) const = default;
};

struct TypeParam {
  std::string name;
  VarType type;
  bool byReference = false;
};

enum class FuncKind { Property, Method, Event };

struct FuncDesc {
  int32_t dispid;
  std::string name;
  FuncKind kind;
  VarType type;  // property type or result; Empty for none
  std::vector<TypeParam> params;
};

struct InterfaceDesc {
  std::string name;
  std::string help;
  Guid guid;
  std::vector<FuncDesc> members;  // in declared order
};

struct ClassDesc {
  std::string name;
  std::string help;
  Guid guid;
  std::string progId;
  std::string typeName;  // the name registered for the class
};

struct TypeLibraryDesc {
  std::string name;
  int majorVersion;
  int minorVersion;
  std::string help;
  Guid guid;
  InterfaceDesc dispatch;  // _DZarvel
  InterfaceDesc events;    // _DZarvelEvents
  ClassDesc control;       // Zarvel
  ClassDesc propertyPage;
  std::string className;  // how a host names the control
  uint32_t miscStatus;
};

const TypeLibraryDesc& ZarvelTypeLibrary();

}  // namespace zarvel
