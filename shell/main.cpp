// Torvane: the program starts in its main window's start-up sequence and then waits for the
// user's commands.

#include "shell/program/RunProgram.h"

int main(int argc, char** argv) {
  return shell::runProgram(argc, argv);
}
