#include "front/uci/uci_input.h"

#include "front/engine/game_record.h"
#include "front/input_poll.h"
#include "front/kept_lines.h"
#include "front/line_reader.h"
#include "front/output.h"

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

