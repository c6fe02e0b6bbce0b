// Running a search for either protocol: the limits of one search, the time kept off the clock,
// and the run itself with the in-search input check. What the search reports reaches the front
// end through the game record's hooks.
#pragma once
#include <cstdint>

#include "game/game.h"
#include "search/root_search.h"

// The limits of one search. The clock fields count for a clock budget only (`clock` set);
// `move_time_ms` wins over the clock, `infinite` over both.
struct search_limits_t {
  int depth = ROOT_DEPTH_CAP;  // deepest iteration
  uint64_t nodes = 0;          // moves searched at most; 0: no limit
  int32_t move_time_ms = 0;    // fixed time for the move, before the overhead is taken off; 0: none
  bool clock = false;          // a budget from the clock below, as the time control shares it out
  int32_t time_left_ms[2] = {0, 0};  // by side, as the GUI counts it
  int32_t increment_ms[2] = {0, 0};
  int32_t moves_to_go = 0;     // moves to the next time control; 0: the rest of the game
  bool infinite = false;       // only the input check stops the search
  bool ponder = false;         // as infinite until ponder_hit(), then the time limits above
};

// What a search ended with. The best move has been made on the game unless it was analysing.
struct search_outcome_t {
  bool played;          // false: nothing to play (no legal move, a fifty-move or repetition draw)
  move_t best_move;     // 0 unless played
  move_t ponder_move;   // the reply the search expects, or 0
};

extern int32_t move_overhead_ms;  // kept off every clock time and fixed time [200]

// Milliseconds the engine may use of a time the GUI counts (a clock, a fixed time per move): less
// the overhead, but never more than half of the time is kept off, so that a time below the
// overhead is never used whole and one just above it is not used up to a millisecond; never
// below 0.
int32_t usable_ms(long long ms);

// Put the limits' node limit and time mode on the game record (and the clocks, for a budget).
void apply_search_limits(game_t* game, const search_limits_t& limits);

// Search the game's side to move under the limits its record holds, at most `depth` plies deep.
// While it runs, waiting input also reaches the game's input_check between the clock polls below
// the root, so that a line that stops the search is answered within a few thousand nodes.
search_outcome_t run_search(game_t* game, int depth);
// The same after applying `limits`.
search_outcome_t run_search(game_t* game, const search_limits_t& limits);

// A pondering search (limits.ponder) goes on under the time limits its "go" gave, counted from now;
// its reports go on counting the time from the start of the search. After a pondering search
// that already ended, the game's clock is set the same way (for a wait that follows).
void ponder_hit(game_t* game);
