#include "search/whole_line.h"

#include <algorithm>

#include "game/attack_test.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/tt.h"

namespace {

// Make `move` when it is one of the generated moves of the position and does not leave the
// mover in check; false (and nothing made) otherwise.
bool make_checked_move(game_t* game, move_t move) {
  int side = game->board.side_to_move;
  movelist_t list;
  if (move == 0 || !generates_move(&game->board, side, move, &list)) return false;
  make_move(game, move);
  if (!side_in_check(&game->board, side)) return true;
  take_back(game);
  return false;
}

// The move of the deepest exact result here made when it is legal, else the table slot's move:
// the exact results' moves lead on from one exact result to the next, where a bound's move may
// lead to a position only bounds were found for.
bool make_table_move(game_t* game) {
  const uint64_t key = game->board.hash_key;
  const move_t exact_move = tt_exact_move(game->tt, key);
  if (make_checked_move(game, exact_move)) return true;
  const hash_entry_t* entry = tt_peek(game->tt, key);
  return entry && entry->move != exact_move && make_checked_move(game, entry->move);
}

// A table move here, made when it reaches no position seen before.
bool follow_table(game_t* game) {
  if (!make_table_move(game)) return false;
  if (count_repetitions(game) == 0) return true;
  take_back(game);
  return false;
}

}  // namespace

int lengthen_line(game_t* game, move_t* line, int length, int max_length) {
  max_length = std::min(max_length, MAX_PLY);
  if (length >= max_length || !game_reserve_history(game)) return length;
  int made = 0;
  while (made < length && make_checked_move(game, line[made])) made++;
  length = made;
  for (; length < max_length && follow_table(game); length++, made++)
    line[length] = game->move_history[game->ply_count - 1];
  while (made-- > 0) take_back(game);
  return length;
}

move_t table_reply(game_t* game) {
  if (!game_reserve_history(game) || !make_table_move(game)) return 0;
  move_t reply = game->move_history[game->ply_count - 1];
  take_back(game);
  return reply;
}
