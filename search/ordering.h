// Move ordering: scores for every move of a node, best-first picking, and the history and killer
// tables that quiet moves are ordered by.
#pragma once
#include "game/game.h"
#include "movegen/generator.h"

// Ordering scores above this are never reduced or pruned by futility; captures at or below it are
// not searched by quiescence.
constexpr int ORDER_SAFE_ABOVE = 999;

// A promotion as the search counts it: the piece put down is neither the mover's type nor, for a
// capture, the victim's (a pawn taking a queen and becoming one is ordered as a capture).
inline bool search_promotion(move_t m) {
  int pickups = move_pickups(m), placed = entry_type(move_drop(m, 0));
  return pickups >= 1 && move_drops(m) <= 1 && placed != entry_type(move_pickup(m, 0)) &&
         (pickups < 2 || placed != entry_type(move_pickup(m, 1)));
}
// Neither a capture nor a promotion: the moves that feed the history and killer tables.
inline bool quiet_move(move_t m) { return !move_is_capture(m) && !search_promotion(m); }

// Give every move of the list its ordering score; hash_move may be 0; ply indexes the killers.
void score_moves(movelist_t* list, const game_t* game, move_t hash_move, int ply);
// The best move not yet handed out (the nearest to the read position among equals); advances it.
move_t pick_next_move(movelist_t* list);
// Add a bonus to a quiet move's history (nothing for captures, promotions or in check); halves the
// whole table once an entry's magnitude passes 16384.
void update_history(game_t* game, move_t move, int bonus);
// A quiet move that cut off at ply becomes the newer killer there, the older one moving down.
void record_killer(game_t* game, move_t move, int ply);
