// Attack tables for every piece movement kind, and one attack getter per piece type.
#pragma once
#include <bit>

#include "game/slider_attacks.h"
#include "game/types.h"

enum pawn_kind_t : int { PAWN_ORTHODOX = 0, PAWN_BEROLINA = 1, PAWN_HOPLITE = 2 };

// Constant tables.
extern const bitboard_t square_bit[64];
extern const bitboard_t rank_mask[8];
extern const bitboard_t file_mask[8];

// Tables rebuilt by init_attack_tables.
extern bitboard_t knight_steps[64];
extern bitboard_t king_steps[64];
extern bitboard_t rook_reach[64];
extern bitboard_t bishop_reach[64];
extern bitboard_t super_reach[64];
extern bitboard_t king_area[64];
extern bitboard_t captain_steps[64];
extern bitboard_t lieutenant_steps[64];
extern bitboard_t ferz_steps[64];
extern bitboard_t sideways_steps[64];
// Pawn tables by direction: 0 = north pawn (type 0), 1 = south pawn (type 6).
extern bitboard_t pawn_captures[2][64];
extern bitboard_t pawn_attackers[2][64];
extern bitboard_t pawn_pushes[2][64];
extern bitboard_t pawn_double_steps[2][64];
extern bitboard_t pawn_reach[2][64];           // every target: pushes, double steps and captures
extern bitboard_t pawn_promotion_origins[2];  // squares with a target on the first or last rank
extern bitboard_t pawn_span[2][64];
extern bitboard_t passed_pawn_mask[2][64];
extern bitboard_t line_segment[64][64];
extern bitboard_t empty_board_attacks[PIECE_TYPE_SLOTS][64];  // by type, with no piece in the way
extern pawn_kind_t pawn_kinds[2];  // kinds the tables were last built with

// Pawn moves of direction d as board shifts: a pawn on a square of `sources` moves to that square
// + offset. Captures take one or two offsets, single steps up to four (a hoplite's jumps from its
// first rank), double steps (passing over square + offset / 2) up to two; an unused shift has no
// sources.
struct pawn_shift_t {
  int offset;
  bitboard_t sources;
};
constexpr int PAWN_CAPTURE_SHIFTS = 2, PAWN_STEP_SHIFTS = 4, PAWN_DOUBLE_SHIFTS = 2;
extern pawn_shift_t pawn_capture_shifts[2][PAWN_CAPTURE_SHIFTS];
extern pawn_shift_t pawn_step_shifts[2][PAWN_STEP_SHIFTS];
extern pawn_shift_t pawn_double_shifts[2][PAWN_DOUBLE_SHIFTS];

// The squares from which a pawn of direction d captures on at least one of `targets`: the
// capture table read backwards, one rotation per capture offset (the sources never wrap).
inline bitboard_t pawn_capture_sources(int d, bitboard_t targets) {
  const pawn_shift_t* shift = pawn_capture_shifts[d];
  return (std::rotr(targets, shift[0].offset) & shift[0].sources) |
         (std::rotr(targets, shift[1].offset) & shift[1].sources);
}

// Square names "a1" .. "h8"; owned strings, rebuilt by init_square_names.
extern char* square_names[64];

void init_attack_tables(pawn_kind_t north, pawn_kind_t south);
void init_square_names(int files, int ranks);

using attack_getter_t = bitboard_t (*)(int square, bitboard_t occupancy);

inline bitboard_t get_attacks_rook(int square, bitboard_t occupancy) {
  return rook_slide(square, occupancy);
}
inline bitboard_t get_attacks_bishop(int square, bitboard_t occupancy) {
  return bishop_slide(square, occupancy);
}
inline bitboard_t get_attacks_queen(int square, bitboard_t occupancy) {
  return get_attacks_rook(square, occupancy) | get_attacks_bishop(square, occupancy);
}
inline bitboard_t get_attacks_knight(int square, bitboard_t) { return knight_steps[square]; }
inline bitboard_t get_attacks_king(int square, bitboard_t) { return king_steps[square]; }
inline bitboard_t get_attacks_north_pawn(int square, bitboard_t) { return pawn_captures[0][square]; }
inline bitboard_t get_attacks_south_pawn(int square, bitboard_t) { return pawn_captures[1][square]; }
inline bitboard_t get_attacks_lieutenant(int square, bitboard_t) { return lieutenant_steps[square]; }
inline bitboard_t get_attacks_captain(int square, bitboard_t) { return captain_steps[square]; }
inline bitboard_t get_attacks_general(int square, bitboard_t occupancy) {
  return get_attacks_rook(square, occupancy) | king_steps[square];
}
inline bitboard_t get_attacks_warlord(int square, bitboard_t occupancy) {
  return get_attacks_bishop(square, occupancy) | knight_steps[square];
}
inline bitboard_t get_attacks_rook_knight(int square, bitboard_t occupancy) {
  return get_attacks_rook(square, occupancy) | knight_steps[square];
}

// Indexed by piece type; slots 13-15 are null. Visible here so that a walk over one known type
// inlines that type's movement.
inline constexpr attack_getter_t attack_getters[16] = {
    get_attacks_north_pawn,  get_attacks_knight,     get_attacks_bishop,     get_attacks_rook,
    get_attacks_queen,       get_attacks_king,       get_attacks_south_pawn, get_attacks_lieutenant,
    get_attacks_captain,     get_attacks_general,    get_attacks_warlord,    get_attacks_king,
    get_attacks_rook_knight, nullptr,                nullptr,                nullptr,
};
