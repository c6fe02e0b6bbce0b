#include "front/xboard/pause.h"

#include <cstring>

#include "front/engine/game_record.h"
#include "front/line_reader.h"
#include "front/output.h"
#include "front/kept_lines.h"
#include "search/time_control.h"

namespace {

char paused_line[LINE_BUFFER_SIZE];

}  // namespace

uint64_t pause_until_resume() {
  uint64_t paused_at = read_clock_us();
  for (;;) {
    read_status_t status = read_line(paused_line, sizeof paused_line);
    if (status == READ_END) quit_program();
    if (status == READ_TOO_LONG) {
      out_printf("Error (line too long)\n");
      continue;
    }
    const char* line = trim_line(paused_line);
    if (std::strcmp(line, "resume") == 0) return read_clock_us() - paused_at;
    if (std::strcmp(line, "quit") == 0) quit_program();
    if (line[0] == '\0') continue;  // a blank line is no command
    // Only so many lines wait for the resume; each one beyond them is refused, not lost unseen.
    if (!keep_line(line)) out_printf("Error (too many commands while paused): %s\n", line);
  }
}

bool command_pause(const char*) {
  pause_until_resume();
  return true;
}
