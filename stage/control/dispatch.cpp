#include "stage/control/dispatch.h"

#include <cctype>

#include "stage/collision/collision.h"
#include "stage/sprites/stage.h"

namespace zarvel {

namespace dispid {
constexpr int32_t kUpdateStage = 5;
constexpr int32_t kCreateSprite = 6;
constexpr int32_t kHitTest = 7;
constexpr int32_t kMoveSprite = 8;
constexpr int32_t kDeleteSprite = 9;
constexpr int32_t kCloneSprite = 10;
constexpr int32_t kCollisionCheck = 11;
constexpr int32_t kPasteSprite = 12;
constexpr int32_t kGetSpriteTotal = 15;
constexpr int32_t kDrawFullStage = 16;
constexpr int32_t kMoveBackground = 17;
constexpr int32_t kScaleSprite = 18;
constexpr int32_t kLoadBackground = 19;
constexpr int32_t kLoadScrollingBackground = 20;
constexpr int32_t kZOrderSprite = 21;
}  // namespace dispid

namespace {

constexpr VarType B = VarType::Bool;
constexpr VarType I = VarType::Int16;
constexpr VarType S = VarType::String;
constexpr VarType None = VarType::Empty;

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

const std::vector<MethodInfo>& Methods() {
  using namespace dispid;
  static const std::vector<MethodInfo> methods = {
      {kUpdateStage, "UpdateStage", B, {}},
      {kCreateSprite, "CreateSprite", I, {{"picName", S}, {"Width", I}, {"Height", I}}},
      {kHitTest, "HitTest", I, {{"x", I}, {"y", I}}},
      {kMoveSprite, "MoveSprite", B, {{"index", I}, {"x", I}, {"y", I}, {"frame", I}}},
      {kDeleteSprite, "DeleteSprite", B, {{"index", I}}},
      {kCloneSprite, "CloneSprite", I, {{"src", I}, {"x", I}, {"y", I}}},
      {kCollisionCheck, "CollisionCheck", B, {{"index1", I}, {"index2", I}, {"accurate", B}}},
      {kPasteSprite, "PasteSprite", B, {{"index", I}, {"x", I}, {"y", I}, {"frame", I}}},
      {kGetSpriteTotal, "GetSpriteTotal", I, {}},
      {kDrawFullStage, "DrawFullStage", None, {}},
      {kMoveBackground, "MoveBackground", B, {{"x", I}, {"y", I}}},
      {kScaleSprite, "ScaleSprite", B, {{"index", I}, {"percent", I}}},
      {kLoadBackground, "LoadBackground", B, {{"bgName", S}, {"keepSprites", B}}},
      {kLoadScrollingBackground,
       "LoadScrollingBackground",
       B,
       {{"bgName", S}, {"keepSprites", B}, {"Width", I}, {"Height", I}}},
      {kZOrderSprite, "ZOrderSprite", B, {{"index", I}, {"zorder", I}}},
  };
  return methods;
}

const MethodInfo* FindMethod(std::string_view name) {
  for (const MethodInfo& m : Methods())
    if (SameName(m.name, name)) return &m;
  return nullptr;
}

const MethodInfo* FindMethod(int32_t id) {
  for (const MethodInfo& m : Methods())
    if (m.dispid == id) return &m;
  return nullptr;
}

bool ArgumentsFit(const MethodInfo& method, const std::vector<Variant>& args) {
  if (args.size() != method.params.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i].type != method.params[i].type) return false;
  return true;
}

Variant Invoke(Stage& stage, const MethodInfo& method, const std::vector<Variant>& a) {
  using namespace dispid;
  if (!ArgumentsFit(method, a)) return {};
  auto i = [&](size_t k) { return a[k].intValue; };
  auto b = [&](size_t k) { return a[k].boolValue; };
  auto s = [&](size_t k) -> const std::string& { return a[k].stringValue; };
  switch (method.dispid) {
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
  }
  return {};
}

}  // namespace zarvel
