#include "front/xboard/thinking_line.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>

#include "game/notation.h"
#include "search/bookkeeping.h"
#include "search/root_lines.h"

namespace {

constexpr int XBOARD_MATE = 100000;

// A mate score as the protocol writes it: 100000 + N for a mate in N moves, -100000 - N when
// mated in N; other scores as they are. The distance of a mate counts the plies after the
// root's reply: 0 when the root's move mates, 1 when the reply does.
int xboard_score(int score) {
  if (std::abs(score) < MATE_THRESHOLD) return score;
  int distance = MATE_SCORE - std::abs(score);
  return score > 0 ? XBOARD_MATE + distance / 2 + 1 : -XBOARD_MATE - (distance + 1) / 2;
}

}  // namespace

void post_thinking_line(game_t* game, const search_report_t* report) {
  output_hook_t post = game->post_hook;
  if (!post || report->moment == REPORT_ROOT_MOVE) return;
  // A limited strength weighs more lines than MultiPV asks for: the GUI sees the ones asked for.
  if (report->rank > std::max(multi_pv, 1)) return;
  post("% 3d % 4d %5" PRIu64 " %9" PRIu64 " ", report->depth, xboard_score(report->score), report->elapsed_us / 10000,
       report->nodes);
  if (report->moment == REPORT_ALL_EXCLUDED) {
    post("   (every move is excluded)\n");
    return;
  }
  if (report->moment == REPORT_SINGLE_MOVE) {
    char text[MOVE_TEXT_SIZE];
    post("%s\n", move_to_text(report->line[0], text));
    return;
  }
  write_numbered_line(game, report->line, report->line_length, post);
  post("\n");
}
