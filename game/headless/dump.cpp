/*
 * Writes one JSON object describing a game's state to a stream, with the members variables,
 * tables, form, stage, messages and failures in that order. WriteDump walks the game through its
 * visitor callbacks, and each callback writes a key and then its value through one shared
 * JsonWriter. That writer's nesting state must match the Begin and End calls exactly. Number and
 * KindName turn values and control kinds into JSON, and WriteControl writes one control's fields
 * as a nested object.
 */
#include "game/headless/dump.h"

#include <type_traits>

#include "game/headless/json_writer.h"

namespace kelvane {

namespace {

// Picks the JSON form from the static type at compile time: floating types go to Real, which
// writes non-finite values as null, and every other type goes to Int as a long long.
template <class T>
void Number(JsonWriter& json, T value) {
  if constexpr (std::is_floating_point_v<T>)
    json.Real(value);
  else
    json.Int(value);
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
      return "button";
    case ControlKind::Text:
      return "text";
    case ControlKind::Label:
      return "label";
    case ControlKind::Check:
      return "check";
    case ControlKind::Option:
      return "option";
    case ControlKind::Slider:
      return "slider";
    case ControlKind::ScrollBar:
      return "scrollbar";
    case ControlKind::Combo:
      return "combo";
    case ControlKind::Picture:
      return "picture";
    case ControlKind::Image:
      return "image";
    case ControlKind::Progress:
      return "progress";
    case ControlKind::Stage:
      return "stage";
  }
  // Reached only for a value outside the listed kinds, which is then written as an empty string.
  return "";
}

void WriteControl(JsonWriter& json, const Control& c) {
  json.BeginObject();
  json.StringField("kind", KindName(c.kind));
  json.StringField("caption", c.caption);
  json.StringField("toolTip", c.toolTip);
  json.IntField("foreColor", c.foreColor);
  json.IntField("backColor", c.backColor);
  json.BoolField("enabled", c.enabled);
  json.BoolField("visible", c.visible);
  json.IntField("left", c.left);
  json.IntField("top", c.top);
  json.IntField("width", c.width);
  json.IntField("height", c.height);
  json.IntField("value", c.value);
  json.IntField("min", c.min);
  json.IntField("max", c.max);
  // The list is read through get(), and each entry becomes a JSON string in stored order; an empty
  // list gives [].
  json.Key("list");
  json.BeginArray();
  for (const std::string& entry : c.list.get())
    json.String(entry);
  json.EndArray();
  json.IntField("listIndex", c.listIndex);
  json.IntField("selStart", c.selStart);
  json.IntField("selLength", c.selLength);
  json.EndObject();
}

}  // namespace

void WriteDump(std::ostream& out, Game& game, const std::vector<ShownMessage>& messages) {
  JsonWriter json(out);
  json.BeginObject();

  json.Key("variables");
  json.BeginObject();
  // The generic lambda is instantiated for each value type the game visits, so Number chooses Real
  // or Int per variable at compile time.
  game.VisitNumbers([&](const char* name, auto& value) {
    json.Key(name);
    Number(json, value);
  });
  game.VisitRecords([&](const char* name, auto& value) {
    json.Key(name);
    using T = std::decay_t<decltype(value)>;
    // Records are split at compile time into three forms: a string, a single number, or any
    // iterable whose elements are each written as a string or a number.
    if constexpr (std::is_same_v<T, std::string>) {
      json.String(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
      Number(json, value);
    } else {
      json.BeginArray();
      for (const auto& element : value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(element)>, std::string>)
          json.String(element);
        else
          Number(json, element);
      }
      json.EndArray();
    }
  });
  json.EndObject();

  json.Key("tables");
  json.BeginObject();
  game.VisitTables([&](const char* name, Table& table) {
    json.Key(name);
    json.BeginArray();
    // The bound is inclusive, so Count()+1 entries, indices 0 through Count(), are written, each
    // as one object of its fields.
    for (int i = 0; i <= table.Count(); ++i) {
      json.BeginObject();
      table[i].VisitFields([&](const char* field, auto& value) {
        json.Key(field);
        Number(json, value);
      });
      json.EndObject();
    }
    json.EndArray();
  });
  json.EndObject();

  FormModel& form = game.form;
  json.Key("form");
  json.BeginObject();
  json.StringField("caption", form.caption);
  json.IntField("width", form.width);
  json.IntField("height", form.height);
  json.StringField("focus", form.focus);
  json.StringField("pointerPicture", form.pointerPicture);
  json.Key("controls");
  json.BeginObject();
  // Each control becomes a member keyed by its name, in the order All() yields them.
  for (const Control* c : form.All()) {
    json.Key(c->name);
    WriteControl(json, *c);
  }
  json.EndObject();
  json.EndObject();

  json.Key("stage");
  json.BeginObject();
  json.Key("spriteTotal");
  // The key is already written, so both paths must write a value to keep the object well formed; a
  // GameFailure from the stage gives 0 sprites.
  try {
    json.Int(game.stage.GetSpriteTotal());
  } catch (const GameFailure&) {
    json.Int(0);
  }
  json.EndObject();

  json.Key("messages");
  json.BeginArray();
  for (const ShownMessage& m : messages) {
    json.BeginObject();
    json.StringField("title", m.title);
    json.StringField("text", m.text);
    json.StringField("answer", m.answer);
    json.EndObject();
  }
  json.EndArray();

  json.Key("failures");
  json.BeginObject();
  // Total() is cast to long long, the width JsonWriter::Int writes.
  json.IntField("total", static_cast<long long>(game.failures.Total()));
  json.Key("recent");
  json.BeginArray();
  for (const SkippedStatement& s : game.failures.Recent()) {
    json.BeginObject();
    json.StringField("procedure", s.procedure);
    json.StringField("statement", s.statement);
    json.StringField("reason", s.reason);
    json.IntField("tick", s.tick);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();

  json.EndObject();
}

}  // namespace kelvane
