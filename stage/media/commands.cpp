/*
 * Splits command text into words and dispatches on the first word. Each opened MIDI device is kept
 * in a map keyed by alias, where a Device pairs the file name with its MidiDevice. Opening checks
 * the syntax, then that the alias is unused, then the file's extension, and stores the device only
 * once it has loaded, so a failed open leaves the alias free. Closing erases the map entry, and
 * the unique_ptr's destruction runs ~MidiDevice, which joins its render thread. The queries give
 * an empty string, false or 0.0 for an unknown alias.
 */
#include "stage/media/commands.h"

#include <cctype>
#include <vector>

#include "stage/media/midi_device.h"

namespace zarvel {

namespace {

// Words of a command; a double-quoted word may hold blanks and ends at the next quote.
bool SplitCommand(const std::string& text, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::string word;
    // A quote opens a quoted word only where a word starts. Inside an unquoted word it is kept as
    // an ordinary character.
    if (text[i] == '"') {
      const size_t end = text.find('"', i + 1);
      // An unclosed quote makes the whole command bad syntax, not just that word.
      if (end == std::string::npos) return false;
      // The quotes are dropped. `open "a b.mid" alias m` gives the words open, a b.mid, alias, m,
      // and `""` gives an empty word that still counts.
      word = text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
        word += text[i++];
    }
    words.push_back(word);
  }
  return true;
}

// The keyword must be written in lower case. Only the word is lowered, so "PLAY" matches "play",
// and the length check keeps "playx" from matching.
bool Is(const std::string& word, const char* keyword) {
  if (word.size() != std::char_traits<char>::length(keyword)) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(word[i])) != keyword[i]) return false;
  return true;
}

bool IsMidiName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  // The extension is taken from the last dot and lowered, so "song.MID" passes. "a.mid/b" yields
  // ".mid/b" and fails.
  std::string ext = name.substr(dot);
  for (char& c : ext)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".mid" || ext == ".midi" || ext == ".rmi";
}

}  // namespace

struct MediaCommands::Device {
  std::string file;
  MidiDevice midi;
};

MediaCommands::MediaCommands() = default;
MediaCommands::~MediaCommands() = default;

std::string MediaCommands::Quote(const std::string& name) {
  // A double quote cannot be part of a file name here: it would end the argument early.
  std::string clean;
  // Quotes are dropped rather than escaped, because SplitCommand knows no escape.
  for (char c : name)
    if (c != '"') clean += c;
  return '"' + clean + '"';
}

int MediaCommands::Send(const std::string& command) {
  std::vector<std::string> w;
  // An empty or all-blank command is reported as bad syntax.
  if (!SplitCommand(command, w) || w.empty()) return kMediaBadSyntax;
  if (Is(w[0], "open")) {
    if (w.size() != 4 || !Is(w[2], "alias")) return kMediaBadSyntax;
    if (m_devices.count(w[3])) return kMediaDuplicateAlias;
    if (!IsMidiName(w[1])) return kMediaUnsupportedFile;
    auto device = std::make_unique<Device>();
    device->file = w[1];
    // The Device is freed on return, so nothing is stored under the alias.
    if (!device->midi.Open(w[1])) return kMediaCannotOpen;
    m_devices[w[3]] = std::move(device);
    return kMediaOk;
  }
  // "close all" is matched before the single-alias close, so "all" is never looked up as an alias.
  if (Is(w[0], "close") && w.size() == 2 && Is(w[1], "all")) {
    m_devices.clear();
    return kMediaOk;
  }
  if ((Is(w[0], "play") || Is(w[0], "stop") || Is(w[0], "close")) && w.size() == 2) {
    auto it = m_devices.find(w[1]);
    if (it == m_devices.end()) return kMediaUnknownAlias;
    if (Is(w[0], "play"))
      it->second->midi.Play();
    else if (Is(w[0], "stop"))
      it->second->midi.Stop();
    else
      m_devices.erase(it);
    return kMediaOk;
  }
  return kMediaUnknownCommand;
}

std::string MediaCommands::OpenedFile(const std::string& alias) const {
  auto it = m_devices.find(alias);
  return it == m_devices.end() ? std::string() : it->second->file;
}

bool MediaCommands::IsPlaying(const std::string& alias) const {
  auto it = m_devices.find(alias);
  return it != m_devices.end() && it->second->midi.Playing();
}

double MediaCommands::PlayedSeconds(const std::string& alias) const {
  auto it = m_devices.find(alias);
  return it == m_devices.end() ? 0.0 : it->second->midi.RenderedSeconds();
}

}  // namespace zarvel
