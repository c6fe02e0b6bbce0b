// The engine program: start-up, then the command loop until end of input or "quit".
#include "front/command_loop.h"

int main() {
  start_up();
  return command_loop();
}
