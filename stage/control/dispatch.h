// The control's dispatch table: every method by identifier and name, with its parameter types and
// result type, and the one routine that calls a method on a stage.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "stage/control/variant.h"

namespace zarvel {

class Stage;

struct ParamInfo {
  const char* name;
  VarType type;
};

struct MethodInfo {
  int32_t dispid;
  const char* name;
  VarType result;  // Empty: the method declares no result
  std::vector<ParamInfo> params;
};

// Dispatch names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// Every method, in the order of the dispatch table.
const std::vector<MethodInfo>& Methods();
// By name, without regard to case as dispatch names are; nullptr when there is none.
const MethodInfo* FindMethod(std::string_view name);
const MethodInfo* FindMethod(int32_t dispid);

// Calls the method with arguments already of its parameter types (checked: a wrong count or type
// gives an Empty result and calls nothing). Returns the method's result, Empty for none.
Variant Invoke(Stage& stage, const MethodInfo& method, const std::vector<Variant>& args);
// True when the arguments have the method's parameter types.
bool ArgumentsFit(const MethodInfo& method, const std::vector<Variant>& args);

}  // namespace zarvel
