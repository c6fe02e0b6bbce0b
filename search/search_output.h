// What the root search reports: the search log through the game's print hook and the thinking
// line through its post hook. A null hook skips its lines. Call these with the game record at
// the root position: move numbers come from its side to move and ply count.
#pragma once
#include <cstdint>

#include "game/game.h"

// The root line (row 0) with move numbers, through the print hook.
void print_pv_line(game_t* game);

enum root_report_t { REPORT_FAIL_LOW, REPORT_FAIL_HIGH, REPORT_NEW_BEST };

// Log line of a root move that failed low, failed high or became the new best; scores in
// centipawns, printed as pawns.
void report_root_move(game_t* game, root_report_t kind, int reported_ply, uint64_t elapsed_us,
                      int best_before, int score);
// End of an iteration: the log summary with the branching ratio, then the thinking line of row 0,
// the iteration's `rank`-th best line (from 1; there is more than one with several lines).
void report_iteration(game_t* game, int reported_ply, int score, uint64_t elapsed_us, int rank);
// The thinking line of a root with a single legal move.
void report_single_move(game_t* game, move_t move, int score, uint64_t elapsed_us);
// Log line of a mate `distance` plies away.
void report_mate(game_t* game, int distance);
// Log of the chosen move and the statistics of the whole search.
void report_final(game_t* game, move_t move, int score, uint64_t search_us);
