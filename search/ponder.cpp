#include "search/ponder.h"

#include "front/input_poll.h"
#include "front/engine/move_entry.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"
#include "search/root_search.h"
#include "search/time_control.h"

namespace {

bool is_legal_move(game_t* game, move_t move) {
  movelist_t* list = &search_lists[0];
  generate_all_moves(list, &game->board, game->board.side_to_move);
  keep_legal_moves(game, list);
  for (int i = 0; i < list->count; i++)
    if (list->moves[i] == move) return true;
  return false;
}

}  // namespace

int ponder(game_t* game) {
  if (!game_reserve_history(game) || !is_legal_move(game, game->ponder_move)) {
    game->ponder_move = 0;
    return 1;
  }
  move_t expected = game->ponder_move;
  uint64_t node_limit = game->node_limit;
  game->pondering = 1;
  game->node_limit = 0;
  make_move(game, expected);
  game_callback_t input_check = game->input_check, time_up = game->time_up;
  game->input_check = input_waiting;
  set_input_time_up(game);
  if (search_root(game, ROOT_DEPTH_CAP) == 1) take_back(game);
  game->input_check = input_check;
  game->time_up = time_up;
  take_back(game);
  game->pondering = 0;
  game->node_limit = node_limit;
  game->ponder_move = input_waiting() ? expected : 0;
  return 1;
}

int run_analysis(game_t* game) {
  game->pondering = 1;
  uint64_t node_limit = game->node_limit;
  game->node_limit = 0;
  game_callback_t input_check = game->input_check, time_up = game->time_up;
  set_input_time_up(game);
  while (game->analysing) {
    bool searched = !search_state.result_settled && search_root(game, ROOT_DEPTH_CAP) == 1;
    if (!game->input_check) break;
    if (!searched || search_state.result_settled) wait_for_input();
    game->input_check(game);
  }
  game->input_check = input_check;
  game->time_up = time_up;
  game->node_limit = node_limit;
  game->pondering = 0;
  game->ponder_move = 0;
  return 1;
}
