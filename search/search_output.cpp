#include "search/search_output.h"

#include <cinttypes>

#include "game/make_move.h"
#include "game/notation.h"
#include "search/bookkeeping.h"

namespace {

double pawns(int centipawns) { return centipawns / 100.0; }
double seconds(uint64_t us) { return double(us) / 1000000.0; }
uint64_t centiseconds(uint64_t us) { return us / 10000; }
// The log shows the low 32 bits of the visited nodes as a signed number.
int32_t logged_nodes() { return int32_t(uint32_t(search_state.nodes_visited)); }

// "   ", then the moves of row 0 with their move numbers, counted from the root position. Each
// move is written in the position it is played from (so that its SAN tells rivals apart), then
// made; the game is back at the root at the end.
void write_numbered_line(game_t* game, output_hook_t hook) {
  int black = game->board.side_to_move == BLACK;
  int ply = int(game->ply_count);
  hook("   ");
  if (black) hook("%d. ... ", ply / 2 + 1);
  char text[MOVE_TEXT_SIZE];
  int made = 0;
  for (int k = 0; k < game->pv_length[0] && k < MAX_PLY; k++) {
    if ((k + black) % 2 == 0) hook("%d. ", (ply + black + k) / 2 + 1);
    move_t move = game->pv_table[k][0];
    hook("%-5s ", move_to_san(game, move, text));
    if (move == 0 || !game_reserve_history(game)) break;
    make_move(game, move);
    made++;
  }
  while (made-- > 0) take_back(game);
}

// The root line and its end: "<H>" when it ends in a table cutoff, then the line end.
void finish_log_line(game_t* game) {
  print_pv_line(game);
  if (game->pv_hash_cut[0]) game->print_hook("<H>");
  game->print_hook("\n");
}

void write_thinking_figures(output_hook_t hook, int reported_ply, int score, uint64_t elapsed_us) {
  hook("% 3d % 4d %5" PRIu64 " %9" PRIu64 " ", reported_ply, score, centiseconds(elapsed_us),
       search_state.moves_searched);
}

const char* const ROOT_MARKS[] = {"---", "!!!", "   "};  // by root_report_t

}  // namespace

void print_pv_line(game_t* game) {
  if (game->print_hook) write_numbered_line(game, game->print_hook);
}

void report_root_move(game_t* game, root_report_t kind, int reported_ply, uint64_t elapsed_us,
                      int best_before, int score) {
  if (!game->print_hook) return;
  game->print_hook("<%2d>   %s   % 7.2f %8d  %+7.2f -> %+7.2f %2d /%2d ", reported_ply, ROOT_MARKS[kind],
                   seconds(elapsed_us), logged_nodes(), pawns(best_before), pawns(score),
                   game->pv_length[0], game->pv_qs_plies[0]);
  finish_log_line(game);
}

void report_iteration(game_t* game, int reported_ply, int score, uint64_t elapsed_us, int) {
  if (game->print_hook) {
    uint64_t nodes = search_state.nodes_visited;
    float branching = nodes ? float(search_state.moves_searched) / float(nodes) : 0.0f;
    game->print_hook("[%2d] %+7.2f % 7.2f %8d     (EBR=%5.2f)     %2d /%2d ", reported_ply, pawns(score),
                     seconds(elapsed_us), logged_nodes(), double(branching), game->pv_length[0],
                     game->pv_qs_plies[0]);
    finish_log_line(game);
  }
  if (output_hook_t post = game->post_hook) {
    write_thinking_figures(post, reported_ply, score, elapsed_us);
    write_numbered_line(game, post);
    post("\n");
  }
}

void report_single_move(game_t* game, move_t move, int score, uint64_t elapsed_us) {
  output_hook_t post = game->post_hook;
  if (!post) return;
  write_thinking_figures(post, 1, score, elapsed_us);
  char text[MOVE_TEXT_SIZE];
  post("%s\n", move_to_text(move, text));
}

void report_mate(game_t* game, int distance) {
  if (game->print_hook) game->print_hook("Mate in %d (%d ply)\n", distance / 2 + 1, distance);
}

void report_final(game_t* game, move_t move, int score, uint64_t search_us) {
  output_hook_t print = game->print_hook;
  if (!print) return;
  char text[MOVE_TEXT_SIZE];
  print(" --> %s %.2f\n", move_to_text(move, text), pawns(score));
  print("     ");
  print("\n");
  // Nothing visited or no time measured: the ratios print as 0 instead of dividing by zero.
  double probed = double(search_state.nodes_visited) + search_state.tt_hits;
  double table_share = probed > 0 ? 100.0 * search_state.tt_hits / probed : 0.0;
  double rate = search_us ? probed * 1000000.0 / double(search_us) : 0.0;
  print("%" PRIu64 " nodes visited (%d [%.2f%%] in transposition table), %g nodes/s\n"
        "%d branches pruned\n"
        "%" PRIu64 " moves searched\n",
        search_state.nodes_visited, search_state.tt_hits, table_share, rate, search_state.branches_pruned,
        search_state.moves_searched);
}
