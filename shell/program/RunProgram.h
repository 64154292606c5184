#pragma once

// The program from its first statement to its end: what main() runs.

#include <functional>

namespace shell {

// Starts Qt, builds the main window and the program, runs the start-up and then the event loop.
// When `started` is given it runs instead of the event loop once the start-up has finished and
// the window has painted (the start-up benchmark ends the process there). Returns the exit code.
int runProgram(int& argc, char** argv, const std::function<void()>& started = {});

}  // namespace shell
