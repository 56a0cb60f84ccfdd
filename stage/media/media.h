// Music and sound files for the control's host: MIDI music under the alias "music", played
// through the command layer, and wave files played once, each cutting off the one before.
#pragma once

#include <string>

#include "stage/media/commands.h"

namespace zarvel {

class Media {
 public:
  Media();
  ~Media();

  // Plays a file whose name ends in ".mid" (exactly so: ".MID" does nothing). While music is
  // open under the alias the new file is not opened and the open music plays on from where it
  // stands, until CloseAll.
  void PlayMusicFile(const std::string& name);
  // Plays a wave file once, cutting off a sound still playing; a file that cannot be played
  // gives the default sound instead.
  void PlaySoundFile(const std::string& name);
  // Closes every device the command layer opened.
  void CloseAll();

  MediaCommands& Commands() { return m_commands; }
  // What the last PlaySoundFile played: the file's name, or "default".
  const std::string& LastSound() const { return m_lastSound; }

 private:
  bool PlayWave(const std::string& path);
  void PlayDefaultSound();
  void PlaySamples(const void* data, int bytes, int format, int rate);

  MediaCommands m_commands;
  unsigned m_source = 0;
  unsigned m_buffer = 0;
  std::string m_lastSound;
};

}  // namespace zarvel
