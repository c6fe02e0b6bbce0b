/*
 * Checks the precomputed attack tables and the attack getters against hand-written values, against
 * each other and against a slow ray walk. The tables are global and depend on the pawn kind chosen
 * for each direction, so the fixture rebuilds them around each test, and tests that need other
 * kinds call init_attack_tables again before reading. Index 0 of the pawn tables is the
 * north-moving side and index 1 the south-moving side. Pseudo-random boards come from fixed seeds,
 * so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "game/attacks.h"
#include "game/bitboard.h"

namespace {

// Takes a lower-case file letter and a rank digit without checking either: "e4" gives file 4 and
// rank 3, which is square 28 because a1 is 0 and h8 is 63.
int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

// Squares are OR-ed in, so order and repeats do not matter and an empty list gives 0.
bitboard_t squares(std::initializer_list<const char*> names) {
  bitboard_t set = 0;
  for (const char* n : names) set |= 1ull << sq(n);
  return set;
}

// Reference sliding attacks by stepping over the board.
bitboard_t slide(int square, bitboard_t occupancy, const int (*dirs)[2], int count) {
  bitboard_t result = 0;
  for (int k = 0; k < count; ++k) {
    // The walk starts one step away, so the slider's own square is never in the result.
    int r = square_rank_of(square) + dirs[k][0], f = square_file(square) + dirs[k][1];
    for (; r >= 0 && r < 8 && f >= 0 && f < 8; r += dirs[k][0], f += dirs[k][1]) {
      // The square is added before the occupancy test, so the first blocker counts as attacked,
      // whichever side owns it.
      result |= 1ull << make_square(f, r);
      if (occupancy & (1ull << make_square(f, r))) break;
    }
  }
  return result;
}
const int ROOK_DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const int BISHOP_DIRS[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

class Attacks : public ::testing::Test {
 protected:
  void SetUp() override { init_attack_tables(PAWN_ORTHODOX, PAWN_ORTHODOX); }
  // Runs after every test and leaves this pair of kinds in the global tables, whatever the test
  // body had set.
  void TearDown() override { init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE); }
};

// One row of a value table; the text identifies the row when it fails. The actual value is
// computed while the array is built, so the tables must already be initialised.
struct value_case_t {
  const char* what;
  bitboard_t actual, expected;
};

TEST_F(Attacks, EdgeCaseValues) {
  // Hex values have bit 0 for a1 and bit 63 for h8: 0x20400 is bits 10 and 17, the knight's c2 and
  // b3. The king area is a 5x5 block with its own centre, cut to nine squares in the corner. A
  // line includes both ends and is 0 for unaligned or equal squares; h1 and a2 are neighbours by
  // index (7 and 8) but share no line.
  const value_case_t cases[] = {
      {"rook a1 empty", get_attacks_rook(sq("a1"), 0), 0x01010101010101FEull},
      {"bishop a1 empty", get_attacks_bishop(sq("a1"), 0), 0x8040201008040200ull},
      {"rook d4 blocked", get_attacks_rook(sq("d4"), squares({"d6", "f4"})),
       squares({"d1", "d2", "d3", "a4", "b4", "c4", "e4", "f4", "d5", "d6"})},
      {"bishop d4 blocked", get_attacks_bishop(sq("d4"), squares({"b2", "f6"})),
       squares({"g1", "b2", "f2", "c3", "e3", "c5", "e5", "b6", "f6", "a7"})},
      {"knight a1", knight_steps[sq("a1")], 0x20400ull},
      {"king area a1", king_area[sq("a1")],
       squares({"a1", "b1", "c1", "a2", "b2", "c2", "a3", "b3", "c3"})},
      {"captain a1", captain_steps[sq("a1")], squares({"b1", "c1", "a2", "a3"})},
      {"lieutenant a1", lieutenant_steps[sq("a1")], squares({"b2", "c3"})},
      {"ferz a1", ferz_steps[sq("a1")], squares({"b2"})},
      {"sideways a1", sideways_steps[sq("a1")], squares({"b1"})},
      {"sideways e5", sideways_steps[sq("e5")], squares({"d5", "f5"})},
      {"king area e4 count", bitboard_t(popcount(king_area[sq("e4")])), 25},
      {"orthodox pawn h2", get_attacks_north_pawn(sq("h2"), 0), squares({"g3"})},
      {"orthodox pawn h8 captures", pawn_captures[0][sq("h8")], 0},
      {"orthodox pawn h8 pushes", pawn_pushes[0][sq("h8")], 0},
      {"orthodox pawn e2 double", pawn_double_steps[0][sq("e2")], squares({"e4"})},
      {"orthodox pawn e3 double", pawn_double_steps[0][sq("e3")], 0},
      {"south pawn e7 double", pawn_double_steps[1][sq("e7")], squares({"e5"})},
      {"south pawn a7 captures", get_attacks_south_pawn(sq("a7"), 0), squares({"b6"})},
      {"south pawn a1 nothing", pawn_captures[1][sq("a1")] | pawn_pushes[1][sq("a1")], 0},
      {"pawn attackers of e4", pawn_attackers[0][sq("e4")], squares({"d3", "f3"})},
      {"line a1 h8", line_segment[sq("a1")][sq("h8")], 0x8040201008040201ull},
      {"line h8 a1", line_segment[sq("h8")][sq("a1")], 0x8040201008040201ull},
      {"line a8 h1", line_segment[sq("a8")][sq("h1")], 0x0102040810204080ull},
      {"line a1 b3", line_segment[sq("a1")][sq("b3")], 0},
      {"line e1 e1", line_segment[sq("e1")][sq("e1")], 0},
      {"line h1 a2 (no wrap)", line_segment[sq("h1")][sq("a2")], 0},
      {"line b1 b4", line_segment[sq("b1")][sq("b4")], squares({"b1", "b2", "b3", "b4"})},
      {"line c1 f1", line_segment[sq("c1")][sq("f1")], squares({"c1", "d1", "e1", "f1"})},
      {"passed e2", passed_pawn_mask[0][sq("e2")],
       (file_mask[3] | file_mask[4] | file_mask[5]) & ~(rank_mask[0] | rank_mask[1])},
      {"passed a7", passed_pawn_mask[0][sq("a7")], squares({"a8", "b8"})},
      {"span e2", pawn_span[0][sq("e2")], file_mask[4] & ~(rank_mask[0] | rank_mask[1])},
      {"super reach a1", super_reach[sq("a1")],
       get_attacks_queen(sq("a1"), 0) | knight_steps[sq("a1")]},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// Both kinds move diagonally and capture straight ahead, the reverse of orthodox pawns. The
// Berolina double step has its own table, while the hoplite leap sits among the pushes.
TEST_F(Attacks, BerolinaAndHoplitePawns) {
  init_attack_tables(PAWN_BEROLINA, PAWN_HOPLITE);
  EXPECT_EQ(pawn_pushes[0][sq("e2")], squares({"d3", "f3"}));
  EXPECT_EQ(pawn_captures[0][sq("e2")], squares({"e3"}));
  EXPECT_EQ(pawn_double_steps[0][sq("e2")], squares({"c4", "g4"}));
  EXPECT_EQ(pawn_double_steps[0][sq("b2")], squares({"d4"}));
  // A diagonal mover's span widens as it advances: d7 and f7 after one step, then c8, e8 and g8.
  EXPECT_EQ(pawn_span[0][sq("e6")], squares({"d7", "f7", "c8", "e8", "g8"}));
  // South hoplites: the two-square diagonal leap is part of the pushes.
  EXPECT_EQ(pawn_pushes[1][sq("a7")], squares({"b6", "c5"}));
  EXPECT_EQ(pawn_pushes[1][sq("e7")], squares({"d6", "f6", "c5", "g5"}));
  // From e6 the leap is gone; it belongs to pawns still on their starting rank.
  EXPECT_EQ(pawn_pushes[1][sq("e6")], squares({"d5", "f5"}));
  EXPECT_EQ(pawn_captures[1][sq("a7")], squares({"a6"}));
  EXPECT_EQ(pawn_attackers[1][sq("a6")], squares({"a7"}));
  EXPECT_EQ(pawn_pushes[1][sq("d1")], 0u);

  init_attack_tables(PAWN_HOPLITE, PAWN_ORTHODOX);
  EXPECT_EQ(pawn_pushes[0][sq("a2")], squares({"b3", "c4"}));
  EXPECT_EQ(pawn_captures[0][sq("a2")], squares({"a3"}));
  // Even with every square occupied the getter returns the capture square a3 and leaves out the
  // pushes b3 and c4.
  EXPECT_EQ(get_attacks_north_pawn(sq("a2"), ~0ull), squares({"a3"}));
}

// A rebuild must clear old entries rather than add to them: Berolina pushes d3 and f3 left over
// for e2 would break the exact comparison with e3.
TEST_F(Attacks, TablesAreRewrittenForNewPawnKinds) {
  init_attack_tables(PAWN_BEROLINA, PAWN_BEROLINA);
  init_attack_tables(PAWN_ORTHODOX, PAWN_ORTHODOX);
  EXPECT_EQ(pawn_pushes[0][sq("e2")], squares({"e3"}));
  EXPECT_EQ(pawn_double_steps[0][sq("e2")], squares({"e4"}));
  EXPECT_EQ(pawn_attackers[0][sq("e3")], squares({"d2", "f2"}));
  EXPECT_EQ(pawn_span[1][sq("e7")], file_mask[4] & ~(rank_mask[6] | rank_mask[7]));
  EXPECT_EQ(pawn_kinds[0], PAWN_ORTHODOX);
}

// The inverse tables and the crossing-path rule, over all kinds.
TEST_F(Attacks, PawnTablesAreConsistent) {
  const pawn_kind_t kinds[] = {PAWN_ORTHODOX, PAWN_BEROLINA, PAWN_HOPLITE};
  for (pawn_kind_t north : kinds)
    for (pawn_kind_t south : kinds) {
      init_attack_tables(north, south);
      for (int d = 0; d < 2; ++d)
        for (int q = 0; q < 64; ++q)
          for (int s = 0; s < 64; ++s) {
            // A pawn on q captures on s exactly when q is listed among the attackers of s.
            bool captures = (pawn_captures[d][q] >> s) & 1, attacks = (pawn_attackers[d][s] >> q) & 1;
            ASSERT_EQ(captures, attacks) << north << south << d << q << s;
          }
      // The capture sources read by shifts agree with the table, for single squares and for
      // random sets (shifts must not wrap across the board's edges).
      uint64_t x = 0x2545F4914F6CDD1Dull;
      for (int d = 0; d < 2; ++d)
        for (int trial = 0; trial < 64 + 500; ++trial) {
          x ^= x << 13, x ^= x >> 7, x ^= x << 17;
          // The first 64 trials take each square alone; the later 500 take random sets, thinned by
          // the AND with a shifted copy.
          bitboard_t targets = trial < 64 ? square_bit[trial] : x & (x >> 11);
          bitboard_t expected = 0;
          for (int q = 0; q < 64; ++q)
            if (pawn_captures[d][q] & targets) expected |= square_bit[q];
          ASSERT_EQ(pawn_capture_sources(d, targets), expected) << north << south << d << trial;
        }
      for (int d = 0; d < 2; ++d)
        for (int q = 0; q < 64; ++q) {
          bitboard_t reach = pawn_pushes[d][q] | pawn_double_steps[d][q] | pawn_captures[d][q];
          ASSERT_EQ(pawn_reach[d][q], reach);
          // Both end ranks can be tested for either direction, since a pawn never reaches the rank
          // behind it. An orthodox north pawn on e7 is an origin because its push lands on e8.
          bool origin = (reach & (rank_mask[0] | rank_mask[7])) != 0;
          ASSERT_EQ(((pawn_promotion_origins[d] >> q) & 1) != 0, origin) << d << q;
        }
      for (int u = 0; u < 64; ++u)
        for (int v = 0; v < 64; ++v)
          if (pawn_span[0][u] & pawn_span[1][v]) {
            ASSERT_TRUE((passed_pawn_mask[0][u] >> v) & 1);
            ASSERT_TRUE((passed_pawn_mask[1][v] >> u) & 1);
          }
    }
}

// Every sliding getter agrees with stepping over the board, on varied occupancies.
TEST_F(Attacks, SlidersMatchStepping) {
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int trial = 0; trial < 2000; ++trial) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    // Odd trials keep about a quarter of the squares occupied and even ones about an eighth, so
    // both short and long rays occur.
    bitboard_t occ = x & (x >> 3) & (trial & 1 ? ~0ull : x >> 11);
    int s = trial % 64;
    bitboard_t rook = slide(s, occ, ROOK_DIRS, 4), bishop = slide(s, occ, BISHOP_DIRS, 4);
    ASSERT_EQ(get_attacks_rook(s, occ), rook) << s << " " << occ;
    ASSERT_EQ(get_attacks_bishop(s, occ), bishop) << s << " " << occ;
    ASSERT_EQ(get_attacks_queen(s, occ), rook | bishop);
    // The compound pieces are unions: general is rook plus king step, warlord is bishop plus
    // knight, and the last is rook plus knight.
    ASSERT_EQ(get_attacks_general(s, occ), rook | king_steps[s]);
    ASSERT_EQ(get_attacks_warlord(s, occ), bishop | knight_steps[s]);
    ASSERT_EQ(get_attacks_rook_knight(s, occ), rook | knight_steps[s]);
  }
  for (int s = 0; s < 64; ++s) {
    // The reach tables must equal the slides on an empty board.
    ASSERT_EQ(rook_reach[s], slide(s, 0, ROOK_DIRS, 4));
    ASSERT_EQ(bishop_reach[s], slide(s, 0, BISHOP_DIRS, 4));
  }
}

TEST_F(Attacks, GetterTable) {
  // The position in this array is the piece type. Types 5 and 11 share the king getter, and 13 to
  // 15 hold null, so they must not be called.
  const attack_getter_t expected[16] = {
      get_attacks_north_pawn, get_attacks_knight,  get_attacks_bishop,     get_attacks_rook,
      get_attacks_queen,      get_attacks_king,    get_attacks_south_pawn, get_attacks_lieutenant,
      get_attacks_captain,    get_attacks_general, get_attacks_warlord,    get_attacks_king,
      get_attacks_rook_knight, nullptr,            nullptr,                nullptr};
  for (int t = 0; t < 16; ++t) EXPECT_EQ(attack_getters[t], expected[t]) << t;
  EXPECT_EQ(attack_getters[CAPTAIN](sq("a1"), 0), squares({"b1", "c1", "a2", "a3"}));
}

TEST_F(Attacks, SquareNames) {
  init_square_names(8, 8);
  EXPECT_STREQ(square_names[0], "a1");
  EXPECT_STREQ(square_names[sq("e4")], "e4");
  EXPECT_STREQ(square_names[63], "h8");
  // On a board 4 files wide the index runs by that width, so a2 is 4 and d2 is 7. Entry 8 must be
  // null, which shows that names from the larger board are cleared.
  init_square_names(4, 2);
  EXPECT_STREQ(square_names[4], "a2");
  EXPECT_STREQ(square_names[7], "d2");
  EXPECT_EQ(square_names[8], nullptr);
  // The names are global and the fixture does not reset them, so the 8x8 set is put back here.
  init_square_names(8, 8);
  EXPECT_STREQ(square_names[63], "h8");
}

}  // namespace
