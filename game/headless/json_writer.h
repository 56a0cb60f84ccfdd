// A small streaming JSON writer: objects and arrays nest, members and elements get their commas,
// strings are escaped, and numbers are written the same way on every run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kelvane {

class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : m_out(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The name of the next member of the open object.
  void Key(const std::string& name);
  void String(const std::string& value);
  void Int(long long value);
  // Reals keep nine significant digits, enough to tell any two single-precision values apart.
  void Real(double value);
  void Bool(bool value);
  // A member of the open object, name and value at once.
  void StringField(const std::string& name, const std::string& value) {
    Key(name);
    String(value);
  }
  void IntField(const std::string& name, long long value) {
    Key(name);
    Int(value);
  }
  void RealField(const std::string& name, double value) {
    Key(name);
    Real(value);
  }
  void BoolField(const std::string& name, bool value) {
    Key(name);
    Bool(value);
  }

 private:
  void Open(char bracket);
  void Close(char bracket);
  void BeforeValue();
  void WriteString(const std::string& value);
  void Indent();

  std::ostream& m_out;
  std::vector<bool> m_hasMembers;  // one entry per open object or array
  bool m_afterKey = false;
};

}  // namespace kelvane
