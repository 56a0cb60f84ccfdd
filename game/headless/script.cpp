#include "game/headless/script.h"

#include <cctype>
#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>

#include "stage/control/events.h"

namespace kelvane {

namespace {

bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The words of a script line, split at blanks. A word that starts with # begins a comment, which
// runs to the end of the line.
class LineWords {
 public:
  explicit LineWords(const std::string& text) : m_text(text) {}

  // The next word; false at the end of the line or at a comment.
  bool Next(std::string& word) {
    while (m_at < m_text.size() && IsBlank(m_text[m_at]))
      ++m_at;
    if (m_at == m_text.size() || m_text[m_at] == '#') return false;
    const size_t start = m_at;
    while (m_at < m_text.size() && !IsBlank(m_text[m_at]))
      ++m_at;
    word = m_text.substr(start, m_at - start);
    return true;
  }

  // The rest of the line after the blank that ends the last word, blanks included, up to a
  // comment: a # at its start or after a blank. The blanks before a comment are left out.
  std::string Rest() {
    std::string rest = m_at < m_text.size() ? m_text.substr(m_at + 1) : std::string();
    m_at = m_text.size();
    for (size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '#' && (i == 0 || IsBlank(rest[i - 1]))) {
        rest.erase(i);
        while (!rest.empty() && IsBlank(rest.back()))
          rest.pop_back();
        break;
      }
    }
    return rest;
  }

 private:
  const std::string& m_text;
  size_t m_at = 0;
};

std::string Range(long long low, long long high) {
  return "from " + std::to_string(low) + " to " + std::to_string(high);
}

// A whole number from `low` to `high`; false for anything else, a number too large for any
// type included.
template <class T>
bool ReadWhole(const std::string& word, long long low, long long high, T& value) {
  long long number = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (ec != std::errc() || end != word.data() + word.size() || number < low || number > high)
    return false;
  value = static_cast<T>(number);
  return true;
}

// One of a few named words.
template <class T, size_t N>
bool ReadNamed(const std::string& word, const std::pair<const char*, T> (&names)[N], T& value) {
  for (const auto& [name, named] : names) {
    if (word == name) {
      value = named;
      return true;
    }
  }
  return false;
}

struct VerbWord {
  const char* word;
  ScriptVerb verb;
  size_t arguments;   // words after the verb; for type, before the text
  const char* usage;  // what it takes, for a line that gives something else
};
constexpr VerbWord kVerbs[] = {
    {"click", ScriptVerb::Click, 1, "click takes a control"},
    {"dblclick", ScriptVerb::DblClick, 1, "dblclick takes a control"},
    {"focus", ScriptVerb::Focus, 1, "focus takes a control"},
    {"set", ScriptVerb::Set, 2, "set takes a control and a value"},
    {"key", ScriptVerb::Key, 2, "key takes a key code and down or up"},
    {"mouse", ScriptVerb::Mouse, 4, "mouse takes down, move or up, a button, X and Y"},
    {"type", ScriptVerb::Type, 1, "type takes a control and the text to type"},
    {"answer", ScriptVerb::Answer, 1, "answer takes yes, no or ok"},
    {"step", ScriptVerb::Step, 0, "step takes nothing"},
};

const std::pair<const char*, bool> kKeyMoves[] = {{"down", true}, {"up", false}};
const std::pair<const char*, MouseAction> kMouseActions[] = {
    {"down", MouseAction::Down}, {"move", MouseAction::Move}, {"up", MouseAction::Up}};
const std::pair<const char*, int16_t> kMouseButtons[] = {{"left", zarvel::kLeftButton},
                                                         {"right", zarvel::kRightButton},
                                                         {"middle", zarvel::kMiddleButton},
                                                         {"none", 0}};
const std::pair<const char*, MessageAnswer> kAnswers[] = {
    {"yes", MessageAnswer::Yes}, {"no", MessageAnswer::No}, {"ok", MessageAnswer::Ok}};

// Reads the action of a line whose first word is `tick`; returns what is wrong with it, or
// nothing.
std::string ReadAction(const std::string& tick, LineWords& words, ScriptAction& a) {
  if (!ReadWhole(tick, 0, std::numeric_limits<long>::max(), a.tick))
    return "a line starts with the tick it runs before, a whole number " +
           Range(0, std::numeric_limits<long>::max()) + ", not " + tick;
  std::string verbWord;
  words.Next(verbWord);
  const VerbWord* verb = nullptr;
  for (const VerbWord& v : kVerbs)
    if (verbWord == v.word) verb = &v;
  if (!verb) return "unknown action \"" + verbWord + "\"";
  a.verb = verb->verb;

  std::vector<std::string> args;
  std::string word;
  while (args.size() < verb->arguments && words.Next(word))
    args.push_back(word);
  if (a.verb == ScriptVerb::Type) a.text = words.Rest();
  if (args.size() != verb->arguments || words.Next(word) ||
      (a.verb == ScriptVerb::Type && a.text.empty()))
    return verb->usage;

  switch (a.verb) {
    case ScriptVerb::Click:
    case ScriptVerb::DblClick:
    case ScriptVerb::Focus:
    case ScriptVerb::Type:
      a.control = args[0];
      break;
    case ScriptVerb::Set:
      a.control = args[0];
      if (!ReadWhole(args[1], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                     a.value))
        return "set takes a whole number " +
               Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()) + ", not " +
               args[1];
      break;
    case ScriptVerb::Key:
      if (!ReadWhole(args[0], 1, 255, a.key))
        return "key takes a virtual key code " + Range(1, 255) + ", not " + args[0];
      if (!ReadNamed(args[1], kKeyMoves, a.down)) return "key takes down or up";
      break;
    case ScriptVerb::Mouse:
      if (!ReadNamed(args[0], kMouseActions, a.mouse)) return "mouse takes down, move or up";
      if (!ReadNamed(args[1], kMouseButtons, a.button) && !ReadWhole(args[1], 0, 7, a.button))
        return "mouse takes a button: left, right, middle, none or 0..7";
      for (int16_t* pixel : {&a.x, &a.y}) {
        const std::string& coordinate = args[pixel == &a.x ? 2 : 3];
        if (!ReadWhole(coordinate, std::numeric_limits<int16_t>::min(),
                       std::numeric_limits<int16_t>::max(), *pixel))
          return "mouse takes stage pixels X and Y " +
                 Range(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()) +
                 ", not " + coordinate;
      }
      break;
    case ScriptVerb::Answer:
      if (!ReadNamed(args[0], kAnswers, a.answer)) return verb->usage;
      break;
    case ScriptVerb::Step:
      break;
  }
  return {};
}

// What is wrong with an action for the window's controls, or nothing.
std::string CheckAction(const ScriptAction& a, FormModel& form) {
  if (a.verb == ScriptVerb::Key || a.verb == ScriptVerb::Mouse || a.verb == ScriptVerb::Answer ||
      a.verb == ScriptVerb::Step)
    return {};
  const Control* c = form.Find(a.control);
  if (!c) return "there is no control named " + a.control;
  const std::string value = std::to_string(a.value);
  switch (a.verb) {
    case ScriptVerb::Click:
      if (c->Clickable()) return {};
      return a.control + " is not a button, check box, option or slider";
    case ScriptVerb::DblClick:
      return {};
    case ScriptVerb::Focus:
      if (c->Focusable()) return {};
      return a.control + " cannot take the keyboard focus";
    case ScriptVerb::Set:
      // A list's entries come and go while the game runs: the run checks the entry.
      if (c->Settable(a.value) || (c->kind == ControlKind::Combo && a.value >= 0)) return {};
      switch (c->kind) {
        case ControlKind::Slider:
        case ControlKind::ScrollBar:
          return a.control + " takes a value " + Range(c->min, c->max) + ", not " + value;
        case ControlKind::Check:
          return a.control + " is a check box and takes 0 or 1, not " + value;
        case ControlKind::Option:
          return a.control + " is an option and takes only 1 (chosen), not " + value;
        case ControlKind::Combo:
          return a.control + " takes an entry of its list counted from 0, not " + value;
        default:
          return a.control + " is not a slider, scroll bar, check box, option or combo list";
      }
    case ScriptVerb::Type:
      if (c->Typable()) return {};
      return a.control + " is not an edit field or combo box";
    case ScriptVerb::Key:
    case ScriptVerb::Mouse:
    case ScriptVerb::Answer:
    case ScriptVerb::Step:
      break;
  }
  return {};
}

}  // namespace

bool ReadScript(zarvel::LineReader& lines, std::vector<ScriptAction>& actions, std::string& error) {
  std::string text;
  for (;;) {
    switch (lines.Next(text, error)) {
      case zarvel::LineReader::Status::End:
        return true;
      case zarvel::LineReader::Status::Bad:
        return false;
      case zarvel::LineReader::Status::Line:
        break;
    }
    LineWords words(text);
    std::string tick;
    if (!words.Next(tick)) continue;  // a blank line or a comment
    ScriptAction action;
    action.line = lines.LineNumber();
    if (const std::string problem = ReadAction(tick, words, action); !problem.empty()) {
      error = "line " + std::to_string(action.line) + ": " + problem;
      return false;
    }
    actions.push_back(std::move(action));
  }
}

bool CheckScript(const std::vector<ScriptAction>& actions, FormModel& form, std::string& error) {
  for (const ScriptAction& a : actions) {
    if (const std::string problem = CheckAction(a, form); !problem.empty()) {
      error = "line " + std::to_string(a.line) + ": " + problem;
      return false;
    }
  }
  return true;
}

}  // namespace kelvane
