/*
 * Renders the root search's progress as log text and as a filled search_report_t, through two
 * optional hooks on the game. The principal variation is read from row 0 of the game's table, so a
 * line must be reported before that row is overwritten. Node counts come from the shared
 * search_state. Printing a line plays its moves on the game record and takes them back, so the
 * record changes while the line is written.
 */
#include "search/search_output.h"

#include <cinttypes>

#include "game/make_move.h"
#include "game/notation.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"

namespace {

double pawns(int centipawns) { return centipawns / 100.0; }
double seconds(uint64_t us) { return double(us) / 1000000.0; }
// The log shows the low 32 bits of the visited nodes as a signed number.
int32_t logged_nodes() { return int32_t(uint32_t(search_state.nodes_visited)); }

// The root line and its end: "<H>" when it ends in a table cutoff, then the line end.
void finish_log_line(game_t* game) {
  print_pv_line(game);
  if (game->pv_hash_cut[0]) game->print_hook("<H>");
  game->print_hook("\n");
}

// Row 0 of the principal-variation table as a plain array.
int copy_root_line(const game_t* game, move_t* line) {
  // Callers pass arrays of MAX_PLY moves; the cap keeps the copy inside them.
  int length = game->pv_length[0] < MAX_PLY ? game->pv_length[0] : MAX_PLY;
  for (int k = 0; k < length; k++) line[k] = game->pv_table[k][0];
  return length;
}

// A report of row 0, or of the one move `single` when it is given.
void send_report(game_t* game, report_moment_t moment, bound_t bound, int depth, int score,
                 uint64_t elapsed_us, move_t single = 0, int rank = 1) {
  // The struct starts uninitialised, so a field added to it must also be set here. Entries of the
  // line past line_length stay undefined.
  search_report_t report;
  report.moment = moment;
  report.rank = rank;
  report.depth = depth;
  report.score = score;
  report.bound = bound;
  report.nodes = search_state.moves_searched;
  report.elapsed_us = elapsed_us;
  report.line[0] = single;
  report.line_length = single ? 1 : copy_root_line(game, report.line);
  // A line of 14 moves at depth 10 gives 14, one cut short at 6 moves gives 10.
  report.seldepth = report.line_length > depth ? report.line_length : depth;
  game->report_hook(game, &report);
}

// Both arrays are indexed by the enum's value, so a change to its order must be made here too.
const bound_t ROOT_BOUNDS[] = {BOUND_UPPER, BOUND_LOWER, BOUND_EXACT};  // by root_report_t
const char* const ROOT_MARKS[] = {"---", "!!!", "   "};  // by root_report_t

}  // namespace

void write_numbered_line(game_t* game, const move_t* line, int length, output_hook_t hook) {
  int black = game->board.side_to_move == BLACK;
  int ply = int(game->ply_count);
  hook("   ");
  // The loop numbers White's moves only, so a line that starts with Black gets its number here:
  // ply 7 prints "4. ... ".
  if (black) hook("%d. ... ", ply / 2 + 1);
  char text[MOVE_TEXT_SIZE];
  movelist_t moves;  // of the side to move, for the SAN's disambiguation
  int made = 0;
  for (int k = 0; k < length; k++) {
    // Adding black keeps the number right even when Black is to move at ply 0: the next move, k =
    // 1, gets (0 + 1 + 1) / 2 + 1 = 2.
    if ((k + black) % 2 == 0) hook("%d. ", (ply + black + k) / 2 + 1);
    move_t move = line[k];
    movelist_clear(&moves);
    generate_all_moves(&moves, &game->board, game->board.side_to_move);
    hook("%-5s ", move_to_san(game, &moves, move, text));
    // The move is already printed at this point; a null move or a full history only ends the line
    // after it.
    if (move == 0 || !game_reserve_history(game)) break;
    make_move(game, move);
    // Counted apart from k, because a break leaves the last printed move unmade and only made
    // moves may be taken back.
    made++;
  }
  while (made-- > 0) take_back(game);
}

void print_pv_line(game_t* game) {
  if (!game->print_hook) return;
  move_t line[MAX_PLY];
  write_numbered_line(game, line, copy_root_line(game, line), game->print_hook);
}

void report_root_move(game_t* game, root_report_t kind, int reported_ply, uint64_t elapsed_us,
                      int best_before, int score) {
  if (game->report_hook) send_report(game, REPORT_ROOT_MOVE, ROOT_BOUNDS[kind], reported_ply, score, elapsed_us);
  if (!game->print_hook) return;
  game->print_hook("<%2d>   %s   % 7.2f %8d  %+7.2f -> %+7.2f %2d /%2d ", reported_ply, ROOT_MARKS[kind],
                   seconds(elapsed_us), logged_nodes(), pawns(best_before), pawns(score),
                   game->pv_length[0], game->pv_qs_plies[0]);
  finish_log_line(game);
}

void report_iteration(game_t* game, int reported_ply, int score, uint64_t elapsed_us, int rank) {
  if (game->print_hook) {
    uint64_t nodes = search_state.nodes_visited;
    // Moves searched per visited node: 3000 moves over 1000 nodes print as 3.00, and no nodes
    // print as 0.
    float branching = nodes ? float(search_state.moves_searched) / float(nodes) : 0.0f;
    game->print_hook("[%2d] %+7.2f % 7.2f %8d     (EBR=%5.2f)     %2d /%2d ", reported_ply, pawns(score),
                     seconds(elapsed_us), logged_nodes(), double(branching), game->pv_length[0],
                     game->pv_qs_plies[0]);
    finish_log_line(game);
  }
  if (game->report_hook) send_report(game, REPORT_ITERATION, BOUND_EXACT, reported_ply, score, elapsed_us, 0, rank);
}

void report_all_excluded(game_t* game) {
  if (!game->report_hook) return;
  // Zeroed, unlike the struct in send_report, because depth, score, node count and line length are
  // left unset here and must read as 0.
  search_report_t report{};
  report.moment = REPORT_ALL_EXCLUDED;
  report.rank = 1;
  report.bound = BOUND_EXACT;
  game->report_hook(game, &report);
}

void report_single_move(game_t* game, move_t move, int score, uint64_t elapsed_us) {
  // Passing the move itself makes send_report build a one-move line without reading row 0.
  if (game->report_hook) send_report(game, REPORT_SINGLE_MOVE, BOUND_EXACT, 1, score, elapsed_us, move);
}

void report_mate(game_t* game, int distance) {
  // Turns plies into moves of the mating side: 5 plies are 5 / 2 + 1 = 3 moves.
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
  // Table hits are added to the visited nodes to form the total: 900 visited and 100 hits give
  // 10%. The rate below uses the same total, so it counts hits as nodes.
  double table_share = probed > 0 ? 100.0 * search_state.tt_hits / probed : 0.0;
  double rate = search_us ? probed * 1000000.0 / double(search_us) : 0.0;
  print("%" PRIu64 " nodes visited (%d [%.2f%%] in transposition table), %g nodes/s\n"
        "%d branches pruned\n"
        "%" PRIu64 " moves searched\n",
        search_state.nodes_visited, search_state.tt_hits, table_share, rate, search_state.branches_pruned,
        search_state.moves_searched);
}
