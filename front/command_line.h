// The program's arguments: none starts the engine on standard input, "bench" runs the benchmark,
// "--help" and "--version" print and exit; anything else is a usage error.
#pragma once

// Perform what the arguments ask for and return the exit status: that of the command loop or of
// the bench (both after start_up()), 0 after the help or version text, 2 for a usage error.
int run_command_line(int argc, const char* const* argv);
