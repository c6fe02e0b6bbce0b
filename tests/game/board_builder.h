// Test helpers: boards and games placed by hand, and move words built from entries.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

#include "game/attack_test.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/types.h"

namespace test_board {

inline int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

// Piece letter by type; 'S' is the second king type (11).
constexpr const char* TYPE_LETTERS = "PNBRQKHLCGWSM";

inline int type_of(char letter) { return int(std::strchr(TYPE_LETTERS, letter) - TYPE_LETTERS); }

// "wKe1": side (w/b), type letter, square.
inline void put(board_t* b, const char* piece) {
  int side = piece[0] == 'b', type = type_of(piece[1]), square = sq(piece + 2);
  bitboard_t bit = 1ull << square;
  b->by_type[type] |= bit;
  b->by_side[side] |= bit;
  b->occupied |= bit;
  b->piece_at[square] = uint8_t(type);
  b->hash_key ^= piece_keys[type][side][square];
}

inline board_t make_board(const std::vector<const char*>& pieces, int side_to_move = WHITE) {
  board_t b{};
  for (const char* p : pieces) put(&b, p);
  b.side_to_move = side_to_move;
  if (side_to_move == BLACK) b.hash_key ^= side_key;
  b.unmoved = b.occupied & 0xFF000000000000FFull;
  b.in_check = side_in_check(&b, side_to_move);
  return b;
}

// A game record with history arrays holding the given position as its set-up.
inline game_t* make_game(const board_t& board) {
  game_t* game = game_new();
  game_alloc_history(game, 1000);
  game->board = board;
  game->ply_count = 0;
  game->fifty_history[0] = uint8_t(board.fifty_counter);
  game->check_history[0] = board.in_check;
  game->repetition_table[board.hash_key & 0xFFFF] = 1;
  return game;
}

inline unsigned entry(const char* piece) {
  return make_entry(type_of(piece[1]), piece[0] == 'b', sq(piece + 2));
}

// A move word from its pickups and drops, e.g. word({"wPe5", "bPd5"}, {"wPd6"}).
inline move_t word(std::initializer_list<const char*> pickups, std::initializer_list<const char*> drops,
                   move_t flags = 0) {
  move_t m = move_t(pickups.size()) | move_t(drops.size()) << 2 | flags;
  int k = 0;
  for (const char* p : pickups) m |= entry_at(entry(p), k++);
  for (const char* d : drops) m |= entry_at(entry(d), k++);
  return m;
}

// The move without its gate: the last drop and the holding change removed.
inline move_t ungated(move_t m) {
  int last = move_pickups(m) + move_drops(m) - 1;
  move_t entry_mask = move_t(0x7FF) << (MOVE_ENTRY_SHIFT + MOVE_ENTRY_BITS * last);
  move_t count = move_t(move_drops(m) - 1) << 2;
  return (m & ~(entry_mask | MOVE_HOLDING_CHANGE | 0xC)) | count;
}

// The same move with a piece from the hand gated on as the last drop.
inline move_t gated(move_t m, const char* piece) {
  int k = move_pickups(m) + move_drops(m);
  move_t count = move_t(move_drops(m) + 1) << 2;
  return (m & ~move_t(0xC)) | count | entry_at(entry(piece), k) | MOVE_HOLDING_CHANGE |
         MOVE_CLOCK_RESET;
}

}  // namespace test_board
