// Making and taking back moves in place: board, key, history, repetition table, fifty-move
// counter, en passant squares and the in-check flag of the side to move.
#include "game/make_move.h"

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/hash_keys.h"

namespace {

constexpr int FIFTY_COUNTER_MAX = 127;  // the counter is signed 8-bit: it saturates here

// Put a piece on or take it off its square in the sets only (piece_at and the key are the
// caller's business).
inline void toggle_sets(board_t* b, unsigned entry) {
  bitboard_t bit = square_bit[entry_square(entry)];
  b->by_type[entry_type(entry)] ^= bit;
  b->by_side[entry_side(entry)] ^= bit;
  b->occupied ^= bit;
}

inline void toggle_piece(board_t* b, unsigned entry) {
  toggle_sets(b, entry);
  b->hash_key ^= piece_keys[entry_type(entry)][entry_side(entry)][entry_square(entry)];
}

// A piece the move picks up leaves its square, which no longer holds an unmoved piece.
inline void lift_piece(board_t* b, unsigned entry) {
  toggle_piece(b, entry);
  b->unmoved &= ~square_bit[entry_square(entry)];
}

inline void place_piece(board_t* b, unsigned entry) {
  b->piece_at[entry_square(entry)] = uint8_t(entry_type(entry));
  toggle_piece(b, entry);
}

// A piece taken back to the square it was picked up from.
inline void restore_piece(board_t* b, unsigned entry) {
  b->piece_at[entry_square(entry)] = uint8_t(entry_type(entry));
  toggle_sets(b, entry);
}

// The gated piece leaves the hand, or comes back to it.
inline void toggle_hand(board_t* b, move_t move) {
  unsigned entry = move_last_entry(move);
  b->holdings[entry_side(entry)] ^= uint16_t(1u << entry_type(entry));
}

inline void toggle_holding(board_t* b, move_t move) {
  toggle_hand(b, move);
  unsigned entry = move_last_entry(move);
  b->hash_key ^= holding_keys[entry_side(entry)][entry_type(entry)];
}

// Moves after which no earlier position can recur: pawn moves, castling and gating (clock reset),
// captures and promotions.
inline bool is_irreversible(move_t move) {
  return move_is_clock_reset(move) || move_is_capture(move) || move_is_promotion(move);
}

// Whether the side to move, S, is in check after `move` by the other side. Castling, en passant
// and gating take the full test; other moves can only check directly from the landing square or
// by uncovering a slider through the vacated square. A castling king may land on its rook's
// square, so castling is known by its two drops, not by the squares.
bool check_after(const board_t* b, move_t move) {
  int side = b->side_to_move, mover = other_side[side];
  bitboard_t royals = royal_pieces(b, side);
  if (!royals) return false;
  int pickups = move_pickups(move);
  bool full_test = move_has_holding_change(move) ||
                   (pickups == 2 && (entry_square(move_pickup(move, 1)) != move_to_square(move) ||
                                     move_drops(move) == 2));
  if (full_test) return side_in_check(b, side);

  int to = move_to_square(move);
  int from = pickups ? entry_square(move_pickup(move, 0)) : to;
  if (!(royals & (super_reach[from] | super_reach[to]))) return false;
  // The landed piece's own attack is only looked up when it could reach a royal piece at all,
  // the uncovered lines only when a royal piece lies on one through the vacated square.
  int type = b->piece_at[to];
  bool attacked = (empty_board_attacks[type][to] & royals) &&
                  (attack_getters[type](to, b->occupied) & royals);
  bitboard_t rook_lined = royals & rook_reach[from], bishop_lined = royals & bishop_reach[from];
  if (!attacked && rook_lined) {
    bitboard_t snipers = b->by_side[mover] & rook_movers(b);
    while (rook_lined && !attacked)
      attacked = (get_attacks_rook(pop_lowest(rook_lined), b->occupied) & snipers) != 0;
  }
  if (!attacked && bishop_lined) {
    bitboard_t snipers = b->by_side[mover] & bishop_movers(b);
    while (bishop_lined && !attacked)
      attacked = (get_attacks_bishop(pop_lowest(bishop_lined), b->occupied) & snipers) != 0;
  }
  if (!attacked) return false;
  return has_several(royals) ? side_in_check(b, side) : true;
}

// Save what the move cannot restore by itself: the leaving position's key, unmoved set and
// en passant squares.
inline void save_leaving_position(game_t* game, size_t ply) {
  const board_t* b = &game->board;
  game->key_history[ply] = b->hash_key;
  game->unmoved_history[ply] = b->unmoved;
  game->ep_history[ply] = b->ep_square;
  game->ep_victim_history[ply] = b->ep_victim;
}

inline void pass_turn(game_t* game, size_t ply, move_t move) {
  board_t* b = &game->board;
  b->in_check = 0;
  b->side_to_move = other_side[b->side_to_move];
  b->hash_key ^= side_key;
  game->move_history[ply] = move;
  game->repetition_table[b->hash_key & 0xFFFF] += 1;
  game->ply_count = ply + 1;
}

}  // namespace

void make_move(game_t* game, move_t move) {
  board_t* b = &game->board;
  size_t ply = game->ply_count;
  int pickups = move_pickups(move), drops = move_drops(move);
  save_leaving_position(game, ply);

  // The commonest kinds, a plain move and a capture (one or two pickups, one drop), take no loops.
  if (drops == 1 && pickups >= 1) {
    lift_piece(b, move_entry(move, 0));
    if (pickups == 2) lift_piece(b, move_entry(move, 1));
    place_piece(b, move_entry(move, pickups));
  } else {
    for (int k = 0; k < pickups; ++k) lift_piece(b, move_entry(move, k));
    for (int k = pickups; k < pickups + drops; ++k) place_piece(b, move_entry(move, k));
  }
  if (move_has_holding_change(move)) toggle_holding(b, move);

  pass_turn(game, ply, move);
  b->in_check = check_after(b, move);
  game->check_history[ply + 1] = b->in_check;

  int previous = game->fifty_history[ply];
  int fifty = is_irreversible(move) ? 0 : previous < FIFTY_COUNTER_MAX ? previous + 1 : FIFTY_COUNTER_MAX;
  b->fifty_counter = int8_t(fifty);
  game->fifty_history[ply + 1] = uint8_t(fifty);

  b->ep_square = b->ep_victim = 0;
  if (move_is_double_step(move)) {
    int from = move_from_square(move), to = move_to_square(move);
    b->ep_victim = uint8_t(to);
    b->ep_square = uint8_t((from + to) / 2);
  }
}

void make_null_move(game_t* game) {
  board_t* b = &game->board;
  size_t ply = game->ply_count;
  save_leaving_position(game, ply);
  pass_turn(game, ply, 0);
  b->ep_square = b->ep_victim = 0;
  game->check_history[ply + 1] = 0;
  game->fifty_history[ply + 1] = uint8_t(b->fifty_counter);
}

void take_back(game_t* game) {
  board_t* b = &game->board;
  game->repetition_table[b->hash_key & 0xFFFF] -= 1;
  size_t ply = --game->ply_count;
  move_t move = game->move_history[ply];
  int pickups = move_pickups(move), drops = move_drops(move);

  // The leaving position's key was saved: the sets are restored without it.
  b->side_to_move = other_side[b->side_to_move];
  if (drops == 1 && pickups >= 1) {
    toggle_sets(b, move_entry(move, pickups));
    restore_piece(b, move_entry(move, 0));
    if (pickups == 2) restore_piece(b, move_entry(move, 1));
  } else {
    for (int k = pickups; k < pickups + drops; ++k) toggle_sets(b, move_entry(move, k));
    for (int k = 0; k < pickups; ++k) restore_piece(b, move_entry(move, k));
  }
  if (move_has_holding_change(move)) toggle_hand(b, move);

  b->hash_key = game->key_history[ply];
  b->unmoved = game->unmoved_history[ply];
  b->ep_square = game->ep_history[ply];
  b->ep_victim = game->ep_victim_history[ply];
  b->fifty_counter = int8_t(game->fifty_history[ply]);
  b->in_check = game->check_history[ply];
}

unsigned count_repetitions(const game_t* game) {
  unsigned count = 0;
  for (size_t i = game->ply_count; i-- > 0;) {
    if (is_irreversible(game->move_history[i])) break;
    count += game->key_history[i] == game->board.hash_key;
  }
  return count;
}
