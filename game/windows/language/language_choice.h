// Which language the window speaks: Japanese or English. The player's --lang comes first, then
// the language saved in the settings, then the desktop's locale as POSIX reads it for messages.
// Qt-free, so that the choice can be checked without a window.
#pragma once

#include <functional>
#include <string>

namespace kelvane {

inline constexpr const char* kJapanese = "ja";
inline constexpr const char* kEnglish = "en";

// Reads an environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// "ja" or "en". `option` (--lang) and `saved` (the setting) count when they name one of the two;
// otherwise the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides:
// Japanese for a locale whose name starts with "ja", English for any other, and for none.
std::string ChooseLanguage(const std::string& option, const std::string& saved,
                           const EnvironmentLookup& environment);
// The same on the program's own environment.
std::string ChooseLanguage(const std::string& option, const std::string& saved);

// The other of the two languages: what the window's language key switches to.
std::string OtherLanguage(const std::string& language);

}  // namespace kelvane
