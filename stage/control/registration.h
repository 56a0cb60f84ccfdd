// Registration of the library for hosts on this machine: a per-user registration folder that
// records the type library and the two classes under their identifiers and ProgIDs, so that a
// host can find the library and create the control by name.
#pragma once

#include <cstdint>
#include <string>

namespace zarvel {

inline constexpr uint32_t kRegistrationOk = 0;
inline constexpr uint32_t kTypeLibraryRegistrationFailed = 0x80040200;
inline constexpr uint32_t kClassRegistrationFailed = 0x80040201;

// $ZARVEL_REGISTRY when set, else $XDG_DATA_HOME/zarvel/registry, else
// ~/.local/share/zarvel/registry.
std::string RegistrationFolder();

// Records the type library, then each class. 0, or the code of the step that failed.
uint32_t DllRegisterServer();
// Removes what DllRegisterServer recorded, classes first. 0, or the code of the step that failed.
uint32_t DllUnregisterServer();

// The class identifier registered for a ProgID, or empty when none is.
std::string RegisteredClassOf(const std::string& progId);

}  // namespace zarvel
