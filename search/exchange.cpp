#include "search/exchange.h"

#include <algorithm>
#include <array>

#include "eval/eval_tables.h"
#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"

namespace {

// Cheapest attacker first.
constexpr int ATTACKER_ORDER[PIECE_TYPE_COUNT] = {
    NORTH_PAWN, SOUTH_PAWN, KNIGHT, BISHOP, LIEUTENANT, CAPTAIN, ROOK,
    GENERAL, WARLORD, ROOK_KNIGHT, QUEEN, KING, SECOND_KING,
};
// Each type's place in that order, looked up by type; slots without a type come last.
constexpr std::array<int8_t, PIECE_TYPE_SLOTS> ATTACKER_RANK = [] {
  std::array<int8_t, PIECE_TYPE_SLOTS> rank{};
  rank.fill(PIECE_TYPE_COUNT);
  for (int i = 0; i < PIECE_TYPE_COUNT; i++) rank[ATTACKER_ORDER[i]] = int8_t(i);
  return rank;
}();

// Material the move itself wins for the side to move: victims, promotion gains, gated pieces.
int immediate_gain(move_t move, int side) {
  int gain = 0, pickups = move_pickups(move), entries = pickups + move_drops(move);
  for (int k = 0; k < entries; k++) {
    unsigned entry = move_entry(move, k);
    int value = piece_values[entry_type(entry)];
    bool counts_for_white = (entry_side(entry) == WHITE) == (k >= pickups);
    gain += counts_for_white ? value : -value;
  }
  return side == BLACK ? -gain : gain;
}

// The move made on a copy of the board (sets, occupancy and piece_at).
void play_on_copy(board_t* b, move_t move) {
  int pickups = move_pickups(move), entries = pickups + move_drops(move);
  for (int k = 0; k < entries; k++) {
    unsigned entry = move_entry(move, k);
    int square = entry_square(entry);
    if (k >= pickups) b->piece_at[square] = uint8_t(entry_type(entry));
    b->by_type[entry_type(entry)] ^= square_bit[square];
    b->by_side[entry_side(entry)] ^= square_bit[square];
    b->occupied ^= square_bit[square];
  }
}

// The occupancy once the move is made: its pickups leave their squares, its drops fill theirs.
bitboard_t occupancy_after(bitboard_t occupied, move_t move) {
  int pickups = move_pickups(move), entries = pickups + move_drops(move);
  for (int k = 0; k < entries; k++) {
    bitboard_t bit = square_bit[entry_square(move_entry(move, k))];
    occupied = k < pickups ? occupied & ~bit : occupied | bit;
  }
  return occupied;
}

// Square of the cheapest piece of `side` among the attackers, or -1.
int cheapest_attacker(const board_t* b, bitboard_t attackers, int side) {
  int best = -1, best_rank = PIECE_TYPE_COUNT;
  for (bitboard_t own = attackers & b->by_side[side]; own;) {
    int square = pop_lowest(own), rank = ATTACKER_RANK[b->piece_at[square]];
    if (rank < best_rank) best = square, best_rank = rank;
  }
  return best;
}

// The recaptures played out: `side` replies first, then the sides alternate, each with its
// cheapest attacker, each free to stop.
[[gnu::noinline]] int swap_list(const board_t* b, bitboard_t attackers, int side, int gain, int placed_value) {
  // swaps[n]: the balance for the side that made capture n, before the replies that follow it.
  int swaps[SQUARE_COUNT + 2];
  swaps[0] = gain;
  swaps[1] = placed_value - gain;
  int captures = 0;
  for (int from; (from = cheapest_attacker(b, attackers, side)) >= 0; side = other_side[side]) {
    attackers &= ~square_bit[from];
    captures++;
    swaps[captures + 1] = piece_values[b->piece_at[from]] - swaps[captures];
  }
  for (int k = captures - 1; k >= 0; k--) swaps[k] = std::min(swaps[k], -swaps[k + 1]);
  return swaps[0];
}

// The exchange once the move is made: `attackers` of its destination, both sides, those of the
// side that moved take part after the other side's replies; `placed_value` is the piece put
// down there.
inline int swap_off(const board_t* b, bitboard_t attackers, int mover_side, int gain, int placed_value) {
  int side = other_side[mover_side];
  if (!(attackers & b->by_side[side])) return gain;
  // Taken back with nothing to retake: the piece put down is lost.
  if (!(attackers & b->by_side[mover_side])) return std::min(gain, gain - placed_value);
  return swap_list(b, attackers, side, gain, placed_value);
}

// Any other capture: en passant, promotions, gated moves.
[[gnu::noinline]] int general_exchange(const game_t* game, move_t move) {
  const board_t* b = &game->board;
  int mover_side = b->side_to_move;
  int gain = immediate_gain(move, mover_side);
  if (gain > piece_values[entry_type(move_pickup(move, 0))]) return gain;

  // The attackers of the destination once the move is made. Without a gate every square but the
  // move's own keeps its piece, so the board itself tells their kinds and the occupancy hides the
  // squares the move left; a gated piece takes a square the move left, so that move is made on a
  // copy.
  board_t copy;
  if (move_has_holding_change(move)) {
    copy = *b;
    play_on_copy(&copy, move);
    b = &copy;
  }
  int target = move_to_square(move);
  bitboard_t occupied = occupancy_after(game->board.occupied, move);
  bitboard_t attackers = attackers_of(b, target, occupied | square_bit[target]) & occupied;
  return swap_off(b, attackers, mover_side, gain, piece_values[entry_type(move_drop(move, 0))]);
}

}  // namespace

int static_exchange(const game_t* game, move_t move) {
  unsigned mover = move_entry(move, 0), victim = move_entry(move, 1), drop = move_entry(move, 2);
  // The common capture: a piece takes the one on its destination and stays what it was.
  bool plain = move_shape(move) == TAKING_SHAPE &&
               entry_square(victim) == entry_square(drop) && entry_type(drop) == entry_type(mover);
  if (!plain) return general_exchange(game, move);
  int gain = piece_values[entry_type(victim)], mover_value = piece_values[entry_type(mover)];
  if (gain > mover_value) return gain;
  const board_t* b = &game->board;
  bitboard_t occupied = b->occupied & ~square_bit[entry_square(mover)];
  bitboard_t attackers = attackers_of(b, entry_square(victim), occupied) & occupied;
  return swap_off(b, attackers, b->side_to_move, gain, mover_value);
}
