/*
 * Runs root searches with the node limit lifted and the game's callbacks swapped for wrappers that
 * note whether input ended the search. Pondering makes the expected move, searches and unmakes
 * everything, while analysis searches the position as it stands.
 */
#include "search/ponder.h"

#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"
#include "search/root_search.h"

namespace {

bool is_legal_move(game_t* game, move_t move) {
  movelist_t* list = &search_lists[0];
  generate_legal_moves(game, list);
  for (int i = 0; i < list->count; i++)
    if (list->moves[i] == move) return true;
  return false;
}

move_t expected_move = 0;
game_callback_t line_check = nullptr;     // the caller's input_check while a search runs
game_callback_t waiting_test = nullptr;   // the caller's test for waiting input, meanwhile
bool stopped_by_input = false;

// Latches: once input has asked for a stop, the answer stays true until the next search resets it,
// and ponder reads it afterwards.
bool check_input(game_t* game) {
  if (line_check && line_check(game)) stopped_by_input = true;
  return stopped_by_input;
}

// The cheap test goes first, so the caller's input_check runs below the root only when input
// waits.
bool check_waiting_input(game_t* game) { return waiting_test(game) && check_input(game); }

// A search without limits that only the input check stops; the game's limits are back after it.
int search_until_input(game_t* game, game_callback_t input_waiting) {
  uint64_t node_limit = game->node_limit;
  game_callback_t input_check = game->input_check, time_up = game->time_up;
  line_check = input_check;
  waiting_test = input_waiting;
  stopped_by_input = false;
  game->node_limit = 0;
  game->input_check = check_input;
  game->time_up = check_waiting_input;
  int played = search_root(game, ROOT_DEPTH_CAP);
  game->input_check = input_check;
  game->time_up = time_up;
  game->node_limit = node_limit;
  line_check = waiting_test = nullptr;
  return played;
}

}  // namespace

int ponder(game_t* game, game_callback_t input_waiting) {
  if (!game_reserve_history(game) || !is_legal_move(game, game->ponder_move)) {
    game->ponder_move = 0;
    return 1;
  }
  // Copied first because search_root clears game->ponder_move as it starts.
  expected_move = game->ponder_move;
  game->pondering = 1;
  make_move(game, expected_move);
  // Outside analysis, a result of 1 means search_root has made its chosen move, which must come
  // off before the expected one.
  if (search_until_input(game, input_waiting) == 1) take_back(game);
  take_back(game);
  game->pondering = 0;
  game->ponder_move = stopped_by_input ? expected_move : 0;
  expected_move = 0;
  return 1;
}

move_t pondered_move() { return expected_move; }

// The pondering flag does not keep search_root from making its move; only game->analysing, set
// beforehand, does.
bool analyse(game_t* game, game_callback_t input_waiting) {
  game->pondering = 1;
  bool searched = search_until_input(game, input_waiting) == 1;
  game->pondering = 0;
  game->ponder_move = 0;
  return searched;
}
