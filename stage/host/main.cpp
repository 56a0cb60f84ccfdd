// zarvel-host: a test host for the stage control.
//
//   zarvel-host                  shows the control in a window
//   zarvel-host --run FILE       shows the window and runs the calls in FILE against it
//   zarvel-host --batch FILE     runs the calls in FILE (- for standard input), no window
//   zarvel-host --register       records the library for hosts of this user
//   zarvel-host --unregister
//
// Built without windows (KELVANE_WINDOW=OFF) only --batch works; the other modes say so and exit
// with status 2.
#include <cstring>
#include <fstream>
#include <iostream>

#include "stage/host/modes.h"

namespace {

int Usage() {
  std::cerr << "usage: zarvel-host [--run FILE | --batch FILE | --register | --unregister]\n"
               "       FILE may be - for standard input\n";
  return 2;
}

int RunBatch(int argc, char** argv, const char* file) {
  std::ifstream in;
  if (std::strcmp(file, "-") != 0) {
    in.open(file);
    if (!in) {
      std::cerr << "zarvel-host: cannot open " << file << '\n';
      return 1;
    }
  }
  return zarvel::RunBatchMode(argc, argv, std::strcmp(file, "-") == 0 ? std::cin : in);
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
