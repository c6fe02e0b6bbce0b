#include "front/uci/uci_input.h"

#include <cstdio>

#include "front/engine/game_record.h"
#include "front/input_poll.h"
#include "front/line_reader.h"
#include "front/output.h"

namespace {

constexpr int KEPT_LINE_SLOTS = 8;

// Lines kept for after the search, first in first out.
struct kept_lines_t {
  char lines[KEPT_LINE_SLOTS][LINE_BUFFER_SIZE];
  int first;
  int count;
};
kept_lines_t kept;

bool take_kept_line(char* line, size_t size) {
  if (kept.count == 0) return false;
  std::snprintf(line, size, "%s", kept.lines[kept.first]);
  kept.first = (kept.first + 1) % KEPT_LINE_SLOTS;
  kept.count--;
  return true;
}

}  // namespace

// A line too long for the buffer is dropped whole and comes out as an empty line.
void uci_input_line(char* line, size_t size) {
  read_status_t status = read_line(line, size);
  if (status == READ_END) quit_program();
  if (status == READ_TOO_LONG) out_printf("info string line too long: dropped\n");
  trim_line_end(line);
}

bool uci_waiting_line(char* line, size_t size) {
  if (!input_waiting()) return false;
  uci_input_line(line, size);
  return true;
}

void uci_next_line(char* line, size_t size) {
  if (!take_kept_line(line, size)) uci_input_line(line, size);
}

bool uci_keep_line(const char* line) {
  if (kept.count == KEPT_LINE_SLOTS) return false;
  std::snprintf(kept.lines[(kept.first + kept.count) % KEPT_LINE_SLOTS], LINE_BUFFER_SIZE, "%s", line);
  kept.count++;
  return true;
}
