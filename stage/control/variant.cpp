#include "stage/control/variant.h"

#include <cmath>
#include <cstdio>

namespace zarvel {

namespace {

DispStatus ToInt16(double d, Variant& out) {
  if (!std::isfinite(d)) return DispStatus::Overflow;
  const double r = std::nearbyint(d);  // the default rounding mode: halves to the even neighbour
  if (r < INT16_MIN || r > INT16_MAX) return DispStatus::Overflow;
  out = Variant::Int16(static_cast<int16_t>(r));
  return DispStatus::Ok;
}

}  // namespace

DispStatus Coerce(const Variant& v, VarType t, Variant& out) {
  if (v.type == t) {
    out = v;
    return DispStatus::Ok;
  }
  const bool numeric =
      v.type == VarType::Int16 || v.type == VarType::Int32 || v.type == VarType::Double;
  switch (t) {
    case VarType::Int16:
      if (v.type == VarType::Bool) return ToInt16(v.boolValue ? -1 : 0, out);
      if (v.type == VarType::Double) return ToInt16(v.doubleValue, out);
      if (numeric) return ToInt16(v.intValue, out);
      return DispStatus::TypeMismatch;
    case VarType::Bool:
      if (v.type == VarType::Double) {
        out = Variant::Bool(v.doubleValue != 0.0);
        return DispStatus::Ok;
      }
      if (numeric) {
        out = Variant::Bool(v.intValue != 0);
        return DispStatus::Ok;
      }
      return DispStatus::TypeMismatch;
    case VarType::String:
      if (v.type == VarType::Empty) return DispStatus::TypeMismatch;
      out = Variant::String(ToText(v));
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
      std::snprintf(buf, sizeof buf, "%.15g", v.doubleValue);
      return buf;
    }
    case VarType::String:
      return v.stringValue;
    case VarType::Empty:
      break;
  }
  return "OK";
}

}  // namespace zarvel
