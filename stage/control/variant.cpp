#include "stage/control/variant.h"

#include <cmath>
#include <cstdio>

namespace zarvel {

namespace {

// Makes `out` the value without a string that `type` and the fields give, in place: a call
// converts every argument, and a number's conversion then builds and frees no string.
DispStatus SetScalar(Variant& out, VarType type, bool b, int32_t i, double d) {
  out.type = type;
  out.boolValue = b;
  out.intValue = i;
  out.doubleValue = d;
  out.stringValue.clear();
  return DispStatus::Ok;
}

DispStatus ToInt16(double d, Variant& out) {
  if (!std::isfinite(d)) return DispStatus::Overflow;
  const double r = std::nearbyint(d);  // the default rounding mode: halves to the even neighbour
  if (r < INT16_MIN || r > INT16_MAX) return DispStatus::Overflow;
  return SetScalar(out, VarType::Int16, false, static_cast<int16_t>(r), 0.0);
}

DispStatus ToBool(bool b, Variant& out) {
  return SetScalar(out, VarType::Bool, b, 0, 0.0);
}

}  // namespace

DispStatus Coerce(const Variant& v, VarType t, Variant& out) {
  if (v.type == t) {
    if (t != VarType::String) return SetScalar(out, t, v.boolValue, v.intValue, v.doubleValue);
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
      if (v.type == VarType::Double) return ToBool(v.doubleValue != 0.0, out);
      if (numeric) return ToBool(v.intValue != 0, out);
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
