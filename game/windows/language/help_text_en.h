// The game's manual in English, shown by the help window when the window speaks English. Written
// for a player who reads no Japanese: it names the controls as the English window shows them.
#pragma once

namespace kelvane {

// UTF-8, lines ending in \n.
extern const char* const kEnglishHelpText;

}  // namespace kelvane
