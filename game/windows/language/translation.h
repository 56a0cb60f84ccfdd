// The window's language. The game's rules write their texts in Japanese; the window shows each
// text it mirrors through ShownText, which in English looks it up in the game's catalogue
// (translations/kelvane_en.qm, compiled from kelvane_en.ts): the whole text first, then, for a
// text with numbers or a typed name in it, the first of the catalogue's patterns it matches. A
// text without an English form shows as the game wrote it. Qt's own words (the message boxes'
// buttons) follow the same language through Qt's catalogue.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane {

// Installs the translators of `language` ("ja" or "en") into the application, in place of those
// installed before: Qt's own catalogue, and in English the game's, read from `dataDir`'s
// translations folder. False when the game's catalogue could not be read: the window then shows
// the game's Japanese texts, and Qt's buttons in English.
bool InstallLanguage(const std::string& language, const std::filesystem::path& dataDir);
// The language installed last; Japanese before any.
const std::string& CurrentLanguage();
// Why the window does not show the installed language, said for the player (the game's catalogue
// could not be read); empty when it does.
const std::string& LanguageProblem();

// The text as the window shows it in the installed language. `control` names the control that
// shows it (a catalogue entry of that context comes before the shared one), or is empty.
QString ShownText(const std::string& text, const std::string& control = {});

// The English form of a text: the catalogue's whole text, else its first matching pattern
// filled with the text's numbers and name; empty when there is none. Needs the English
// catalogue installed.
QString EnglishText(const std::string& text, const std::string& control = {});

// The catalogue's keys for texts with numbers or a name in them: "%1", "%2"... stand for the
// numbers of the text; the last one, when it ends the key, for whatever text follows.
const std::vector<const char*>& TextPatterns();

// Whether the text holds a Japanese character (kana, kanji, full-width forms).
bool HoldsJapanese(const QString& text);

}  // namespace kelvane
