// Build tool: writes a C++ source file that holds files as resources and the lookup function
// that finds them by type and number.
//
//   embed OUT.cpp NAMESPACE FUNCTION HEADER TYPE:NUMBER:FILE...
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // The four fixed arguments are needed. Exit code 2 marks misuse, and 1 marks a file that cannot
  // be read or written.
  if (argc < 5) {
    std::cerr << "usage: embed OUT.cpp NAMESPACE FUNCTION HEADER TYPE:NUMBER:FILE...\n";
    return 2;
  }
  const std::string ns = argv[2], function = argv[3], header = argv[4];
  std::ostringstream out;
  out << "// Made by the build from the resource files; not edited by hand.\n"
      << "#include \"" << header << "\"\n\n#include <cctype>\n#include <cstddef>\n\n"
      << "namespace " << ns << " {\nnamespace {\n\n";
  std::ostringstream table;
  for (int i = 5; i < argc; ++i) {
    std::string spec = argv[i];
    // The spec is split at its first two colons, so the path may contain colons:
    // "BITMAP:3:a:b.bmp" gives the path "a:b.bmp". The number is copied into the output unchecked.
    size_t a = spec.find(':'), b = spec.find(':', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      std::cerr << "embed: bad resource '" << spec << "'\n";
      return 2;
    }
    std::string type = spec.substr(0, a), number = spec.substr(a + 1, b - a - 1),
                path = spec.substr(b + 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "embed: cannot read " << path << "\n";
      return 1;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // Arrays are named by argument position, which keeps the names unique even when files repeat.
    std::string name = "kResource" + std::to_string(i - 5);
    out << "uint8_t " << name << "[] = {";
    for (size_t k = 0; k < bytes.size(); ++k)
      out << (k % 20 ? "" : "\n    ") << int(bytes[k]) << ",";
    out << "};\n\n";
    table << "    {\"" << type << "\", " << number << ", " << name << ", sizeof " << name << "},\n";
  }
  // The arrays are not const, which is what lets the returned span be written. The lookup scans in
  // argument order, so when a type and number repeat, the first argument wins.
  out << "struct Entry {\n  const char* type;\n  int number;\n  uint8_t* data;\n  size_t "
         "size;\n};\n\n"
      << "Entry kEntries[] = {\n"
      << table.str() << "};\n\n"
      << "bool SameType(std::string_view a, std::string_view b) {\n"
      << "  if (a.size() != b.size()) return false;\n"
      << "  for (size_t i = 0; i < a.size(); ++i)\n"
      << "    if (std::toupper(static_cast<unsigned char>(a[i])) !=\n"
      << "        std::toupper(static_cast<unsigned char>(b[i])))\n"
      << "      return false;\n  return true;\n}\n\n}  // namespace\n\n"
      << "std::span<uint8_t> " << function << "(std::string_view type, int number) {\n"
      << "  for (Entry& e : kEntries)\n"
      << "    if (e.number == number && SameType(e.type, type)) return {e.data, e.size};\n"
      << "  return {};\n}\n\n}  // namespace " << ns << "\n";
  // The whole text is built first, so a bad spec or an unreadable file ends the run before the
  // output file is created or truncated.
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  // Success is reported only if the stream is still good after the write.
  return file ? 0 : 1;
}
