// The control's dispatch table: every property and method by identifier and name, with its
// types, and the one routine that carries out a call on a control.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "stage/control/variant.h"

namespace zarvel {

class ControlCore;

struct ParamInfo {
  const char* name;
  VarType type;
};

enum class MemberKind { Property, Method };

struct MemberInfo {
  int32_t dispid;
  const char* name;
  MemberKind kind;
  VarType type;  // a property's type, or a method's result (Empty: none declared)
  std::vector<ParamInfo> params;
};

// How a member is reached.
enum class Access { Method, PropertyGet, PropertyPut };

// The arguments of a call, in order: a view of the caller's values, which the call reads in place
// and neither copies nor keeps. A frame tick makes thousands of calls; none allocates.
using Arguments = std::span<const Variant>;

// The most parameters a member takes.
inline constexpr size_t kMaxParams = 4;

namespace dispid {
inline constexpr int32_t kAutoSize = 1;
inline constexpr int32_t kWidth = 2;
inline constexpr int32_t kHeight = 3;
inline constexpr int32_t kFps = 4;
inline constexpr int32_t kUpdateStage = 5;
inline constexpr int32_t kCreateSprite = 6;
inline constexpr int32_t kHitTest = 7;
inline constexpr int32_t kMoveSprite = 8;
inline constexpr int32_t kDeleteSprite = 9;
inline constexpr int32_t kCloneSprite = 10;
inline constexpr int32_t kCollisionCheck = 11;
inline constexpr int32_t kPasteSprite = 12;
inline constexpr int32_t kPlayMusicFile = 13;
inline constexpr int32_t kPlaySoundFile = 14;
inline constexpr int32_t kGetSpriteTotal = 15;
inline constexpr int32_t kDrawFullStage = 16;
inline constexpr int32_t kMoveBackground = 17;
inline constexpr int32_t kScaleSprite = 18;
inline constexpr int32_t kLoadBackground = 19;
inline constexpr int32_t kLoadScrollingBackground = 20;
inline constexpr int32_t kZOrderSprite = 21;
inline constexpr int32_t kAboutBox = -552;
}  // namespace dispid

// Dispatch names compare without regard to case.
bool SameName(std::string_view a, std::string_view b);

// Every member, in the order of the dispatch table: the four properties, then the methods.
const std::vector<MemberInfo>& Members();
// By name or by identifier (the latter in constant time); nullptr when there is none.
const MemberInfo* FindMember(std::string_view name);
const MemberInfo* FindMember(int32_t dispid);

// Anything that answers calls through the dispatch interface: the control with or without its
// window.
class DispatchTarget {
 public:
  virtual ~DispatchTarget() = default;
  virtual DispStatus Invoke(int32_t dispid, Access access, Arguments args,
                            Variant* result = nullptr, int* argError = nullptr) = 0;
  // The same with the arguments written out in the call, Invoke(id, access, {x, y}): they live
  // on the caller's stack for the call.
  DispStatus Invoke(int32_t dispid, Access access, std::initializer_list<Variant> args,
                    Variant* result = nullptr, int* argError = nullptr) {
    return Invoke(dispid, access, Arguments(args.begin(), args.size()), result, argError);
  }
};

// Calls a member. The arguments are converted to the parameter types first (see Coerce); on a
// conversion failure argError (when given) receives the argument's position and nothing is
// called. result receives the member's result (Empty for none).
DispStatus Invoke(ControlCore& control, int32_t dispid, Access access, Arguments args,
                  Variant* result, int* argError = nullptr);

}  // namespace zarvel
