// The values that cross the control's dispatch interface: nothing, a Boolean, a 16-bit signed
// integer or a string.
#pragma once

#include <cstdint>
#include <string>

namespace zarvel {

enum class VarType { Empty, Bool, Int16, String };

struct Variant {
  VarType type = VarType::Empty;
  bool boolValue = false;
  int16_t intValue = 0;
  std::string stringValue;

  static Variant Bool(bool v) { return {VarType::Bool, v, 0, {}}; }
  static Variant Int16(int16_t v) { return {VarType::Int16, false, v, {}}; }
  static Variant String(std::string v) { return {VarType::String, false, 0, std::move(v)}; }
};

}  // namespace zarvel
