#include "front/xboard/thinking_line.h"

#include <cinttypes>

#include "game/notation.h"

void post_thinking_line(game_t* game, const search_report_t* report) {
  output_hook_t post = game->post_hook;
  if (!post || report->moment == REPORT_ROOT_MOVE) return;
  post("% 3d % 4d %5" PRIu64 " %9" PRIu64 " ", report->depth, report->score, report->elapsed_us / 10000,
       report->nodes);
  if (report->moment == REPORT_SINGLE_MOVE) {
    char text[MOVE_TEXT_SIZE];
    post("%s\n", move_to_text(report->line[0], text));
    return;
  }
  write_numbered_line(game, report->line, report->line_length, post);
  post("\n");
}
