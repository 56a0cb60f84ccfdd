// zarvel-host: a test host for the stage control.
//
//   zarvel-host                  shows the control in a window
//   zarvel-host --run FILE       shows the window and runs the calls in FILE against it
//   zarvel-host --batch FILE     runs the calls in FILE (- for standard input), no window; a
//                                FILE that is no regular file is refused with exit status 2
//   zarvel-host --register       records the library for hosts of this user
//   zarvel-host --unregister
//
// Built without windows (KELVANE_WINDOW=OFF) only --batch works; the other modes say so and exit
// with status 2.
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "stage/host/modes.h"
#include "stage/text/line_reader.h"

namespace {

int Usage() {
  std::cerr << "usage: zarvel-host [--run FILE | --batch FILE | --register | --unregister]\n"
               "       FILE may be - for standard input\n";
  return 2;
}

int RunBatch(int argc, char** argv, const char* file) {
  // A file that cannot be read at all stops here, before any call; a bad line inside one prints
  // ERR and the batch goes on.
  std::unique_ptr<zarvel::LineReader> lines;
  if (std::strcmp(file, "-") == 0) {
    lines = std::make_unique<zarvel::LineReader>(std::cin);
  } else {
    lines = std::make_unique<zarvel::LineReader>();
    std::string reason;
    if (!lines->Open(file, reason)) {
      std::cerr << "zarvel-host: cannot read " << file << ": " << reason << '\n';
      return 2;
    }
  }
  return zarvel::RunBatchMode(argc, argv, *lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--batch") == 0) return RunBatch(argc, argv, argv[2]);
  if (argc == 2 && std::strcmp(argv[1], "--register") == 0) return zarvel::RegisterMode(false);
  if (argc == 2 && std::strcmp(argv[1], "--unregister") == 0) return zarvel::RegisterMode(true);
  const bool run = argc == 3 && std::strcmp(argv[1], "--run") == 0;
  if (argc != 1 && !run) return Usage();
  return zarvel::RunWindowMode(argc, argv, run ? argv[2] : nullptr);
}
