#include "search/bookkeeping.h"

search_state_t search_state;
movelist_t search_lists[MAX_PLY];

void reset_search_state() { search_state = search_state_t{}; }

void update_line(game_t* game, int r, move_t m) {
  game->pv_table[r][r] = m;
  game->pv_length[r] = r + 1;
  int below = game->pv_length[r + 1];
  if (below <= r + 1) return;
  for (int k = r + 1; k < below; k++) game->pv_table[k][r] = game->pv_table[k][r + 1];
  game->pv_length[r] = below;
  game->pv_qs_plies[r] = game->pv_qs_plies[r + 1];
  game->pv_hash_cut[r] = game->pv_hash_cut[r + 1];
}

bool search_clock_reached(game_t* game) {
  // Once stopped there is nothing to ask: the clock test may read input, which must stay unread.
  if (!search_state.search_aborted && game->time_up && game->time_up(game)) search_state.search_aborted = true;
  return search_state.search_aborted;
}
