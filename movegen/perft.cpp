// Leaf counts of the legal move tree, the standard check of a move generator.
#include "movegen/perft.h"

#include "game/make_move.h"
#include "movegen/attack_test.h"
#include "movegen/move_lists.h"

namespace {

uint64_t count_leaves(game_t* game, int depth) {
  if (depth == 0) return 1;
  movelist_t list;
  board_t* board = &game->board;
  generate_all_moves(&list, board, board->side_to_move);
  // Evasions are legal as generated; other moves are tested after they are made.
  bool evading = board->in_check;
  uint64_t leaves = 0;
  for (int i = 0; i < list.count; ++i) {
    make_move(game, list.moves[i]);
    if (evading || legal_after_move(board, list.moves[i])) leaves += count_leaves(game, depth - 1);
    take_back(game);
  }
  return leaves;
}

}  // namespace

uint64_t perft(game_t* game, int depth) {
  if (depth <= 0) return 1;
  // The history must hold every ply of the walk; deeper walks than the search reserve are refused.
  if (size_t(depth) > HISTORY_SEARCH_RESERVE || !game_reserve_history(game)) return 0;
  return count_leaves(game, depth);
}
