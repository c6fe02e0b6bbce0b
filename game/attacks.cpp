// Attack tables: constant masks, the tables rebuilt for each pair of pawn kinds, the getter
// dispatch table and the square names.
#include "game/attacks.h"

#include <cstdio>

#include "game/bitboard.h"

// Expands to the eight one-square sets of rank r, a to h, as a list of initialisers. Squares are
// numbered 8 * rank + file, so r = 1 gives bits 8 to 15.
#define SQUARE_BITS_RANK(r)                                                            \
  1ull << (8 * (r)), 1ull << (8 * (r) + 1), 1ull << (8 * (r) + 2), 1ull << (8 * (r) + 3), \
      1ull << (8 * (r) + 4), 1ull << (8 * (r) + 5), 1ull << (8 * (r) + 6), 1ull << (8 * (r) + 7)

const bitboard_t square_bit[64] = {
    SQUARE_BITS_RANK(0), SQUARE_BITS_RANK(1), SQUARE_BITS_RANK(2), SQUARE_BITS_RANK(3),
    SQUARE_BITS_RANK(4), SQUARE_BITS_RANK(5), SQUARE_BITS_RANK(6), SQUARE_BITS_RANK(7),
};
#undef SQUARE_BITS_RANK

const bitboard_t rank_mask[8] = {
    0xFFull,       0xFFull << 8,  0xFFull << 16, 0xFFull << 24,
    0xFFull << 32, 0xFFull << 40, 0xFFull << 48, 0xFFull << 56,
};

const bitboard_t file_mask[8] = {
    0x0101010101010101ull,      0x0101010101010101ull << 1, 0x0101010101010101ull << 2,
    0x0101010101010101ull << 3, 0x0101010101010101ull << 4, 0x0101010101010101ull << 5,
    0x0101010101010101ull << 6, 0x0101010101010101ull << 7,
};

bitboard_t knight_steps[64];
bitboard_t king_steps[64];
bitboard_t rook_reach[64];
bitboard_t bishop_reach[64];
bitboard_t super_reach[64];
bitboard_t king_area[64];
bitboard_t captain_steps[64];
bitboard_t lieutenant_steps[64];
bitboard_t ferz_steps[64];
bitboard_t sideways_steps[64];
bitboard_t pawn_captures[2][64];
bitboard_t pawn_attackers[2][64];
bitboard_t pawn_pushes[2][64];
bitboard_t pawn_double_steps[2][64];
bitboard_t pawn_reach[2][64];
bitboard_t pawn_promotion_origins[2];

pawn_shift_t pawn_capture_shifts[2][PAWN_CAPTURE_SHIFTS];
pawn_shift_t pawn_step_shifts[2][PAWN_STEP_SHIFTS];
pawn_shift_t pawn_double_shifts[2][PAWN_DOUBLE_SHIFTS];

namespace {

// The shifts of one pawn table: every target of every square, grouped by its offset.
void build_shifts(const bitboard_t* table, pawn_shift_t* shifts, int capacity) {
  // An entry left at {0, 0} has no sources, so pawn_capture_sources can combine every slot without
  // asking how many are in use.
  for (int k = 0; k < capacity; ++k) shifts[k] = {0, 0};
  int count = 0;
  for (int s = 0; s < 64; ++s)
    for (bitboard_t targets = table[s]; targets;) {
      // For example, an orthodox north pawn on square 12 captures on 19 and 21, which files it
      // under offsets 7 and 9.
      int offset = pop_lowest(targets) - s, k = 0;
      while (k < count && shifts[k].offset != offset) ++k;
      if (k == capacity) continue;  // cannot happen with the pawn patterns above
      // A new offset takes slot k itself, so the next line adds the source to the right entry
      // whether the offset was found or just created.
      if (k == count) shifts[count++].offset = offset;
      shifts[k].sources |= square_bit[s];
    }
}

// Turns the finished square tables of one direction into shifts. A double step that is already a
// push is dropped here: a hoplite on 12 has 26 and 30 among its pushes, as jumps, and listing them
// again as double steps would produce the same move twice.
void build_pawn_shifts(int direction) {
  bitboard_t doubles[64];
  for (int s = 0; s < 64; ++s)
    doubles[s] = pawn_double_steps[direction][s] & ~pawn_pushes[direction][s];
  build_shifts(pawn_captures[direction], pawn_capture_shifts[direction], PAWN_CAPTURE_SHIFTS);
  build_shifts(pawn_pushes[direction], pawn_step_shifts[direction], PAWN_STEP_SHIFTS);
  build_shifts(doubles, pawn_double_shifts[direction], PAWN_DOUBLE_SHIFTS);
}

}  // namespace

bitboard_t pawn_span[2][64];
bitboard_t passed_pawn_mask[2][64];
bitboard_t line_segment[64][64];
bitboard_t empty_board_attacks[PIECE_TYPE_SLOTS][64];
pawn_kind_t pawn_kinds[2] = {PAWN_ORTHODOX, PAWN_HOPLITE};

char* square_names[64];

namespace {

// The square (rank + dr, file + df) as a set, or empty when it is off the board.
bitboard_t offset_bit(int square, int dr, int df) {
  // Rank and file are tested separately because the square number alone would wrap: one file right
  // of square 7 would otherwise become square 8 on the next rank.
  int r = square_rank_of(square) + dr, f = square_file(square) + df;
  return (r >= 0 && r < 8 && f >= 0 && f < 8) ? square_bit[make_square(f, r)] : 0;
}

// Needs the slider lookups ready, since the reaches are slides on an empty board. The second loop
// reads the king steps of neighbouring squares, so the first must have finished all 64.
void build_leaper_tables() {
  for (int s = 0; s < 64; ++s) {
    bitboard_t king = 0, knight = 0;
    for (int dr = -1; dr <= 1; ++dr)
      for (int df = -1; df <= 1; ++df)
        if (dr || df) king |= offset_bit(s, dr, df);
    // Only steps of one by two squares have squared lengths adding up to 5 (1 + 4).
    for (int dr = -3; dr <= 3; ++dr)
      for (int df = -3; df <= 3; ++df)
        if (dr * dr + df * df == 5) knight |= offset_bit(s, dr, df);
    king_steps[s] = king;
    knight_steps[s] = knight;
    rook_reach[s] = get_attacks_rook(s, 0);
    bishop_reach[s] = get_attacks_bishop(s, 0);
  }
  for (int s = 0; s < 64; ++s) {
    super_reach[s] = rook_reach[s] | bishop_reach[s] | knight_steps[s];
    bitboard_t area = king_steps[s];
    // The union covers everything within two king steps, the square itself included; intersecting
    // with a reach removes it again. From square 0 the captain gets 1, 2, 8 and 16.
    for (bitboard_t near = king_steps[s]; near;) area |= king_steps[pop_lowest(near)];
    king_area[s] = area;
    captain_steps[s] = rook_reach[s] & area;
    lieutenant_steps[s] = bishop_reach[s] & area;
    ferz_steps[s] = bishop_reach[s] & king_steps[s];
    sideways_steps[s] = king_steps[s] & rank_mask[square_rank_of(s)];
  }
}

// Raw pawn patterns of one direction (forward = +1 rank for north, -1 for south).
struct pawn_patterns_t {
  bitboard_t diagonal, straight, straight_double, diagonal_double;
};

pawn_patterns_t raw_pawn_patterns(int direction, int square) {
  int forward = direction == 0 ? 1 : -1;
  int rank = square_rank_of(square);
  bool second_rank = rank == (direction == 0 ? 1 : 6);
  bool last_rank = rank == (direction == 0 ? 7 : 0);
  pawn_patterns_t p{};
  // A pawn on its last rank has no targets, so all four sets stay empty.
  if (last_rank) return p;
  p.diagonal = offset_bit(square, forward, -1) | offset_bit(square, forward, 1);
  p.straight = offset_bit(square, forward, 0);
  if (second_rank) {
    p.straight_double = offset_bit(square, 2 * forward, 0);
    p.diagonal_double = offset_bit(square, 2 * forward, -2) | offset_bit(square, 2 * forward, 2);
  }
  return p;
}

// Fills one direction's tables from the raw patterns: every kind but the orthodox captures
// straight and steps diagonally. The hoplite case reads lieutenant_steps, so the leaper tables
// come first.
void build_pawn_tables(int direction, pawn_kind_t kind) {
  bitboard_t behind = direction == 0 ? rank_mask[0] : rank_mask[7];
  for (int s = 0; s < 64; ++s) {
    pawn_patterns_t p = raw_pawn_patterns(direction, s);
    bool orthodox = kind == PAWN_ORTHODOX;
    pawn_captures[direction][s] = orthodox ? p.diagonal : p.straight;
    pawn_pushes[direction][s] = orthodox ? p.straight : p.diagonal;
    pawn_double_steps[direction][s] = orthodox ? p.straight_double : p.diagonal_double;
    // diagonal_double is non-empty only on the second rank. There the lieutenant's one- and
    // two-square diagonals join the pushes, and the mask removes those leading back to the rank
    // behind.
    if (kind == PAWN_HOPLITE && p.diagonal_double)
      pawn_pushes[direction][s] |= lieutenant_steps[s] & ~behind;
  }
  pawn_promotion_origins[direction] = 0;
  for (int s = 0; s < 64; ++s) {
    pawn_reach[direction][s] =
        pawn_pushes[direction][s] | pawn_double_steps[direction][s] | pawn_captures[direction][s];
    // Pawn targets lie forward, so only the far rank can match: for north pawns the origins are
    // squares 48 to 55.
    if (pawn_reach[direction][s] & (rank_mask[0] | rank_mask[7]))
      pawn_promotion_origins[direction] |= square_bit[s];
    pawn_attackers[direction][s] = 0;
  }
  // Inverts the capture table. The entries were cleared above because this loop only adds bits,
  // and the tables may be rebuilt for other kinds.
  for (int q = 0; q < 64; ++q)
    for (bitboard_t targets = pawn_captures[direction][q]; targets;)
      pawn_attackers[direction][pop_lowest(targets)] |= square_bit[q];
  build_pawn_shifts(direction);
}

// Needs the pawn tables of both directions, as each passed-pawn mask combines one side's pushes
// with the other's captures.
void build_spans_and_passed_masks() {
  for (int d = 0; d < 2; ++d) {
    for (int s = 0; s < 64; ++s) {
      bitboard_t span = pawn_pushes[d][s], previous = 0;
      // Adds the pushes of every square reached so far until nothing new appears. Captures play no
      // part, and the starting square is not in its own span.
      while (span != previous) {
        previous = span;
        for (bitboard_t walk = previous; walk;) span |= pawn_pushes[d][pop_lowest(walk)];
      }
      pawn_span[d][s] = span;
    }
  }
  for (int d = 0; d < 2; ++d) {
    int e = 1 - d;
    for (int s = 0; s < 64; ++s) {
      // The mask holds the pawn's path and the squares from which an enemy pawn captures on the
      // pawn's square or on that path. For orthodox pawns on both sides, e4 gives the d, e and f
      // files from the fifth rank up.
      bitboard_t mask = pawn_span[d][s] | pawn_attackers[e][s];
      for (bitboard_t walk = pawn_span[d][s]; walk;) mask |= pawn_attackers[e][pop_lowest(walk)];
      passed_pawn_mask[d][s] = mask;
    }
  }
  // Also marks opposing pawns whose paths share a square. An orthodox north pawn on e2 and a
  // Berolina south pawn on g7 can both reach e5, though neither stands on the other's path.
  for (int u = 0; u < 64; ++u)
    for (int v = 0; v < 64; ++v)
      if (pawn_span[0][u] & pawn_span[1][v]) {
        passed_pawn_mask[0][u] |= square_bit[v];
        passed_pawn_mask[1][v] |= square_bit[u];
      }
}

void build_line_segments() {
  for (int a = 0; a < 64; ++a) line_segment[a][a] = 0;
  for (int a = 0; a < 64; ++a) {
    int ra = square_rank_of(a), fa = square_file(a);
    for (int b = a + 1; b < 64; ++b) {
      int rb = square_rank_of(b), fb = square_file(b);
      // As b > a, every step is positive: 1 along a rank, 8 along a file, 9 or 7 along a diagonal,
      // 0 when no line joins them. Squares 0 and 18 give 0, 9 and 18, both ends included;
      // unaligned pairs get an empty set.
      int step = ra == rb ? 1 : fa == fb ? 8 : rb - fb == ra - fa ? 9 : rb + fb == ra + fa ? 7 : 0;
      bitboard_t segment = 0;
      if (step)
        for (int s = a; s <= b; s += step) segment |= square_bit[s];
      line_segment[a][b] = line_segment[b][a] = segment;
    }
  }
}

}  // namespace

// The order matters: leapers use the sliders, pawns use the leapers, spans use both pawn
// directions, and the getters in the last loop read the finished tables.
void init_attack_tables(pawn_kind_t north, pawn_kind_t south) {
  pawn_kinds[0] = north;
  pawn_kinds[1] = south;
  init_slider_attacks();
  build_leaper_tables();
  build_pawn_tables(0, north);
  build_pawn_tables(1, south);
  build_spans_and_passed_masks();
  build_line_segments();
  for (int type = 0; type < PIECE_TYPE_COUNT; ++type)
    for (int s = 0; s < 64; ++s) empty_board_attacks[type][s] = attack_getters[type](s, 0);
}

// Frees the old names first, so pointers kept from an earlier call become invalid. Entries that
// get no name stay null.
void init_square_names(int files, int ranks) {
  for (char*& name : square_names) {
    delete[] name;
    name = nullptr;
  }
  // Names beyond the 64 entries (files * ranks > 64) are not stored.
  for (int j = 0; j < ranks && j < 64; ++j)
    for (int i = 0; i < files && i < 26; ++i) {
      // The index follows the given width, not a fixed 8: with 8 files, i = 4 and j = 3 give entry
      // 28, "e4".
      int index = i + j * files;
      if (index >= 64) continue;
      square_names[index] = new char[10];
      std::snprintf(square_names[index], 10, "%c%d", 'a' + i, j + 1);
    }
}
