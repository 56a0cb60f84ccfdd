/*
 * Picks "ja" or "en" from the option, then the setting, then the locale variables. The environment
 * lookup is passed in, so tests can supply their own variables.
 */
#include "game/windows/language/language_choice.h"

#include <cstdlib>

namespace kelvane {

namespace {

bool Known(const std::string& language) {
  return language == kJapanese || language == kEnglish;
}

}  // namespace

std::string ChooseLanguage(const std::string& option, const std::string& saved,
                           const EnvironmentLookup& environment) {
  if (Known(option)) return option;
  if (Known(saved)) return saved;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    // An unset or empty variable is skipped, so LANG decides when LC_ALL is empty; e.g.
    // LANG=ja_JP.UTF-8 gives "ja" and LANG=C gives "en".
    if (!value || !*value) continue;
    return std::string(value).starts_with("ja") ? kJapanese : kEnglish;
  }
  return kEnglish;
}

std::string ChooseLanguage(const std::string& option, const std::string& saved) {
  return ChooseLanguage(option, saved, [](const char* name) { return std::getenv(name); });
}

std::string OtherLanguage(const std::string& language) {
  return language == kJapanese ? kEnglish : kJapanese;
}

}  // namespace kelvane
