// The best root lines of a search, kept after it: each with its root move, its exact score and
// the line below it. The root search finds `multi_pv` of them per iteration and reports them
// best first; the best is the move played.
#pragma once
#include "game/game.h"

constexpr int MAX_ROOT_LINES = 16;

// Lines the root search finds and reports at each iteration; values outside 1..MAX_ROOT_LINES
// count as the nearer bound. The default 1 is the plain search.
extern int multi_pv;

struct root_line_t {
  int score;      // exact, for the side to move at the root
  int length;     // moves in `moves`, the root move first
  int qs_plies;
  bool hash_cut;  // the line ends at a table cutoff
  move_t moves[MAX_PLY];
};

struct root_lines_t {
  int depth;  // reported depth of the iteration that found them
  int count;  // lines, best first; 0 when no iteration completed
  root_line_t lines[MAX_ROOT_LINES];
};

// The lines of the latest search's last complete iteration (a forced move gives its one line).
const root_lines_t& latest_root_lines();
