// zarvel-host: a test host for the stage control.
//
//   zarvel-host --batch FILE    runs the calls in FILE (- for standard input), no window
#include <cstring>
#include <fstream>
#include <iostream>

#include "stage/host/batch.h"

namespace {
int Usage() {
  std::cerr << "usage: zarvel-host --batch FILE   (FILE may be - for standard input)\n";
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "--batch") != 0) return Usage();
  zarvel::BatchRunner runner(std::cout);
  if (std::strcmp(argv[2], "-") == 0) {
    runner.Run(std::cin);
    return 0;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::cerr << "zarvel-host: cannot open " << argv[2] << '\n';
    return 1;
  }
  runner.Run(in);
  return 0;
}
