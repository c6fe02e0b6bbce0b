// What the root search reports: the search log through the game's print hook, and a structured
// report of each iteration and root move through its report hook (the front end formats it). A
// null hook skips its output. Call these with the game record at the root position: move
// numbers come from its side to move and ply count.
#pragma once
#include <cstdint>

#include "game/game.h"
#include "search/tt.h"

enum report_moment_t {
  REPORT_ITERATION,    // an iteration ended (or was cut short by a limit)
  REPORT_SINGLE_MOVE,  // the root has one legal move: it is the whole answer, at depth 1
  REPORT_ROOT_MOVE,    // a root move failed low, failed high or became the new best
  REPORT_ALL_EXCLUDED, // every legal move is excluded: nothing is searched (no line, depth 0)
};

struct search_report_t {
  report_moment_t moment;
  int rank;              // which of the iteration's best lines, from 1 (1 but for iterations)
  int depth;             // the iteration, in plies
  int seldepth;          // the deepest ply of the line (at least depth)
  int score;             // centipawns for the side to move; mate scores as bookkeeping.h has them
  bound_t bound;         // a failed-low root move is an upper bound, a failed-high one a lower
  uint64_t nodes;        // moves searched so far
  uint64_t elapsed_us;   // since the search started, less pauses
  int line_length;
  move_t line[MAX_PLY];  // the principal variation from the root
};

// The moves of `line` with their move numbers, counted from the game's position, after three
// blanks ("   1. e4    e5    "), through `hook`. Each move is written in the position it is
// played from (so that its SAN tells rivals apart), then made; the game is back where it was at
// the end.
void write_numbered_line(game_t* game, const move_t* line, int length, output_hook_t hook);
// The root line (row 0) with move numbers, through the print hook.
void print_pv_line(game_t* game);

enum root_report_t { REPORT_FAIL_LOW, REPORT_FAIL_HIGH, REPORT_NEW_BEST };

// Log line of a root move that failed low, failed high or became the new best (scores in
// centipawns, printed as pawns), and its report.
void report_root_move(game_t* game, root_report_t kind, int reported_ply, uint64_t elapsed_us,
                      int best_before, int score);
// End of an iteration: the log summary with the branching ratio, then the report of row 0, the
// iteration's `rank`-th best line (from 1; there is more than one with several lines).
void report_iteration(game_t* game, int reported_ply, int score, uint64_t elapsed_us, int rank);
// The report that nothing is searched because every legal move is excluded.
void report_all_excluded(game_t* game);
// The report of a root with a single legal move.
void report_single_move(game_t* game, move_t move, int score, uint64_t elapsed_us);
// Log line of a mate `distance` plies away.
void report_mate(game_t* game, int distance);
// Log of the chosen move and the statistics of the whole search.
void report_final(game_t* game, move_t move, int score, uint64_t search_us);
