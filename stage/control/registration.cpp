/*
 * Records the library in a folder of small text files: one under typelib for the type library, and
 * for each class an entry under classes plus a file under progids holding its identifier.
 * Registration writes the type library first and stops at the first failing write. Unregistering
 * removes the classes first, and RegisteredClassOf reads a ProgID's file back.
 */
#include "stage/control/registration.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "stage/control/type_info.h"

namespace zarvel {

namespace fs = std::filesystem;

namespace {

// Where this library was loaded from, for hosts that load it by path.
std::string LibraryPath() {
  // dladdr on a function of this library reports the file it was loaded from; when it cannot, the
  // entries carry an empty library path.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) && info.dli_fname)
    return fs::absolute(info.dli_fname).string();
  return {};
}

bool WriteEntry(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The text goes to a .new file that is then renamed over the entry, so a reader sees the old or
  // the new content but not a half-written file; a failed stream or rename returns false.
  const fs::path temp = file.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << text;
    out.flush();
    if (!out) return false;
  }
  fs::rename(temp, file, ec);
  return !ec;
}

bool RemoveEntry(const fs::path& file) {
  std::error_code ec;
  // An entry that does not exist is not an error for fs::remove, so unregistering twice succeeds.
  fs::remove(file, ec);
  return !ec;
}

std::string ClassEntry(const ClassDesc& c, const TypeLibraryDesc& lib, bool control) {
  std::string text = "[class]\nclsid=" + c.guid.ToString() + "\nprogid=" + c.progId +
                     "\nname=" + c.typeName + "\nlibrary=" + LibraryPath() + "\n";
  // Only the control's entry carries the insertable, miscstatus, toolbox, typelib and version
  // lines.
  if (control) {
    text += "insertable=1\nmiscstatus=" + std::to_string(lib.miscStatus) +
            "\ntoolboxbitmap=1\ntypelib=" + lib.guid.ToString() +
            "\nversion=" + std::to_string(lib.majorVersion) + "." +
            std::to_string(lib.minorVersion) + "\n";
  }
  return text;
}

}  // namespace

std::string RegistrationFolder() {
  if (const char* folder = std::getenv("ZARVEL_REGISTRY"); folder && *folder) return folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return (fs::path(data) / "zarvel" / "registry").string();
  const char* home = std::getenv("HOME");
  // Without HOME the folder is relative to the working directory.
  return (fs::path(home ? home : ".") / ".local" / "share" / "zarvel" / "registry").string();
}

uint32_t DllRegisterServer() {
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  const fs::path root = RegistrationFolder();
  const std::string typelib = "[typelib]\nguid=" + lib.guid.ToString() + "\nname=" + lib.name +
                              "\nversion=" + std::to_string(lib.majorVersion) + "." +
                              std::to_string(lib.minorVersion) + "\nhelp=" + lib.help +
                              "\nlibrary=" + LibraryPath() + "\n";
  if (!WriteEntry(root / "typelib" / (lib.guid.ToString() + ".ini"), typelib))
    return kTypeLibraryRegistrationFailed;
  for (const auto* c : {&lib.control, &lib.propertyPage}) {
    const bool control = c == &lib.control;
    if (!WriteEntry(root / "classes" / (c->guid.ToString() + ".ini"),
                    ClassEntry(*c, lib, control)) ||
        !WriteEntry(root / "progids" / c->progId, c->guid.ToString() + "\n"))
      return kClassRegistrationFailed;
  }
  return kRegistrationOk;
}

uint32_t DllUnregisterServer() {
  const TypeLibraryDesc& lib = ZarvelTypeLibrary();
  const fs::path root = RegistrationFolder();
  for (const auto* c : {&lib.control, &lib.propertyPage})
    if (!RemoveEntry(root / "classes" / (c->guid.ToString() + ".ini")) ||
        !RemoveEntry(root / "progids" / c->progId))
      return kClassRegistrationFailed;
  if (!RemoveEntry(root / "typelib" / (lib.guid.ToString() + ".ini")))
    return kTypeLibraryRegistrationFailed;
  return kRegistrationOk;
}

std::string RegisteredClassOf(const std::string& progId) {
  // A ProgID names a file in the folder: one with a path in it names nothing.
  if (progId.empty() || progId.find('/') != std::string::npos || progId == "." || progId == "..")
    return {};
  // A missing file leaves the stream failed and clsid empty; getline drops the trailing newline
  // that DllRegisterServer wrote.
  std::ifstream in(fs::path(RegistrationFolder()) / "progids" / progId);
  std::string clsid;
  std::getline(in, clsid);
  return clsid;
}

}  // namespace zarvel
