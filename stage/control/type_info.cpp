/*
 * Builds the type library description once, on first call. The dispatch interface is generated
 * from the dispatch table, the event interface is listed by hand with its own identifiers, and
 * both classes get their identifiers from Numbered. Guid converts to and from the braced
 * 38-character text form that the registration files and CreateControl use.
 */
#include "stage/control/type_info.h"

#include <cstdio>

#include "stage/control/dispatch.h"

namespace zarvel {

namespace {

// The five identifiers share every field but the first, which counts up in this order: type
// library, dispatch interface, event interface, control class, property page.
Guid Numbered(uint32_t n) {
  return {0x5A7E1C40u + n, 0x2B6D, 0x4E19, {0x9C, 0x31, 0x6A, 0x7B, 0x0D, 0x52, 0xE4, 0x8F}};
}

InterfaceDesc DispatchInterface() {
  InterfaceDesc desc{"_DZarvel", "Dispatch interface for Zarvel Control", Numbered(1), {}};
  for (const MemberInfo& m : Members()) {
    FuncDesc f{m.dispid,
               m.name,
               m.kind == MemberKind::Property ? FuncKind::Property : FuncKind::Method,
               m.type,
               {}};
    for (const ParamInfo& p : m.params)
      f.params.push_back({p.name, p.type});
    desc.members.push_back(f);
  }
  // The declaration lists DrawFullStage before GetSpriteTotal; the dispatch table the other way.
  auto find = [&](int32_t id) {
    for (size_t i = 0; i < desc.members.size(); ++i)
      if (desc.members[i].dispid == id) return i;
    // size() means not found; both identifiers swapped below are in the table.
    return desc.members.size();
  };
  std::swap(desc.members[find(dispid::kGetSpriteTotal)],
            desc.members[find(dispid::kDrawFullStage)]);
  return desc;
}

InterfaceDesc EventInterface() {
  constexpr VarType I = VarType::Int16, L = VarType::Int32, E = VarType::Empty;
  const std::vector<TypeParam> mouse = {{"Button", I}, {"Shift", I}, {"x", L}, {"y", L}};
  // KeyCode alone carries the third field set, matching the KeyDown and KeyUp handlers that take
  // the key code by reference.
  const std::vector<TypeParam> key = {{"KeyCode", I, true}, {"Shift", I}};
  return {"_DZarvelEvents",
          "Event interface for Zarvel Control",
          Numbered(2),
          {{1, "Timer", FuncKind::Event, E, {}},
           {-600, "Click", FuncKind::Event, E, {}},
           {-601, "DblClick", FuncKind::Event, E, {}},
           {-602, "KeyDown", FuncKind::Event, E, key},
           {-604, "KeyUp", FuncKind::Event, E, key},
           {-605, "MouseDown", FuncKind::Event, E, mouse},
           {-606, "MouseMove", FuncKind::Event, E, mouse},
           {-607, "MouseUp", FuncKind::Event, E, mouse}}};
}

}  // namespace

std::string Guid::ToString() const {
  char buf[40];
  // Eight, four and four hex digits, then two and six bytes as pairs, all in braces: 38
  // characters, which the 40-byte buffer holds with its terminator.
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2,
                data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                data4[7]);
  return buf;
}

bool Guid::Parse(const std::string& text, Guid& guid) {
  unsigned d[11];
  char close = 0;
  // Length 38, all eleven fields read and a closing brace after the last one are all required;
  // sscanf counts the %c as the twelfth assignment.
  if (text.size() != 38 ||
      std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x%c", &d[0], &d[1], &d[2],
                  &d[3], &d[4], &d[5], &d[6], &d[7], &d[8], &d[9], &d[10], &close) != 12 ||
      close != '}')
    return false;
  // The sscanf widths keep each field within its target, so these narrowing casts drop nothing.
  guid.data1 = d[0];
  guid.data2 = static_cast<uint16_t>(d[1]);
  guid.data3 = static_cast<uint16_t>(d[2]);
  for (int i = 0; i < 8; ++i)
    guid.data4[i] = static_cast<uint8_t>(d[3 + i]);
  return true;
}

const TypeLibraryDesc& ZarvelTypeLibrary() {
  // A function-local static, so the library and its generated interfaces are built on the first
  // call, once, and shared by every caller.
  static const TypeLibraryDesc library{
      "ZARVELLib",
      1,
      0,
      "Zarvel OLE Control module",
      Numbered(0),
      DispatchInterface(),
      EventInterface(),
      {"Zarvel", "Zarvel Control", Numbered(3), "ZARVEL.ZarvelCtrl.1", "Zarvel Animation Control"},
      {"ZarvelPropPage", "Zarvel Property Page", Numbered(4), "ZARVEL.ZarvelPropPage.1",
       "Zarvel Property Page"},
      "ZARVELLib.Zarvel",
      // Recompose on resize, cannot link inside, inside-out, activate when visible, set client
      // site first.
      0x20191};
  return library;
}

}  // namespace zarvel
