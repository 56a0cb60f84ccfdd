// The modes of zarvel-host that depend on how it was built: with its window (Qt: qt_modes.cpp) or
// batch only (batch_only_modes.cpp, no Qt). main.cpp reads the command line and calls one of them.
#pragma once

#include "stage/text/line_reader.h"

namespace zarvel {

// Runs the batch read from `in` against a control without a window and prints one line per call;
// the exit status.
int RunBatchMode(int argc, char** argv, LineReader& in);

// Shows the control in a window; with runFile, runs that batch file against it first. The exit
// status.
int RunWindowMode(int argc, char** argv, const char* runFile);

// Records the control's library for hosts of this user, or removes the record; prints the result
// code. The exit status.
int RegisterMode(bool unregister);

}  // namespace zarvel
