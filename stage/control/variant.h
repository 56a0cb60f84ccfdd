// The values that cross the control's dispatch interface, and the conversions a call makes to the
// parameter types: numbers to 16-bit integers (reals rounded half to even), anything numeric to a
// Boolean (non-zero is TRUE).
#pragma once

#include <cstdint>
#include <string>

namespace zarvel {

enum class VarType { Empty, Bool, Int16, Int32, Double, String };

struct Variant {
  VarType type = VarType::Empty;
  bool boolValue = false;
  int32_t intValue = 0;  // Int16 and Int32
  double doubleValue = 0.0;
  std::string stringValue;

  static Variant Bool(bool v) {
    Variant r;
    r.type = VarType::Bool;
    r.boolValue = v;
    return r;
  }
  static Variant Int16(int16_t v) { return Integer(VarType::Int16, v); }
  static Variant Int32(int32_t v) { return Integer(VarType::Int32, v); }
  static Variant Double(double v) {
    Variant r;
    r.type = VarType::Double;
    r.doubleValue = v;
    return r;
  }
  static Variant String(std::string v) {
    Variant r;
    r.type = VarType::String;
    r.stringValue = std::move(v);
    return r;
  }
  bool operator==(const Variant&) const = default;

 private:
  static Variant Integer(VarType t, int32_t v) {
    Variant r;
    r.type = t;
    r.intValue = v;
    return r;
  }
};

// Result codes of a dispatch call.
enum class DispStatus : uint32_t {
  Ok = 0,
  UnknownName = 0x80020006,     // no member of that name
  MemberNotFound = 0x80020003,  // no member with that identifier, or not that kind of access
  TypeMismatch = 0x80020005,    // an argument cannot become its parameter's type
  Overflow = 0x8002000A,        // a number out of its parameter's range
  BadParamCount = 0x8002000E,   // too many or too few arguments
};

// Converts v to type t (Int16, Bool or String) as a call does. Ok, TypeMismatch or Overflow.
DispStatus Coerce(const Variant& v, VarType t, Variant& out);
// The same conversions to the two number types, straight into a number.
DispStatus CoerceInt16(const Variant& v, int16_t& out);
DispStatus CoerceBool(const Variant& v, bool& out);

// Text for a result, as a host would print it: TRUE, FALSE, a number, the string, or OK for none.
std::string ToText(const Variant& v);

}  // namespace zarvel
