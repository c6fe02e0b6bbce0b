// The engine program: the arguments choose between the engine on standard input (none), the
// bench and the help and version texts.
#include "front/command_line.h"

int main(int argc, char** argv) { return run_command_line(argc, argv); }
