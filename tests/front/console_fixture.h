// Test helpers for the console modules: a game of one variant set up from a FEN, and moves
// picked from its generated list by their squares.
#pragma once
#include <memory>

#include "game/attacks.h"
#include "game/fen.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/variants.h"
#include "movegen/move_lists.h"

namespace console_test {

using setup_t = game_t* (*)();

struct game_deleter {
  void operator()(game_t* game) const { game_free(game); }
};
using game_ptr = std::unique_ptr<game_t, game_deleter>;

inline int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

// A reset game of the variant (with a one-slot table), then the FEN when one is given.
inline game_ptr make_game(setup_t setup, const char* fen = nullptr) {
  init_square_names(8, 8);
  init_hash_keys();
  game_t* game = setup();
  game->tt_entries = 1;
  game_reset(game);
  if (fen) read_fen(game, fen);
  return game_ptr(game);
}

inline movelist_t generated(const game_t* game) {
  movelist_t list;
  movelist_clear(&list);
  generate_all_moves(&list, &game->board, game->board.side_to_move);
  return list;
}

// The first generated move from `from` to `to` whose first drop has `drop_type` (any when -1)
// and that gates `gate_type` (none when -1), on `gate_square` when one is named; 0 when none.
inline move_t pick(const movelist_t& list, const char* from, const char* to, int drop_type = -1,
                   int gate_type = -1, const char* gate_square = nullptr) {
  for (int i = 0; i < list.count; i++) {
    move_t m = list.moves[i];
    if (move_pickups(m) == 0 || move_from_square(m) != sq(from) || move_to_square(m) != sq(to)) continue;
    if (drop_type >= 0 && entry_type(move_drop(m, 0)) != drop_type) continue;
    bool gated = move_has_holding_change(m);
    if (gate_type < 0 ? gated : !gated || entry_type(move_last_entry(m)) != gate_type) continue;
    if (gate_square && entry_square(move_last_entry(m)) != sq(gate_square)) continue;
    return m;
  }
  return 0;
}

// A move named by its position and squares, as the tables of text cases give it.
struct move_case {
  setup_t setup;
  const char* fen;
  const char* from;
  const char* to;
  int drop_type;
  int gate_type;
  const char* gate_square;
};

// The game of the case and the move it names (0 when the position has no such move).
inline move_t pick_case(const move_case& c, game_ptr& game) {
  game = make_game(c.setup, c.fen);
  movelist_t list = generated(game.get());
  return pick(list, c.from, c.to, c.drop_type, c.gate_type, c.gate_square);
}

}  // namespace console_test
