#include "front/xboard/pause.h"

#include <cctype>
#include <cstring>

#include "front/engine/game_record.h"
#include "front/line_reader.h"
#include "front/output.h"
#include "front/kept_lines.h"
#include "search/time_control.h"

namespace {

char paused_line[LINE_BUFFER_SIZE];

// The line is the word alone, blanks around it aside.
bool is_word(const char* line, const char* word) {
  while (std::isspace(static_cast<unsigned char>(*line))) ++line;
  size_t length = std::strlen(word);
  return std::strncmp(line, word, length) == 0 && line[length] == '\0';
}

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
    trim_line_end(paused_line);
    if (is_word(paused_line, "resume")) return read_clock_us() - paused_at;
    if (is_word(paused_line, "quit")) quit_program();
    // Only so many lines wait for the resume; each one beyond them is refused, not lost unseen.
    if (!keep_line(paused_line)) out_printf("Error (too many commands while paused): %s\n", paused_line);
  }
}

bool command_pause(const char*) {
  pause_until_resume();
  return true;
}
