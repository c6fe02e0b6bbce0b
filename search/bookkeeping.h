// What every search node shares: score conventions, the principal-variation rows, the counters
// and abort flag of the running search, and the node-entry limit test.
#pragma once
#include <cstdint>

#include "game/game.h"
#include "movegen/generator.h"

constexpr int MATE_SCORE = 16000;      // a side mated at ply p scores p - MATE_SCORE
constexpr int MATE_THRESHOLD = 15000;  // magnitudes above this are mate scores
constexpr int NO_SCORE = -32000;       // starting best score of a node
// Deepest ply a node may search from. A node at this ply returns its static evaluation, so the
// rows it and its parent touch (up to ply + 1) and the killer slots stay inside MAX_PLY, and the
// game history never needs more than the plies it keeps free above the game for a search.
constexpr int MAX_SEARCH_PLY = MAX_PLY - 2;

// Counters and flags of the running search (one search at a time); the root resets them.
struct search_state_t {
  bool search_aborted;        // every node returns at once when set
  uint64_t nodes_visited;     // move generations of alpha-beta + stand-pat evaluations
  uint64_t moves_searched;    // legal moves searched below the root; checked against node_limit
  int32_t tt_hits;            // successful table probes of alpha-beta
  int32_t branches_pruned;    // beta cutoffs
  bool result_settled;        // searching on would not change the answer (forced move, mate)
  bool root_checkmated;       // the root had no legal move and was in check
  int root_legal_moves;       // legal moves at the root of the latest search
  bool root_all_excluded;     // the root had legal moves, every one of them excluded
  // Progress of the running search, for a status report: the iteration in progress (as its
  // thinking line numbers it), the root moves it searches, and the one in progress with its place.
  int root_depth;
  int root_moves_total;
  int root_move_index;
  move_t root_move;           // 0 before the first root move
};
extern search_state_t search_state;

// One move list per ply, owned by the search: a node at ply p generates into search_lists[p], so
// the deepest search needs no stack for its lists.
extern movelist_t search_lists[MAX_PLY];

// Zero every counter and flag.
void reset_search_state();

// Row r becomes empty. Inline: every node starts with it.
inline void start_line(game_t* game, int r) {
  game->pv_length[r] = r;
  game->pv_hash_cut[r] = 0;
}
// Row r becomes m followed by the line of row r + 1.
void update_line(game_t* game, int r, move_t m);
// Visited nodes between two clock tests: a power of two, about half a millisecond of search, so
// that a search stops within a millisecond of its budget even when the budget is a few
// milliseconds. The test costs a clock read and, while the engine thinks, a poll of the input.
constexpr uint64_t CLOCK_TEST_INTERVAL = 1024;
// The clock test of search_limits_reached, made every CLOCK_TEST_INTERVAL visited nodes.
bool search_clock_reached(game_t* game);
// Node-entry test: the node limit, and the clock every CLOCK_TEST_INTERVAL visited nodes. True
// when the node must return at once (the abort flag is then set). Inline: every node asks.
inline bool search_limits_reached(game_t* game) {
  // Reached or passed: a child that returns before counting (a draw, the ply bound) can step
  // the count past an exact limit.
  if (game->node_limit && search_state.moves_searched >= game->node_limit) search_state.search_aborted = true;
  if (!search_state.search_aborted && (search_state.nodes_visited & (CLOCK_TEST_INTERVAL - 1)) == 0)
    return search_clock_reached(game);
  return search_state.search_aborted;
}
