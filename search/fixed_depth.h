// A search of every legal move of a position to a fixed depth, for tests and measurements.
#pragma once
#include <cstdint>

#include "game/game.h"

struct search_result_t {
  move_t best_move;    // 0 when the position has no legal move
  int score;           // for the side to move
  int line_length;     // moves in `line`, the best move first
  move_t line[MAX_PLY];
  uint64_t nodes_visited;
  uint64_t moves_searched;
};

// Search every legal move with alpha-beta to `depth` plies in all (at least 1) and keep the best.
// Resets the search counters and starts a new table generation; no clock, no node limit.
search_result_t search_fixed_depth(game_t* game, int depth);
