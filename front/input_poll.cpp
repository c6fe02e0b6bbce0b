#include "front/input_poll.h"

#include <poll.h>

#include <cerrno>

#include "front/line_reader.h"

bool input_waiting(game_t*) {
  if (line_waiting()) return true;
  pollfd input = {0, POLLIN, 0};
  int ready = ::poll(&input, 1, 0);
  if (ready < 0) return errno != EINTR;
  bool readable = ready > 0 && (input.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  // The start of a line is no line yet: reading it would block until the rest comes.
  return readable && take_waiting_input();
}

void wait_for_input() {
  while (!input_waiting()) {
    pollfd input = {0, POLLIN, 0};
    ::poll(&input, 1, -1);
  }
}
