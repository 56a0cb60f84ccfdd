// The game's manual, shown by the help window.
#pragma once

namespace kelvane {

// The window's caption, and its text (UTF-8, lines ending in \n).
extern const char* const kHelpCaption;
extern const char* const kHelpText;

}  // namespace kelvane
