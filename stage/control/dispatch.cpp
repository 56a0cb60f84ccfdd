/*
 * Carries out a dispatch call in three steps. The member is looked up by identifier in a table
 * built once from Members. Each argument is converted into a stack array of Converted values of
 * the parameter's type. The call is then routed to CallMethod, GetProperty or PutProperty, which
 * call the stage or the control. Nothing on this path copies the arguments or allocates, except
 * when a non-string argument must be written out as text. The property helpers rely on Invoke
 * having already checked that the identifier names a property.
 */
#include "stage/control/dispatch.h"

#include <array>
#include <cctype>
#include <span>

#include "stage/collision/collision.h"
#include "stage/control/control_core.h"

namespace zarvel {

namespace {

constexpr VarType B = VarType::Bool;
constexpr VarType I = VarType::Int16;
constexpr VarType S = VarType::String;
constexpr VarType None = VarType::Empty;
constexpr MemberKind P = MemberKind::Property;
constexpr MemberKind M = MemberKind::Method;

// An argument converted to its parameter's type, in place: a number, a truth value, or the
// caller's string (or one written out from its number into `text`).
struct Converted {
  int16_t number = 0;
  bool truth = false;
  // Points either at the caller's Variant or at text in this same object, so a Converted must not
  // be copied or moved between Convert and its use.
  const std::string* string = nullptr;
  std::string text;
};

DispStatus Convert(const Variant& v, VarType type, Converted& out) {
  switch (type) {
    case VarType::Int16:
      return CoerceInt16(v, out.number);
    case VarType::Bool:
      return CoerceBool(v, out.truth);
    case VarType::String:
      if (v.type == VarType::String) {
        out.string = &v.stringValue;
        return DispStatus::Ok;
      }
      // An empty argument has no text form and is refused; any other type is written out by ToText
      // into this Converted.
      if (v.type == VarType::Empty) return DispStatus::TypeMismatch;
      out.text = ToText(v);
      out.string = &out.text;
      return DispStatus::Ok;
    default:
      return DispStatus::TypeMismatch;
  }
}

// Calls a method whose arguments already have the parameter types.
Variant CallMethod(ControlCore& control, int32_t id, std::span<const Converted> a) {
  using namespace dispid;
  Stage& stage = control.GetStage();
  // The helpers read argument k as the type the table gives its parameter; positions follow the
  // parameter lists in Members, e.g. MoveSprite's index, x, y and frame are i(0) to i(3).
  auto i = [&](size_t k) { return a[k].number; };
  auto b = [&](size_t k) { return a[k].truth; };
  auto s = [&](size_t k) -> const std::string& { return *a[k].string; };
  switch (id) {
    case kUpdateStage:
      return Variant::Bool(stage.UpdateStage());
    case kCreateSprite:
      return Variant::Int16(stage.CreateSprite(s(0), i(1), i(2)));
    case kHitTest:
      return Variant::Int16(HitTest(stage, i(0), i(1)));
    case kMoveSprite:
      return Variant::Bool(stage.MoveSprite(i(0), i(1), i(2), i(3)));
    case kDeleteSprite:
      return Variant::Bool(stage.DeleteSprite(i(0)));
    case kCloneSprite:
      return Variant::Int16(stage.CloneSprite(i(0), i(1), i(2)));
    case kCollisionCheck:
      return Variant::Bool(CollisionCheck(stage, i(0), i(1), b(2)));
    case kPasteSprite:
      return Variant::Bool(stage.PasteSprite(i(0), i(1), i(2), i(3)));
    case kPlayMusicFile:
      control.PlayMusicFile(s(0));
      return {};
    case kPlaySoundFile:
      control.PlaySoundFile(s(0));
      return {};
    case kGetSpriteTotal:
      return Variant::Int16(stage.GetSpriteTotal());
    case kDrawFullStage:
      stage.DrawFullStage();
      return {};
    case kMoveBackground:
      return Variant::Bool(stage.MoveBackground(i(0), i(1)));
    case kScaleSprite:
      return Variant::Bool(stage.ScaleSprite(i(0), i(1)));
    case kLoadBackground:
      return Variant::Bool(stage.LoadBackground(s(0), b(1)));
    case kLoadScrollingBackground:
      return Variant::Bool(stage.LoadScrollingBackground(s(0), b(1), i(2), i(3)));
    case kZOrderSprite:
      return Variant::Bool(stage.ZOrderSprite(i(0), i(1)));
    case kAboutBox:
      control.AboutBox();
      return {};
  }
  // An identifier without a case returns Empty.
  return {};
}

Variant GetProperty(const Stage& stage, int32_t id) {
  switch (id) {
    case dispid::kAutoSize:
      return Variant::Bool(stage.GetAutoSize());
    case dispid::kWidth:
      return Variant::Int16(stage.GetWidth());
    case dispid::kHeight:
      return Variant::Int16(stage.GetHeight());
    // Fps is the only property left after the three cases, and Invoke has already rejected every
    // identifier that is not a property.
    default:
      return Variant::Int16(stage.GetFps());
  }
}

void PutProperty(Stage& stage, int32_t id, const Converted& v) {
  const int16_t n = v.number;
  switch (id) {
    case dispid::kAutoSize:
      stage.SetAutoSize(v.truth);
      break;
    case dispid::kWidth:
      stage.SetWidth(n);
      break;
    case dispid::kHeight:
      stage.SetHeight(n);
      break;
    default:
      stage.SetFps(n);
      break;
  }
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Each byte goes through unsigned char before tolower, whose behaviour is undefined for negative
  // values other than EOF; names of different lengths never match.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const std::vector<MemberInfo>& Members() {
  using namespace dispid;
  // Built once on first use. The params lists are what Invoke counts and converts against, so a
  // parameter added here must also be read in CallMethod.
  static const std::vector<MemberInfo> members = {
      {kAutoSize, "AutoSize", P, B, {}},
      {kWidth, "Width", P, I, {}},
      {kHeight, "Height", P, I, {}},
      {kFps, "Fps", P, I, {}},
      {kUpdateStage, "UpdateStage", M, B, {}},
      {kCreateSprite, "CreateSprite", M, I, {{"picName", S}, {"Width", I}, {"Height", I}}},
      {kHitTest, "HitTest", M, I, {{"x", I}, {"y", I}}},
      {kMoveSprite, "MoveSprite", M, B, {{"index", I}, {"x", I}, {"y", I}, {"frame", I}}},
      {kDeleteSprite, "DeleteSprite", M, B, {{"index", I}}},
      {kCloneSprite, "CloneSprite", M, I, {{"src", I}, {"x", I}, {"y", I}}},
      {kCollisionCheck, "CollisionCheck", M, B, {{"index1", I}, {"index2", I}, {"accurate", B}}},
      {kPasteSprite, "PasteSprite", M, B, {{"index", I}, {"x", I}, {"y", I}, {"frame", I}}},
      {kPlayMusicFile, "PlayMusicFile", M, None, {{"sndName", S}}},
      {kPlaySoundFile, "PlaySoundFile", M, None, {{"sndName", S}}},
      {kGetSpriteTotal, "GetSpriteTotal", M, I, {}},
      {kDrawFullStage, "DrawFullStage", M, None, {}},
      {kMoveBackground, "MoveBackground", M, B, {{"x", I}, {"y", I}}},
      {kScaleSprite, "ScaleSprite", M, B, {{"index", I}, {"percent", I}}},
      {kLoadBackground, "LoadBackground", M, B, {{"bgName", S}, {"keepSprites", B}}},
      {kLoadScrollingBackground,
       "LoadScrollingBackground",
       M,
       B,
       {{"bgName", S}, {"keepSprites", B}, {"Width", I}, {"Height", I}}},
      {kZOrderSprite, "ZOrderSprite", M, B, {{"index", I}, {"zorder", I}}},
      {kAboutBox, "AboutBox", M, None, {}},
  };
  return members;
}

const MemberInfo* FindMember(std::string_view name) {
  // A linear scan in table order, so with duplicate names the first wins; "movesprite" finds
  // MoveSprite.
  for (const MemberInfo& m : Members())
    if (SameName(m.name, name)) return &m;
  return nullptr;
}

const MemberInfo* FindMember(int32_t id) {
  // The stage's own members are numbered 1 to 21: a table by number; the About box has the
  // standard number of its kind, far from them.
  constexpr int32_t kLastNumbered = dispid::kZOrderSprite;
  static const auto byNumber = [] {
    // Slot 0 stays nullptr because no member is numbered 0, so FindMember(0) answers none.
    std::array<const MemberInfo*, kLastNumbered + 1> table{};
    for (const MemberInfo& m : Members())
      if (m.dispid >= 0 && m.dispid <= kLastNumbered) table[m.dispid] = &m;
    return table;
  }();
  static const MemberInfo* const aboutBox = FindMember("AboutBox");
  if (id >= 0 && id <= kLastNumbered) return byNumber[id];
  return id == dispid::kAboutBox ? aboutBox : nullptr;
}

DispStatus Invoke(ControlCore& control, int32_t id, Access access, Arguments args, Variant* result,
                  int* argError) {
  const MemberInfo* member = FindMember(id);
  if (!member) return DispStatus::MemberNotFound;
  // A property reached as a method, or a method reached as a property get or put, counts as not
  // found rather than as a type error.
  if ((member->kind == MemberKind::Method) != (access == Access::Method))
    return DispStatus::MemberNotFound;
  // A property put takes one value of the property's type; a method, its own parameters. The
  // member's list is read in place: a frame tick makes thousands of calls.
  const auto paramType = [&](size_t k) {
    return access == Access::PropertyPut ? member->type : member->params[k].type;
  };
  const size_t paramCount = access == Access::PropertyPut ? 1 : member->params.size();
  // The second test keeps the span below inside the four-element array; since args.size() must
  // equal paramCount, it bounds both.
  if (args.size() != paramCount || paramCount > kMaxParams) return DispStatus::BadParamCount;
  // The arguments as the member takes them, on the stack.
  std::array<Converted, kMaxParams> converted;
  const std::span<Converted> typed(converted.data(), args.size());
  for (size_t k = 0; k < args.size(); ++k) {
    // Conversion stops at the first failure, and argError gets its zero-based position, e.g. 2
    // when the third argument of MoveSprite fails to convert.
    const DispStatus status = Convert(args[k], paramType(k), typed[k]);
    if (status != DispStatus::Ok) {
      if (argError) *argError = static_cast<int>(k);
      return status;
    }
  }
  Variant value;
  switch (access) {
    case Access::Method:
      value = CallMethod(control, id, typed);
      break;
    case Access::PropertyGet:
      value = GetProperty(control.GetStage(), id);
      break;
    case Access::PropertyPut:
      // A put leaves value Empty, so result receives Empty.
      PutProperty(control.GetStage(), id, typed[0]);
      break;
  }
  // result may be nullptr when the caller does not want the value; the member has still been
  // called.
  if (result) *result = std::move(value);
  return DispStatus::Ok;
}

}  // namespace zarvel
