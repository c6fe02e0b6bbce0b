// Static exchange: the quick paths (a victim worth more than its taker, a destination nobody
// retakes on, a capture retaken with nothing to answer) give what the exchange played out in full
// gives, for every capture met in random games of every variant.
#include "search/exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "eval/eval_tables.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;

// Cheapest attacker first; the kings come last.
constexpr int RECAPTURE_ORDER[] = {NORTH_PAWN, SOUTH_PAWN, KNIGHT,      BISHOP, LIEUTENANT, CAPTAIN,    ROOK,
                                   GENERAL,    WARLORD,    ROOK_KNIGHT, QUEEN,  KING,       SECOND_KING};

// The attacker of `side` the exchange goes on with, or -1.
int next_recapturer(const board_t& b, bitboard_t attackers, int side) {
  for (int type : RECAPTURE_ORDER) {
    bitboard_t own = attackers & b.by_side[side] & b.by_type[type];
    if (own) return std::countr_zero(own);
  }
  return -1;
}

// What `side` wins on the square by going on taking while that pays, `on_square` being the value
// of the piece standing there.
int best_continuation(const board_t& b, bitboard_t attackers, int side, int on_square) {
  int from = next_recapturer(b, attackers, side);
  if (from < 0) return 0;
  int rest = best_continuation(b, attackers & ~square_bit[from], other_side[side],
                               piece_values[b.piece_at[from]]);
  return std::max(0, on_square - rest);
}

// The exchange without shortcuts: the move made on a copy of the board, the material it makes,
// then the best recaptures on its destination by the attackers of the position after it.
int full_exchange(const game_t* game, move_t move) {
  board_t b = game->board;
  int side = b.side_to_move, gain = 0, pickups = move_pickups(move);
  for (int k = 0; k < pickups + move_drops(move); k++) {
    unsigned entry = move_entry(move, k);
    int square = entry_square(entry), value = piece_values[entry_type(entry)];
    bool ours = entry_side(entry) == side;
    gain += (k < pickups) == ours ? -value : value;
    if (k >= pickups) b.piece_at[square] = uint8_t(entry_type(entry));
    b.by_type[entry_type(entry)] ^= square_bit[square];
    b.by_side[entry_side(entry)] ^= square_bit[square];
    b.occupied ^= square_bit[square];
  }
  if (gain > piece_values[entry_type(move_entry(move, 0))]) return gain;
  int target = move_to_square(move);
  bitboard_t attackers = attackers_of(&b, target, b.occupied) & b.occupied & ~square_bit[target];
  return gain - best_continuation(b, attackers, other_side[side], piece_values[b.piece_at[target]]);
}

class StaticExchange : public VariantPosition {
 protected:
  void start(variant_t variant) {
    game_free(game);
    init_hash_keys();
    game = SETUPS[variant]();
    game_reset(game);
  }
};

TEST_F(StaticExchange, QuickPathsAgreeWithTheFullExchangeInRandomGames) {
  std::mt19937 random(20270103);
  for (variant_t variant : {CHESS, BEROLINA, SEIRAWAN, SPARTAN, FISCHERANDOM}) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    int compared = 0, gated = 0, promoting = 0;
    for (int round = 0; round < 40; round++) {
      start(variant);
      for (int ply = 0; ply < 120; ply++) {
        movelist_t list;
        generate_all_moves(&list, &game->board, game->board.side_to_move);
        for (int i = 0; i < list.count; i++) {
          move_t m = list.moves[i];
          if (!move_is_capture(m)) continue;
          ASSERT_EQ(static_exchange(game, m), full_exchange(game, m)) << move_text(m);
          compared++;
          gated += move_has_holding_change(m);
          promoting += move_is_promotion(m);
        }
        std::vector<move_t> legal = legal_moves(game);
        if (legal.empty()) break;
        make_move(game, legal[random() % legal.size()]);
      }
    }
    EXPECT_GT(compared, 2000);
    if (variant == SEIRAWAN) {
      EXPECT_GT(gated, 20);
    }
    EXPECT_GT(promoting, 0);
  }
}

}  // namespace
