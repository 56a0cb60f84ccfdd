/*
 * Turns script text into ScriptActions and back. ReadScript splits each line with LineWords, and
 * ReadAction finds the verb in kVerbs, gathers its words or text, unescapes where needed and
 * range-checks every number into the action's fields. CheckScript then tests the read actions
 * against a FormModel through CheckAction, and in a recorded game also that ticks never fall.
 * ScriptLine and EscapeText go the other way, writing an action as a line that ReadAction reads
 * back to the same fields. The same name tables serve both directions, so a name added to one is
 * read and written alike.
 */
#include "game/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <limits>
#include <utility>

#include "stage/control/events.h"

namespace kelvane {

namespace {

// Casts to unsigned char first, because std::isspace is undefined for negative values other than
// EOF, and bytes from 0x80 are negative where char is signed.
bool IsBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The words of a script line, split at blanks. A word that starts with # begins a comment, which
// runs to the end of the line.
class LineWords {
 public:
  // Keeps a reference to the line, so the line must outlive the LineWords; reading starts at the
  // first byte.
  explicit LineWords(const std::string& text) : m_text(text) {}

  // The next word; false at the end of the line or at a comment.
  bool Next(std::string& word) {
    // Blanks are skipped before the # test, so a # counts as a comment only at the start of a
    // word: a#b is one word.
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
    // After Next, m_at sits on the blank that ended the last word, so m_at + 1 skips exactly that
    // blank and keeps any further ones. Example: after "name" in "5 type name  hello # c", rest is
    // " hello # c"; the # at 7 follows a blank, so it becomes " hello " and then " hello".
    std::string rest = m_at < m_text.size() ? m_text.substr(m_at + 1) : std::string();
    // Moves to the end so a later Next returns false; ReadAction relies on that to see nothing is
    // left after the text.
    m_at = m_text.size();
    for (size_t i = 0; i < rest.size(); ++i) {
      // A # inside a word, as in a#b, stays part of the text.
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
  // The index of the next unread byte of the line.
  size_t m_at = 0;
};

// Example: Range(1, 255) gives "from 1 to 255".
std::string Range(long long low, long long high) {
  return "from " + std::to_string(low) + " to " + std::to_string(high);
}

// A whole number from `low` to `high`; false for anything else, a number too large for any
// type included.
template <class T>
bool ReadWhole(const std::string& word, long long low, long long high, T& value) {
  // Parses into long long whatever T is, so the bounds are tested before narrowing; low and high
  // must fit T for the cast to keep the value. A number beyond long long makes from_chars report
  // out of range, so this returns false; a leading + or a trailing byte, as in 12x, also fails,
  // since end must reach the word's end.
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
  // An exact, case-sensitive match; the first matching name wins, and value is left untouched on
  // false.
  for (const auto& [name, named] : names) {
    if (word == name) {
      value = named;
      return true;
    }
  }
  return false;
}

// A row of the verb table: how ReadAction splits the line for this verb and what it answers when
// the words do not fit. kText takes the rest of the line after the argument words as the text;
// kWords takes every word left, the argument count being the least it needs.
struct VerbWord {
  const char* word;
  ScriptVerb verb;
  size_t arguments;   // words after the verb; for type and record, before the text
  const char* usage;  // what it takes, for a line that gives something else
  enum Tail { kNone, kText, kWords } tail = kNone;  // the rest of the line, or more words
};
// Both type and type-escaped give ScriptVerb::Type; ReadAction tells them apart by the word itself
// to decide whether to unescape. The argument counts are checked before ReadAction's per-verb
// switch, so the switch can index its words without further tests.
constexpr VerbWord kVerbs[] = {
    {"click", ScriptVerb::Click, 1, "click takes a control"},
    {"dblclick", ScriptVerb::DblClick, 1, "dblclick takes a control"},
    {"focus", ScriptVerb::Focus, 1, "focus takes a control"},
    {"set", ScriptVerb::Set, 2, "set takes a control and a value"},
    {"key", ScriptVerb::Key, 2, "key takes a key code and down or up"},
    {"mouse", ScriptVerb::Mouse, 4, "mouse takes down, move or up, a button, X and Y"},
    {"type", ScriptVerb::Type, 1, "type takes a control and the text to type", VerbWord::kText},
    {"type-escaped", ScriptVerb::Type, 1, "type-escaped takes a control and the text to type",
     VerbWord::kText},
    {"answer", ScriptVerb::Answer, 1, "answer takes yes, no or ok"},
    {"step", ScriptVerb::Step, 0, "step takes nothing"},
    {"select", ScriptVerb::Select, 3, "select takes a control, a start and a length"},
    {"seed", ScriptVerb::Seed, 2, "seed takes a whole number and fixed or mixed"},
    {"record", ScriptVerb::Record, 1, "record takes a record file and a line of it",
     VerbWord::kText},
    {"clock", ScriptVerb::Clock, 1, "clock takes readings", VerbWord::kWords},
    {"tick", ScriptVerb::Tick, 0, "tick takes readings", VerbWord::kWords},
    {"poll", ScriptVerb::Poll, 2, "poll takes a key code and a count of polls"},
    {"box", ScriptVerb::Box, 0, "box takes nothing"},
    {"help", ScriptVerb::Help, 1, "help takes open or closed"},
    {"end", ScriptVerb::End, 6, "end takes score S survivors N state H"},
};

// Name tables shared by ReadAction (through ReadNamed) and ScriptLine (through its named lambda),
// so a written line reads back to the same value.
const std::pair<const char*, bool> kKeyMoves[] = {{"down", true}, {"up", false}};
const std::pair<const char*, MouseAction> kMouseActions[] = {
    {"down", MouseAction::Down}, {"move", MouseAction::Move}, {"up", MouseAction::Up}};
// "none" is button 0; button numbers 3 to 7 have no name and are written as numbers.
const std::pair<const char*, int16_t> kMouseButtons[] = {{"left", zarvel::kLeftButton},
                                                         {"right", zarvel::kRightButton},
                                                         {"middle", zarvel::kMiddleButton},
                                                         {"none", 0}};
const std::pair<const char*, MessageAnswer> kAnswers[] = {
    {"yes", MessageAnswer::Yes}, {"no", MessageAnswer::No}, {"ok", MessageAnswer::Ok}};
const std::pair<const char*, bool> kSeedKinds[] = {{"fixed", true}, {"mixed", false}};
const std::pair<const char*, bool> kHelpMoves[] = {{"open", true}, {"closed", false}};

// Lowercase only: EscapeText writes these digits, and an end line's fingerprint may use only them,
// so uppercase hex in a fingerprint is refused.
constexpr char kHexDigits[] = "0123456789abcdef";

// The bytes of an escaped text; false for a backslash that starts no escape.
bool Unescape(const std::string& text, std::string& bytes) {
  // Cleared first, so bytes holds only this text's bytes, even when it returns false partway.
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // A doubled backslash becomes one backslash.
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
      continue;
    }
    unsigned value = 0;
    // An \xHH escape needs four bytes from i, so i + 3 must lie inside the text. Example: "a\x41"
    // with the backslash at i = 1 needs a size above 4; its size is 5, so it passes.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return false;
    // Base 16 reads the two digits in either case; a sign or a non-digit leaves end short of i + 4
    // and fails.
    const auto [end, ec] = std::from_chars(text.data() + i + 2, text.data() + i + 4, value, 16);
    if (ec != std::errc() || end != text.data() + i + 4) return false;
    bytes += static_cast<char>(value);
    // Skips the x and both digits; the loop's ++i then passes the last digit.
    i += 3;
  }
  return true;
}

// A clock reading: V or VxN, N from 1.
bool ReadClockRun(const std::string& word, ClockRun& run) {
  // Splits at the first x: "250" gives 250 ms once, "250x3" gives 250 ms three times. count is set
  // to 1 first so a bare V is a run of one.
  const size_t times = word.find('x');
  run.count = 1;
  if (!ReadWhole(word.substr(0, times), 0, std::numeric_limits<uint32_t>::max(), run.ms))
    return false;
  // A count of 0 is refused, and a second x leaves the count unreadable.
  return times == std::string::npos ||
         ReadWhole(word.substr(times + 1), 1, std::numeric_limits<uint32_t>::max(), run.count);
}

// A number as the float it reads as, whole: the score and survivors of `end`.
bool IsNumber(const std::string& word) {
  // Accepts what from_chars reads as a float, such as 12, 3.5 or 1e3, but not a leading +, and the
  // whole word must be used; the word itself is what the action keeps.
  float number = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), number);
  return ec == std::errc() && end == word.data() + word.size();
}

// Reads the action of a line whose first word is `tick`; returns what is wrong with it, or
// nothing.
std::string ReadAction(const std::string& tick, LineWords& words, ScriptAction& a) {
  // The tick must fit a.tick's long from 0 up; a negative tick or one with trailing letters fails
  // here with its word quoted.
  if (!ReadWhole(tick, 0, std::numeric_limits<long>::max(), a.tick))
    return "a line starts with the tick it runs before, a whole number " +
           Range(0, std::numeric_limits<long>::max()) + ", not " + tick;
  std::string verbWord;
  // The result is not tested: with nothing after the tick, verbWord stays empty and the lookup
  // reports unknown action "".
  words.Next(verbWord);
  const VerbWord* verb = nullptr;
  // Words in kVerbs are distinct, so at most one row matches.
  for (const VerbWord& v : kVerbs)
    if (verbWord == v.word) verb = &v;
  if (!verb) return "unknown action \"" + verbWord + "\"";
  a.verb = verb->verb;

  std::vector<std::string> args;
  std::string word;
  // Stops at the verb's count, except for kWords verbs, which take every word to the end or to a
  // comment. A short line leaves args short, which is caught below.
  while ((args.size() < verb->arguments || verb->tail == VerbWord::kWords) && words.Next(word))
    args.push_back(word);
  // The text starts after the words just read, so the control named by type or the file named by
  // record is not part of it.
  if (verb->tail == VerbWord::kText) a.text = words.Rest();
  // After Rest the cursor is at the line's end, so Next is false there; for other verbs a word
  // left over means too many arguments. A kText verb whose text is empty, or only a comment, is
  // refused too.
  if (args.size() < verb->arguments || words.Next(word) ||
      (verb->tail == VerbWord::kText && a.text.empty()))
    return verb->usage;
  // Plain type text is taken as written; type-escaped and record text is decoded here, before it
  // is stored, so a.text holds the bytes themselves.
  if (verbWord == "type-escaped" || a.verb == ScriptVerb::Record) {
    std::string bytes;
    if (!Unescape(a.text, bytes))
      return "a backslash in the text starts \\\\ or \\xHH, two hexadecimal digits";
    a.text = bytes;
  }

  // Every case below can index args up to verb->arguments - 1, as the count was checked above.
  switch (a.verb) {
    case ScriptVerb::Click:
    case ScriptVerb::DblClick:
    case ScriptVerb::Focus:
    case ScriptVerb::Type:
      a.control = args[0];
      break;
    case ScriptVerb::Set:
      a.control = args[0];
      // Any int is taken here; the control's own range is checked later by CheckAction, when the
      // form is known.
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
      // A name is tried first, then a number from 0 to 7 read straight into the int16_t.
      if (!ReadNamed(args[1], kMouseButtons, a.button) && !ReadWhole(args[1], 0, 7, a.button))
        return "mouse takes a button: left, right, middle, none or 0..7";
      // One loop for both coordinates: the pointer picks args[2] for x and args[3] for y, and the
      // message quotes whichever word failed.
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
    case ScriptVerb::Select:
      a.control = args[0];
      // Start and length must each be 0 or more; whether they fit the field's text is left to the
      // run.
      if (!ReadWhole(args[1], 0, std::numeric_limits<int>::max(), a.value) ||
          !ReadWhole(args[2], 0, std::numeric_limits<int>::max(), a.length))
        return "select takes a start and a length " + Range(0, std::numeric_limits<int>::max());
      break;
    case ScriptVerb::Seed:
      // Reads straight into the uint64_t, so any value of that type is taken without ReadWhole's
      // long long limit; a sign or any other byte still fails.
      if (const auto [end, ec] =
              std::from_chars(args[0].data(), args[0].data() + args[0].size(), a.seed);
          ec != std::errc() || end != args[0].data() + args[0].size() ||
          !ReadNamed(args[1], kSeedKinds, a.fixedSeed))
        return verb->usage;
      break;
    case ScriptVerb::Record:
      a.file = args[0];
      break;
    case ScriptVerb::Clock:
    case ScriptVerb::Tick:
      // Each word is one run: clock needs at least one, tick may have none.
      for (const std::string& reading : args) {
        ClockRun run;
        if (!ReadClockRun(reading, run))
          return "a clock reading is milliseconds " +
                 Range(0, std::numeric_limits<uint32_t>::max()) +
                 ", with xN for N readings in a row, not " + reading;
        a.clock.push_back(run);
      }
      break;
    case ScriptVerb::Poll:
      // skip counts the polls that found no key, from 0.
      if (!ReadWhole(args[0], 1, 255, a.key) ||
          !ReadWhole(args[1], 0, std::numeric_limits<long>::max(), a.skip))
        return "poll takes a virtual key code " + Range(1, 255) + " and a count of polls";
      break;
    case ScriptVerb::Box:
      break;
    case ScriptVerb::Help:
      if (!ReadNamed(args[0], kHelpMoves, a.down)) return verb->usage;
      break;
    case ScriptVerb::End:
      // The labels must be these exact words in this order, and the fingerprint exactly 16
      // lowercase hex digits. Score and survivors are only checked to read as floats and are kept
      // as written, so ScriptLine writes back the same text.
      if (args[0] != "score" || args[2] != "survivors" || args[4] != "state" ||
          !IsNumber(args[1]) || !IsNumber(args[3]) || args[5].size() != 16 ||
          args[5].find_first_not_of(kHexDigits) != std::string::npos)
        return verb->usage;
      a.score = args[1];
      a.survivors = args[3];
      a.state = args[5];
      break;
  }
  // An empty string means the line is good; callers test it with empty().
  return {};
}

// What is wrong with an action for the window's controls, or nothing.
std::string CheckAction(const ScriptAction& a, FormModel& form, bool recorded) {
  // Recorded verbs name no control, so they are settled before the control lookup.
  if (IsRecordedVerb(a.verb)) {
    if (!recorded) return "this line is a recorded game's: play the file with --replay";
    // Only these two record file names are accepted.
    if (a.verb == ScriptVerb::Record && a.file != "tokutenn.mbr" && a.file != "names.mbr")
      return "there is no record file named " + a.file;
    return {};
  }
  // These act on the keyboard, the stage, the message box or the paused game, not on a named
  // control.
  if (a.verb == ScriptVerb::Key || a.verb == ScriptVerb::Mouse || a.verb == ScriptVerb::Answer ||
      a.verb == ScriptVerb::Step)
    return {};
  // Find gives null for an unknown name; every verb below uses c only after this test.
  const Control* c = form.Find(a.control);
  if (!c) return "there is no control named " + a.control;
  // Made once for the set messages below.
  const std::string value = std::to_string(a.value);
  switch (a.verb) {
    case ScriptVerb::Click:
      if (c->Clickable()) return {};
      return a.control + " is not a button, check box, option or slider";
    // Any control that exists takes a double click.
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
    // Select moves an edit field's caret, so it uses the same Typable test as type.
    case ScriptVerb::Type:
    case ScriptVerb::Select:
      if (c->Typable()) return {};
      return a.control + " is not an edit field or combo box";
    // Listed so every verb is handled; none of these reach this switch, as each returns above.
    case ScriptVerb::Key:
    case ScriptVerb::Mouse:
    case ScriptVerb::Answer:
    case ScriptVerb::Step:
    case ScriptVerb::Seed:
    case ScriptVerb::Record:
    case ScriptVerb::Clock:
    case ScriptVerb::Tick:
    case ScriptVerb::Poll:
    case ScriptVerb::Box:
    case ScriptVerb::Help:
    case ScriptVerb::End:
      break;
  }
  return {};
}

}  // namespace

// Appends to actions without clearing it, and stops at the first bad line, keeping the actions
// read before it. Each action takes its number from the reader, so messages name the file's own
// line even though blank and comment lines are skipped.
bool ReadScript(zarvel::LineReader& lines, std::vector<ScriptAction>& actions, std::string& error) {
  std::string text;
  for (;;) {
    // Bad comes with the reader's own message already in error; End means every line was read.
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
    // A line with no word before a comment is skipped whole.
    if (!words.Next(tick)) continue;  // a blank line or a comment
    ScriptAction action;
    action.line = lines.LineNumber();
    // Problem texts carry no line number; it is put in front here.
    if (const std::string problem = ReadAction(tick, words, action); !problem.empty()) {
      error = "line " + std::to_string(action.line) + ": " + problem;
      return false;
    }
    actions.push_back(std::move(action));
  }
}

// Stops at the first bad action in vector order; a problem from CheckAction is reported before the
// tick order test.
bool CheckScript(const std::vector<ScriptAction>& actions, FormModel& form, std::string& error,
                 bool recorded) {
  // The highest tick so far. Example in a recorded game: ticks 3, 5, 4 fail at the 4 with "from
  // 5". Outside a recorded game ticks may come in any order, since ScriptRun::Read sorts them.
  long tick = 0;
  for (const ScriptAction& a : actions) {
    std::string problem = CheckAction(a, form, recorded);
    if (problem.empty() && recorded && a.tick < tick)
      problem = "the ticks of a recorded game do not go back, from " + std::to_string(tick);
    // Keeps the maximum, not the last tick, so a step back is measured from the highest tick
    // before it.
    tick = std::max(tick, a.tick);
    if (!problem.empty()) {
      error = "line " + std::to_string(a.line) + ": " + problem;
      return false;
    }
  }
  return true;
}

// Every verb is listed: Seed to End are a recorded game's own, the rest a user's actions.
bool IsRecordedVerb(ScriptVerb verb) {
  switch (verb) {
    case ScriptVerb::Seed:
    case ScriptVerb::Record:
    case ScriptVerb::Clock:
    case ScriptVerb::Tick:
    case ScriptVerb::Poll:
    case ScriptVerb::Box:
    case ScriptVerb::Help:
    case ScriptVerb::End:
      return true;
    case ScriptVerb::Click:
    case ScriptVerb::DblClick:
    case ScriptVerb::Focus:
    case ScriptVerb::Set:
    case ScriptVerb::Key:
    case ScriptVerb::Mouse:
    case ScriptVerb::Type:
    case ScriptVerb::Answer:
    case ScriptVerb::Select:
    case ScriptVerb::Step:
      break;
  }
  return false;
}

// Each byte a script line would read differently becomes \xHH with lowercase digits: blanks and
// control bytes up to 0x20, 0x7f, the comment mark #, and, unless keepUtf8, every byte from 0x80;
// a backslash is doubled. Example: "a b#" becomes "a\x20b\x23". Unescape turns the result back
// into the same bytes.
std::string EscapeText(std::string_view bytes, bool keepUtf8) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte <= ' ' || byte == 0x7f || c == '#' || (byte >= 0x80 && !keepUtf8)) {
      text += "\\x";
      // High nibble first, then low: the byte 0x0a gives 0a.
      text += kHexDigits[byte >> 4];
      text += kHexDigits[byte & 0xf];
    } else {
      text += c;
    }
  }
  return text;
}

// Writes the tick, then the verb and its fields in the order ReadAction reads them, so the line
// reads back to the same action.
std::string ScriptLine(const ScriptAction& a) {
  std::string line = std::to_string(a.tick) + ' ';
  // Looks a value up in a name table; empty when the value has no name, as for mouse buttons 3 to
  // 7.
  const auto named = [](const auto& names, const auto& value) {
    for (const auto& [name, named] : names)
      if (named == value) return std::string(name);
    return std::string();
  };
  // Appends each run after a blank; a count of 1 is left out and reads back as 1. Example: runs
  // {250, 1} and {16, 3} give " 250 16x3".
  const auto readings = [&] {
    for (const ClockRun& run : a.clock)
      line += ' ' + std::to_string(run.ms) + (run.count > 1 ? 'x' + std::to_string(run.count) : "");
  };
  switch (a.verb) {
    case ScriptVerb::Click:
      return line + "click " + a.control;
    case ScriptVerb::DblClick:
      return line + "dblclick " + a.control;
    case ScriptVerb::Focus:
      return line + "focus " + a.control;
    case ScriptVerb::Set:
      return line + "set " + a.control + ' ' + std::to_string(a.value);
    case ScriptVerb::Key:
      return line + "key " + std::to_string(a.key) + (a.down ? " down" : " up");
    case ScriptVerb::Mouse: {
      std::string button = named(kMouseButtons, a.button);
      if (button.empty()) button = std::to_string(a.button);
      return line + "mouse " + named(kMouseActions, a.mouse) + ' ' + button + ' ' +
             std::to_string(a.x) + ' ' + std::to_string(a.y);
    }
    case ScriptVerb::Type: {
      // The text as it is, unless a line would read it otherwise: blanks at its ends, a comment
      // mark, a backslash or a control character.
      const bool plain = !a.text.empty() && !IsBlank(a.text.front()) && !IsBlank(a.text.back()) &&
                         EscapeText(a.text, true) == a.text;
      return line + (plain ? "type " : "type-escaped ") + a.control + ' ' +
             (plain ? a.text : EscapeText(a.text, true));
    }
    case ScriptVerb::Answer:
      return line + "answer " + named(kAnswers, a.answer);
    case ScriptVerb::Step:
      return line + "step";
    case ScriptVerb::Select:
      return line + "select " + a.control + ' ' + std::to_string(a.value) + ' ' +
             std::to_string(a.length);
    case ScriptVerb::Seed:
      return line + "seed " + std::to_string(a.seed) + (a.fixedSeed ? " fixed" : " mixed");
    case ScriptVerb::Record:
      // Record text escapes bytes from 0x80 too, so a record file's line, its line end included,
      // stays on one script line.
      return line + "record " + a.file + ' ' + EscapeText(a.text, false);
    case ScriptVerb::Clock:
      line += "clock";
      readings();
      return line;
    case ScriptVerb::Tick:
      line += "tick";
      readings();
      return line;
    case ScriptVerb::Poll:
      return line + "poll " + std::to_string(a.key) + ' ' + std::to_string(a.skip);
    case ScriptVerb::Box:
      return line + "box";
    case ScriptVerb::Help:
      return line + "help " + named(kHelpMoves, a.down);
    case ScriptVerb::End:
      return line + "end score " + a.score + " survivors " + a.survivors + " state " + a.state;
  }
  // Reached only for a value outside the enum's members; the line then holds just the tick.
  return line;
}

}  // namespace kelvane
