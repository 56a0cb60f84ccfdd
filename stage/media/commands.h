// A small multimedia command layer: devices opened under an alias, played and closed by command
// text, as "open NAME alias ALIAS", "play ALIAS", "stop ALIAS", "close ALIAS" and "close all".
// A NAME with blanks is written in double quotes; the words of a command are never taken from
// inside a quoted name.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace zarvel {

class MidiDevice;

// Results of Send, 0 for success.
enum MediaError : int {
  kMediaOk = 0,
  kMediaUnknownCommand = 261,
  kMediaBadSyntax = 262,
  kMediaCannotOpen = 275,
  kMediaUnknownAlias = 263,
  kMediaDuplicateAlias = 289,
  kMediaUnsupportedFile = 266,
};

class MediaCommands {
 public:
  MediaCommands();
  ~MediaCommands();
  int Send(const std::string& command);

  // For hosts and tests: what is open under an alias, and whether it plays.
  bool IsOpen(const std::string& alias) const { return m_devices.count(alias) != 0; }
  std::string OpenedFile(const std::string& alias) const;
  bool IsPlaying(const std::string& alias) const;
  double PlayedSeconds(const std::string& alias) const;

  // The command text that passes name as one argument of an open command.
  static std::string Quote(const std::string& name);

 private:
  struct Device;
  std::map<std::string, std::unique_ptr<Device>> m_devices;
};

}  // namespace zarvel
