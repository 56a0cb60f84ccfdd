/*
 * Writes indented JSON to a stream one value at a time. It keeps a stack with one flag per open
 * object or array, saying whether that container has a member yet. BeforeValue places the comma
 * and newline, and a key makes the next value follow on its own line.
 */
#include "game/headless/json_writer.h"

#include <cmath>
#include <cstdio>

namespace kelvane {

void JsonWriter::Indent() {
  m_out << '\n' << std::string(m_hasMembers.size() * 2, ' ');
}

// A value right after a key stays on the key's line, and a top-level value gets nothing before it;
// otherwise a comma precedes every member but the first.
void JsonWriter::BeforeValue() {
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_hasMembers.empty()) return;
  if (m_hasMembers.back()) m_out << ',';
  m_hasMembers.back() = true;
  Indent();
}

void JsonWriter::Key(const std::string& name) {
  BeforeValue();
  WriteString(name);
  m_out << ": ";
  m_afterKey = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  m_out << bracket;
  m_hasMembers.push_back(false);
}

void JsonWriter::Close(char bracket) {
  const bool hadMembers = m_hasMembers.back();
  m_hasMembers.pop_back();
  // An empty container closes on its opening line, giving {} or [], and a top-level close ends
  // with a newline.
  if (hadMembers) Indent();
  m_out << bracket;
  if (m_hasMembers.empty()) m_out << '\n';
}

void JsonWriter::String(const std::string& value) {
  BeforeValue();
  WriteString(value);
}

void JsonWriter::WriteString(const std::string& value) {
  m_out << '"';
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        m_out << "\\\"";
        break;
      case '\\':
        m_out << "\\\\";
        break;
      case '\n':
        m_out << "\\n";
        break;
      case '\r':
        m_out << "\\r";
        break;
      case '\t':
        m_out << "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          m_out << escaped;
        } else {
          m_out << ch;  // UTF-8 passes through
        }
    }
  }
  m_out << '"';
}

void JsonWriter::Int(long long value) {
  BeforeValue();
  m_out << value;
}

void JsonWriter::Real(double value) {
  BeforeValue();
  // JSON has no NaN or infinity, so these are written as null; other values use %.9g, so 0.1 is
  // written as 0.1 and 1e20 as 1e+20.
  if (!std::isfinite(value)) {
    m_out << "null";
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  m_out << text;
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out << (value ? "true" : "false");
}

}  // namespace kelvane
