/*
 * Converts values passed to the control's dispatch calls into parameter types, and turns results
 * into text. Coerce picks the conversion by target type: Int16 and Bool go through CoerceInt16 or
 * CoerceBool and are written back by SetScalar, while String goes through ToText. Each path
 * returns Ok, TypeMismatch or Overflow, and writes `out` only on Ok.
 */
#include "stage/control/variant.h"

#include <cmath>
#include <cstdio>

namespace zarvel {

namespace {

bool Numeric(VarType t) {
  return t == VarType::Int16 || t == VarType::Int32 || t == VarType::Double;
}

DispStatus ToInt16(double d, int16_t& out) {
  if (!std::isfinite(d)) return DispStatus::Overflow;
  // For example, 2.5 becomes 2 and 3.5 becomes 4, while 32767.5 rounds to 32768 and so overflows.
  const double r = std::nearbyint(d);  // the default rounding mode: halves to the even neighbour
  if (r < INT16_MIN || r > INT16_MAX) return DispStatus::Overflow;
  out = static_cast<int16_t>(r);
  return DispStatus::Ok;
}

// Makes `out` the value without a string that `type` and the fields give, in place: a call
// converts every argument, and a number's conversion then builds and frees no string.
void SetScalar(Variant& out, VarType type, bool b, int32_t i) {
  out.type = type;
  out.boolValue = b;
  out.intValue = i;
  out.doubleValue = 0.0;
  out.stringValue.clear();
}

}  // namespace

DispStatus CoerceInt16(const Variant& v, int16_t& out) {
  switch (v.type) {
    case VarType::Int16:
      out = static_cast<int16_t>(v.intValue);
      return DispStatus::Ok;
    case VarType::Bool:
      // TRUE converts as -1 and FALSE as 0.
      return ToInt16(v.boolValue ? -1 : 0, out);
    case VarType::Double:
      return ToInt16(v.doubleValue, out);
    case VarType::Int32:
      // An Int32 goes through double, so 40000 gives Overflow instead of wrapping.
      return ToInt16(v.intValue, out);
    default:
      return DispStatus::TypeMismatch;
  }
}

DispStatus CoerceBool(const Variant& v, bool& out) {
  if (v.type == VarType::Bool) {
    out = v.boolValue;
    return DispStatus::Ok;
  }
  if (v.type == VarType::Double) {
    out = v.doubleValue != 0.0;
    return DispStatus::Ok;
  }
  // Int16 and Int32 both keep their value in intValue; Empty and String fall through to
  // TypeMismatch here.
  if (!Numeric(v.type)) return DispStatus::TypeMismatch;
  out = v.intValue != 0;
  return DispStatus::Ok;
}

DispStatus Coerce(const Variant& v, VarType t, Variant& out) {
  switch (t) {
    case VarType::Int16: {
      int16_t n = 0;
      const DispStatus status = CoerceInt16(v, n);
      if (status == DispStatus::Ok) SetScalar(out, t, false, n);
      return status;
    }
    case VarType::Bool: {
      bool b = false;
      const DispStatus status = CoerceBool(v, b);
      if (status == DispStatus::Ok) SetScalar(out, t, b, 0);
      return status;
    }
    case VarType::String:
      // Empty has no text to become. Every other type is spelled by ToText, so a Bool becomes
      // "TRUE" or "FALSE".
      if (v.type == VarType::Empty) return DispStatus::TypeMismatch;
      out = v.type == VarType::String ? v : Variant::String(ToText(v));
      return DispStatus::Ok;
    default:
      return DispStatus::TypeMismatch;
  }
}

std::string ToText(const Variant& v) {
  switch (v.type) {
    case VarType::Bool:
      return v.boolValue ? "TRUE" : "FALSE";
    case VarType::Int16:
    case VarType::Int32:
      return std::to_string(v.intValue);
    case VarType::Double: {
      char buf[32];
      // 15 significant digits: 0.1 prints as "0.1" and 1e20 as "1e+20".
      std::snprintf(buf, sizeof buf, "%.15g", v.doubleValue);
      return buf;
    }
    case VarType::String:
      return v.stringValue;
    case VarType::Empty:
      break;
  }
  // Reached for Empty, which a host prints as OK.
  return "OK";
}

}  // namespace zarvel
