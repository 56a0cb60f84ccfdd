// What an image operation may ask of the person at the screen: a file name when none was given,
// and a message with an OK button. The control shell answers with real dialogs; without a
// window the defaults cancel every choice and drop the message.
#pragma once

#include <string>
#include <string_view>

namespace zarvel {

// The filter offered by the open and save dialogs of images.
inline constexpr std::string_view kImageFileFilter =
    "Image files (*.DIB, *.BMP)|*.DIB;*.BMP|All files (*.*)|*.*||";

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A message box with a single OK button; returns when it is closed.
  virtual void ShowMessage(std::string_view text) { (void)text; }
  // The open-file dialog (the file must exist); an empty result means the user cancelled.
  virtual std::string ChooseOpenFile(std::string_view filter) {
    (void)filter;
    return {};
  }
  // The save-file dialog (asks before overwriting); an empty result means the user cancelled.
  virtual std::string ChooseSaveFile(std::string_view filter) {
    (void)filter;
    return {};
  }
};

}  // namespace zarvel
