#include "stage/host/batch.h"

#include <cctype>
#include <charconv>
#include <istream>
#include <ostream>

#include "stage/control/dispatch.h"

namespace zarvel {

namespace {

bool ParseInt16(const std::string& word, int16_t& value) {
  const char* first = word.data();
  const char* last = first + word.size();
  if (first != last && *first == '+') ++first;
  int v = 0;
  auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || v < INT16_MIN || v > INT16_MAX) return false;
  value = static_cast<int16_t>(v);
  return true;
}

// TRUE or FALSE, or a 16-bit number where any non-zero value is TRUE.
bool ParseBool(const std::string& word, bool& value) {
  if (SameName(word, "TRUE") || SameName(word, "FALSE")) {
    value = SameName(word, "TRUE");
    return true;
  }
  int16_t n;
  if (!ParseInt16(word, n)) return false;
  value = n != 0;
  return true;
}

bool Convert(const std::string& word, VarType type, Variant& v) {
  switch (type) {
    case VarType::String:
      v = Variant::String(word);
      return true;
    case VarType::Int16:
      v.type = VarType::Int16;
      return ParseInt16(word, v.intValue);
    case VarType::Bool:
      v.type = VarType::Bool;
      return ParseBool(word, v.boolValue);
    case VarType::Empty:
      break;
  }
  return false;
}

std::string Show(const Variant& v) {
  switch (v.type) {
    case VarType::Bool:
      return v.boolValue ? "TRUE" : "FALSE";
    case VarType::Int16:
      return std::to_string(v.intValue);
    case VarType::String:
      return v.stringValue;
    case VarType::Empty:
      break;
  }
  return "OK";
}

}  // namespace

bool SplitBatchLine(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        word += line[i++];
      }
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

void BatchRunner::Site::ShowMessage(std::string_view text) {
  m_out << "MSG " << text << '\n';
}

BatchRunner::BatchRunner(std::ostream& out) : m_out(out), m_site(out), m_stage(&m_site) {}

void BatchRunner::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    RunLine(line);
  }
  m_out.flush();
}

void BatchRunner::RunLine(const std::string& line) {
  std::vector<std::string> words;
  if (!SplitBatchLine(line, words)) {
    m_out << "ERR unclosed quote\n";
    return;
  }
  if (words.empty() || words[0][0] == '#') return;
  if (SameName(words[0], "SaveStage"))
    SaveStage(words);
  else if (SameName(words[0], "Get") || SameName(words[0], "Set"))
    Property(words);
  else
    Call(words);
}

void BatchRunner::Call(const std::vector<std::string>& words) {
  const MethodInfo* method = FindMethod(words[0]);
  if (!method) {
    m_out << "ERR unknown method " << words[0] << '\n';
    return;
  }
  const size_t count = words.size() - 1;
  if (count != method->params.size()) {
    m_out << "ERR " << method->name << " takes " << method->params.size() << " arguments, not "
          << count << '\n';
    return;
  }
  std::vector<Variant> args(count);
  for (size_t k = 0; k < count; ++k) {
    if (!Convert(words[k + 1], method->params[k].type, args[k])) {
      m_out << "ERR bad argument " << method->params[k].name << ": " << words[k + 1] << '\n';
      return;
    }
  }
  const Variant result = Invoke(m_stage, *method, args);
  m_out << Show(result) << '\n';
}

void BatchRunner::SaveStage(const std::vector<std::string>& words) {
  if (words.size() != 2) {
    m_out << "ERR SaveStage takes 1 argument\n";
    return;
  }
  const CDIB* buffer = m_stage.StageBuffer();
  const bool ok = buffer && buffer->Save(words[1], &m_site);
  m_out << (ok ? "TRUE" : "FALSE") << '\n';
}

void BatchRunner::Property(const std::vector<std::string>& words) {
  const bool set = SameName(words[0], "Set");
  if (words.size() != (set ? 3u : 2u)) {
    m_out << "ERR " << words[0] << (set ? " takes a name and a value\n" : " takes a name\n");
    return;
  }
  const std::string& name = words[1];
  const bool autoSize = SameName(name, "AutoSize");
  if (!autoSize && !SameName(name, "Width") && !SameName(name, "Height") &&
      !SameName(name, "Fps")) {
    m_out << "ERR unknown property " << name << '\n';
    return;
  }
  if (!set) {
    if (autoSize)
      m_out << (m_stage.GetAutoSize() ? "TRUE" : "FALSE") << '\n';
    else
      m_out << (SameName(name, "Width")    ? m_stage.GetWidth()
                : SameName(name, "Height") ? m_stage.GetHeight()
                                           : m_stage.GetFps())
            << '\n';
    return;
  }
  Variant v;
  if (!Convert(words[2], autoSize ? VarType::Bool : VarType::Int16, v)) {
    m_out << "ERR bad value for " << name << ": " << words[2] << '\n';
    return;
  }
  if (autoSize)
    m_stage.SetAutoSize(v.boolValue);
  else if (SameName(name, "Width"))
    m_stage.SetWidth(v.intValue);
  else if (SameName(name, "Height"))
    m_stage.SetHeight(v.intValue);
  else
    m_stage.SetFps(v.intValue);
  m_out << "OK\n";
}

}  // namespace zarvel
