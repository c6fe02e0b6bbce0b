#include "front/input_poll.h"

#include "front/line_reader.h"
#include "platform/platform.h"

bool input_waiting(game_t*) {
  if (line_waiting()) return true;
  // The start of a line is no line yet: reading it would block until the rest comes.
  return input_ready(0, 0) && take_waiting_input();
}

void wait_for_input() {
  while (!input_waiting()) input_ready(0, -1);
}
