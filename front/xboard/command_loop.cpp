#include "front/xboard/command_loop.h"

#include <cstring>

#include "front/input_poll.h"
#include "front/output.h"
#include "front/xboard/command_table.h"
#include "front/xboard/display.h"
#include "front/xboard/engine_turn.h"
#include "front/xboard/game_commands.h"
#include "front/kept_lines.h"
#include "front/xboard/thinking_line.h"

char command_line[LINE_BUFFER_SIZE];

namespace {

void print_prompt() {
  plain_printf("#");
  print_game_status(current_game);
  plain_printf(">");
}

// The next line to handle: one the search kept, an empty line when the engine should ponder
// rather than wait, else the next line of input (empty for one too long for the buffer, which is
// dropped whole and answered). False at end of input.
bool next_command_line() {
  if (take_kept_line(command_line, sizeof command_line)) return true;
  if (ponder_pending() && !input_waiting()) return true;
  read_status_t status = read_line(command_line, sizeof command_line);
  if (status == READ_TOO_LONG) out_printf("Error (line too long)\n");
  return status != READ_END;
}

}  // namespace

void start_up() {
  start_engine();
  set_default_report_hook(post_thinking_line);
  prompt_enabled = true;
  reset_engine_settings();
}

int command_loop(const other_dialogue_t* other) {
  for (bool first = true;; first = false) {
    command_line[0] = '\0';
    if (prompt_enabled) print_prompt();
    if (!next_command_line()) break;
    const char* line = trim_line(command_line);
    if (first && other && std::strcmp(line, other->word) == 0) {
      if (prompt_enabled) plain_printf("\n");
      other->run(line);
    }
    const command_row_t* row = find_command(line);
    if (!row->handler(line) || row->then == THEN_TO_TOP) continue;
    engine_turn();
    analysis_step();
    refresh_legal_moves();
  }
  free_current_game();
  return 0;
}
