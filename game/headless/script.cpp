#include "game/headless/script.h"

#include <charconv>
#include <sstream>

#include "stage/control/events.h"

namespace kelvane {

namespace {

bool ParseLong(const std::string& word, long& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size();
}

// The number of words after the verb each action takes.
int ArgumentCount(const std::string& verb) {
  if (verb == "click" || verb == "answer") return 1;
  if (verb == "set" || verb == "key" || verb == "type") return 2;
  if (verb == "mouse") return 4;
  return -1;
}

std::string CheckArguments(const ScriptAction& a) {
  long number = 0;
  if (a.verb == "set" && !ParseLong(a.args[1], number)) return "set takes a whole number";
  if (a.verb == "key") {
    if (!ParseLong(a.args[0], number) || number < 1 || number > 255)
      return "key takes a virtual key code from 1 to 255";
    if (a.args[1] != "down" && a.args[1] != "up") return "key takes down or up";
  }
  if (a.verb == "mouse") {
    if (a.args[0] != "down" && a.args[0] != "move" && a.args[0] != "up")
      return "mouse takes down, move or up";
    int16_t button = 0;
    if (!ParseMouseButton(a.args[1], button))
      return "mouse takes a button: left, right, middle, none or 0..7";
    if (!ParseLong(a.args[2], number) || !ParseLong(a.args[3], number))
      return "mouse takes whole stage pixels X and Y";
  }
  if (a.verb == "answer" && a.args[0] != "yes" && a.args[0] != "no" && a.args[0] != "ok")
    return "answer takes yes, no or ok";
  return {};
}

}  // namespace

bool ParseMouseButton(const std::string& word, int16_t& button) {
  if (word == "left" || word == "right" || word == "middle" || word == "none") {
    button = word == "left"     ? zarvel::kLeftButton
             : word == "right"  ? zarvel::kRightButton
             : word == "middle" ? zarvel::kMiddleButton
                                : 0;
    return true;
  }
  long number = 0;
  if (!ParseLong(word, number) || number < 0 || number > 7) return false;
  button = static_cast<int16_t>(number);
  return true;
}

bool ReadScript(std::istream& in, std::vector<ScriptAction>& actions, std::string& error) {
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::string tick;
    if (!(words >> tick) || tick[0] == '#') continue;
    ScriptAction action;
    action.line = number;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!ParseLong(tick, action.tick) || action.tick < 0) {
      error = where + "a line starts with the tick it runs before";
      return false;
    }
    words >> action.verb;
    const int count = ArgumentCount(action.verb);
    if (count < 0) {
      error = where + "unknown action \"" + action.verb + "\"";
      return false;
    }
    std::string word;
    if (action.verb == "type") {
      // The control, then the rest of the line as it stands, blanks included.
      if (words >> word) action.args.push_back(word);
      std::string rest;
      std::getline(words, rest);
      if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
      if (!rest.empty()) action.args.push_back(rest);
    } else {
      while (words >> word)
        action.args.push_back(word);
    }
    if (static_cast<int>(action.args.size()) != count) {
      error = where + action.verb + " takes " + std::to_string(count) + " argument" +
              (count == 1 ? "" : "s");
      return false;
    }
    if (const std::string problem = CheckArguments(action); !problem.empty()) {
      error = where + problem;
      return false;
    }
    actions.push_back(std::move(action));
  }
  return true;
}

}  // namespace kelvane
