/*
 * Finds the best root move by making each legal one, searching below it with alpha_beta and taking
 * it back. A move that raises alpha replaces the score, move and line in the result. The game's
 * time test and node limit are set aside for the loop and restored before the return.
 */
#include "search/fixed_depth.h"

#include "game/attack_test.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/alpha_beta.h"
#include "search/bookkeeping.h"
#include "search/tt.h"

namespace {

void collect_line(const game_t* game, move_t first, search_result_t* result) {
  result->line[0] = first;
  result->line_length = 1;
  for (int k = 1; k < game->pv_length[1] && k < MAX_PLY; k++) result->line[result->line_length++] = game->pv_table[k][1];
}

}  // namespace

search_result_t search_fixed_depth(game_t* game, int depth) {
  search_result_t result = {};
  reset_search_state();
  if (!game_reserve_history(game)) return result;
  game_callback_t time_up = game->time_up;
  uint64_t node_limit = game->node_limit;
  game->time_up = nullptr;
  game->node_limit = 0;
  tt_new_search(game->tt);

  static movelist_t roots;
  generate_all_moves(&roots, &game->board, game->board.side_to_move);
  bool in_check = game->board.in_check;
  int alpha = -MATE_SCORE;
  for (int i = 0; i < roots.count; i++) {
    move_t m = roots.moves[i];
    make_move(game, m);
    if (!in_check && !legal_after_move(&game->board, m)) {
      take_back(game);
      continue;
    }
    // A depth of 0 or 1 leaves alpha_beta 0 plies.
    int score = -alpha_beta(game, -MATE_SCORE, -alpha, (depth > 1 ? depth : 1) - 1, 0);
    take_back(game);
    // The first legal move is kept even at -MATE_SCORE, which equals the starting alpha; later
    // ties keep the earlier move.
    if (result.best_move && score <= alpha) continue;
    alpha = score;
    result.score = score;
    result.best_move = m;
    collect_line(game, m, &result);
  }
  if (!result.best_move) result.score = in_check ? -MATE_SCORE : 0;
  result.nodes_visited = search_state.nodes_visited;
  result.moves_searched = search_state.moves_searched;
  game->time_up = time_up;
  game->node_limit = node_limit;
  return result;
}
