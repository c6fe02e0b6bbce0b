// Squares, sides, piece types and the move word shared by every subsystem.
#pragma once
#include <cstdint>

using bitboard_t = uint64_t;
using move_t = uint64_t;

// Squares: a1 = 0, h1 = 7, a8 = 56, h8 = 63; file = square % 8, rank = square / 8.
constexpr int SQUARE_COUNT = 64;
inline constexpr int square_file(int square) { return square & 7; }
inline constexpr int square_rank_of(int square) { return square >> 3; }
inline constexpr int make_square(int file, int rank) { return rank * 8 + file; }

enum side_t : int { WHITE = 0, BLACK = 1 };
inline constexpr int other_side[2] = {1, 0};

// Piece types shared by all variants; a variant decides which appear and how they are lettered.
enum piece_type_t : int {
  NORTH_PAWN = 0,  // pawn moving toward rank 8
  KNIGHT = 1,
  BISHOP = 2,
  ROOK = 3,
  QUEEN = 4,
  KING = 5,        // royal
  SOUTH_PAWN = 6,  // pawn moving toward rank 1 (black pawn, Spartan hoplite)
  LIEUTENANT = 7,
  CAPTAIN = 8,
  GENERAL = 9,
  WARLORD = 10,    // Seirawan's Hawk uses this slot
  SECOND_KING = 11,  // royal, the Spartan king
  ROOK_KNIGHT = 12,  // Seirawan's Elephant uses this slot
};
constexpr int PIECE_TYPE_COUNT = 13;
constexpr int PIECE_TYPE_SLOTS = 16;  // tables indexed by piece type have 16 slots

// Move word: pickups (bits 0-1), drops (bits 2-3), holding change (bit 4), then up to five
// 11-bit entries (pickups first, then drops), clock reset (bit 61) and double step (bit 63).
constexpr move_t MOVE_HOLDING_CHANGE = 1ull << 4;
constexpr move_t MOVE_CLOCK_RESET = 1ull << 61;
constexpr move_t MOVE_DOUBLE_STEP = 1ull << 63;
constexpr int MOVE_ENTRY_SHIFT = 5;
constexpr int MOVE_ENTRY_BITS = 11;
constexpr int MOVE_MAX_ENTRIES = 5;

inline constexpr int move_pickups(move_t m) { return int(m & 3); }
inline constexpr int move_drops(move_t m) { return int((m >> 2) & 3); }
inline constexpr bool move_has_holding_change(move_t m) { return (m & MOVE_HOLDING_CHANGE) != 0; }
inline constexpr int move_gate(move_t m) { return int((m >> 4) & 1); }
inline constexpr bool move_is_clock_reset(move_t m) { return (m & MOVE_CLOCK_RESET) != 0; }
inline constexpr bool move_is_double_step(move_t m) { return (m & MOVE_DOUBLE_STEP) != 0; }

// Entry k of a move (0-based over pickups then drops): type (bits 0-3), side (bit 4), square (bits 5-10).
inline constexpr unsigned move_entry(move_t m, int k) {
  return unsigned(m >> (MOVE_ENTRY_SHIFT + MOVE_ENTRY_BITS * k)) & 0x7FF;
}
inline constexpr int entry_type(unsigned entry) { return int(entry & 15); }
inline constexpr int entry_side(unsigned entry) { return int((entry >> 4) & 1); }
inline constexpr int entry_square(unsigned entry) { return int(entry >> 5); }
inline constexpr unsigned make_entry(int type, int side, int square) {
  return unsigned(type) | unsigned(side) << 4 | unsigned(square) << 5;
}
// Entry placed at position k of a move word.
inline constexpr move_t entry_at(unsigned entry, int k) {
  return move_t(entry) << (MOVE_ENTRY_SHIFT + MOVE_ENTRY_BITS * k);
}

inline constexpr unsigned move_pickup(move_t m, int i) { return move_entry(m, i); }
inline constexpr unsigned move_drop(move_t m, int i) { return move_entry(m, move_pickups(m) + i); }
inline constexpr unsigned move_last_entry(move_t m) {
  return move_entry(m, move_pickups(m) + move_drops(m) - 1);
}
inline constexpr int move_from_square(move_t m) { return entry_square(move_entry(m, 0)); }
inline constexpr int move_to_square(move_t m) { return entry_square(move_drop(m, 0)); }

// Move kinds read from the word's counts alone.
inline constexpr bool move_is_castling(move_t m) {
  return move_pickups(m) == 2 && move_drops(m) == move_gate(m) + 2;
}
inline constexpr bool move_is_capture(move_t m) {
  return move_pickups(m) == 2 && move_drops(m) == move_gate(m) + 1;
}
inline constexpr bool move_is_drop(move_t m) { return move_pickups(m) == 0 && move_drops(m) == 1; }
// A capture whose victim is not on the destination.
inline constexpr bool move_is_en_passant(move_t m) {
  return move_pickups(m) == 2 && entry_square(move_pickup(m, 1)) != move_to_square(m);
}

// The two commonest shapes by the word's low bits (pickups, drops, holding change): one pickup
// and one drop (a step, or a promotion without capture), two pickups and one drop (a capture,
// or a promotion with one); neither with a gate.
constexpr move_t MOVE_SHAPE_BITS = 0x1F;
constexpr move_t STEP_SHAPE = 1 | 1 << 2;
constexpr move_t TAKING_SHAPE = 2 | 1 << 2;
inline constexpr move_t move_shape(move_t m) { return m & MOVE_SHAPE_BITS; }
// A promotion: the piece put down differs from the piece that moved (the first pickup). Whatever
// was captured does not matter, so a pawn taking a knight and becoming one is a promotion too.
inline constexpr bool move_is_promotion(move_t m) {
  return move_pickups(m) >= 1 && move_drops(m) <= 1 &&
         entry_type(move_drop(m, 0)) != entry_type(move_entry(m, 0));
}
