/*
 * Pins the evaluation's lookup tables to exact numbers: piece activity, king danger, piece-square
 * values and board geometry. The tables are global and depend on the pawn kinds in force, so the
 * fixture builds them for two orthodox kinds before each test, and tests about other kinds call
 * `build` again. Black's squares go through `relative_square[1]` before a piece-square lookup,
 * since the tables are laid out from the owner's side.
 */
#include <gtest/gtest.h>

#include "eval/eval_tables.h"
#include "game/attacks.h"
#include "game/variants.h"

namespace {

int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

// Builds the tables for a pair of pawn kinds; restores the start-up kinds afterwards.
class EvalTables : public ::testing::Test {
 protected:
  // `init_evaluation` takes no arguments and works from the kinds that `init_attack_tables` has
  // just set, so the order matters.
  void build(pawn_kind_t north, pawn_kind_t south) {
    init_attack_tables(north, south);
    init_evaluation();
  }
  void SetUp() override { build(PAWN_ORTHODOX, PAWN_ORTHODOX); }
  void TearDown() override { build(PAWN_ORTHODOX, PAWN_HOPLITE); }
};

TEST_F(EvalTables, PieceActivityIsMeasuredFromE4) {
  const int expected[PIECE_TYPE_COUNT] = {1, 8, 8, 12, 24, 8, 1, 12, 16, 20, 20, 8, 20};
  for (pawn_kind_t south : {PAWN_ORTHODOX, PAWN_BEROLINA, PAWN_HOPLITE}) {
    build(PAWN_ORTHODOX, south);
    for (int t = 0; t < PIECE_TYPE_COUNT; ++t)
      EXPECT_EQ(piece_activity[t], expected[t]) << "type " << t << " south kind " << south;
  }
  // Activity of a full orthodox army: 8 + 16 + 16 + 24 + 24 + 8 = 96.
  int army = 8 * piece_activity[NORTH_PAWN] + 2 * piece_activity[KNIGHT] +
             2 * piece_activity[BISHOP] + 2 * piece_activity[ROOK] + piece_activity[QUEEN] +
             piece_activity[KING];
  EXPECT_EQ(army, 96);
}

// The set-up lives below the evaluation and reaches it only through the hook installed here.
TEST_F(EvalTables, EveryVariantSetUpRebuildsThem) {
  for (game_t* (*setup)() : {chess_setup, berolina_setup, seirawan_setup, spartan_setup}) {
    // Read before the set-up runs; the epoch must then rise by exactly one, so both a missed
    // rebuild and a double one fail.
    uint32_t epoch = evaluation_epoch;
    game_free(setup());
    EXPECT_EQ(evaluation_epoch, epoch + 1);
  }
}

TEST_F(EvalTables, KingDangerCurve) {
  const int expected[41] = {0,    -2,   -5,   -8,   -12,  -16,  -20,  -25,  -31,  -37,  -44,
                            -51,  -59,  -67,  -76,  -85,  -95,  -104, -114, -124, -134, -143,
                            -152, -161, -170, -177, -185, -191, -198, -203, -208, -213, -217,
                            -220, -224, -226, -229, -231, -233, -235, -236};
  for (int k = 0; k <= 40; ++k) EXPECT_EQ(king_danger[k], expected[k]) << "k = " << k;
  EXPECT_EQ(king_danger[64], -245);
  // Covers the entries between 40 and 64 that have no exact value here. Equal neighbours pass; a
  // danger that eases as the index grows does not.
  for (int k = 1; k <= 64; ++k) EXPECT_LE(king_danger[k], king_danger[k - 1]) << "k = " << k;
}

TEST_F(EvalTables, PieceSquareSamplesInChess) {
  struct sample_t {
    int type;
    const char* square;
    // The rook's 6 on d8 and 12 on d4 equal the centre bonus there; its 13 on d7 shows the extra
    // for the seventh rank.
    int value;
  } samples[] = {
      {ROOK, "a7", 7},       {ROOK, "d7", 13},        {ROOK, "d8", 6},  {ROOK, "d4", 12},
      {NORTH_PAWN, "a2", -28}, {NORTH_PAWN, "h5", -24}, {NORTH_PAWN, "e4", 12},
      {NORTH_PAWN, "b2", 4}, {KNIGHT, "e4", 12},      {KNIGHT, "a1", 0}, {BISHOP, "c1", 4},
      {QUEEN, "d5", 12},     {LIEUTENANT, "b2", 4},   {CAPTAIN, "e5", 12}, {GENERAL, "h8", 0},
      {WARLORD, "c3", 8},    {KING, "e4", 0},         {SECOND_KING, "e4", 0},
      {ROOK_KNIGHT, "e4", 0},
  };
  for (const sample_t& s : samples)
    EXPECT_EQ(piece_square[s.type][sq(s.square)], s.value) << s.type << " on " << s.square;
  // An orthodox south pawn has the north pawn's table, read from the other side.
  for (int s = 0; s < 64; ++s) EXPECT_EQ(piece_square[SOUTH_PAWN][s], piece_square[NORTH_PAWN][s]);
  // A black rook on a2 stands on its seventh rank.
  EXPECT_EQ(piece_square[ROOK][relative_square[1][sq("a2")]], 7);
}

TEST_F(EvalTables, AdvancingSouthPawnsGainByRank) {
  for (pawn_kind_t south : {PAWN_HOPLITE, PAWN_BEROLINA}) {
    build(PAWN_ORTHODOX, south);
    // Black's b2 is looked up as b7. These kinds gain 6 per rank advanced from their own first
    // rank: b7 gives 6 x 6 = 36, a2 gives 6, h6 gives 30.
    EXPECT_EQ(piece_square[SOUTH_PAWN][relative_square[1][sq("b2")]], 36);
    EXPECT_EQ(piece_square[SOUTH_PAWN][relative_square[1][sq("a7")]], 6);  // no edge-file penalty
    EXPECT_EQ(piece_square[SOUTH_PAWN][relative_square[1][sq("h3")]], 30);
    EXPECT_EQ(piece_square[NORTH_PAWN][sq("a2")], -28);  // north pawns keep their table
  }
  // Going back to orthodox pawns must overwrite the advancing table, not add to it.
  build(PAWN_ORTHODOX, PAWN_ORTHODOX);
  EXPECT_EQ(piece_square[SOUTH_PAWN][relative_square[1][sq("b2")]], 4);
}

TEST_F(EvalTables, GeometryTables) {
  const int rank1[8] = {0, 2, 4, 6, 6, 4, 2, 0};
  const int rank4[8] = {6, 8, 10, 12, 12, 10, 8, 6};
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(centre_bonus[make_square(f, 0)], rank1[f]);
    EXPECT_EQ(centre_bonus[make_square(f, 3)], rank4[f]);
  }
  for (int s = 0; s < 64; ++s) {
    int f = square_file(s), r = square_rank_of(s);
    // With a1 as 0, `^ 56` flips the rank and `^ 7` the file.
    EXPECT_EQ(centre_bonus[s], centre_bonus[s ^ 56]);
    EXPECT_EQ(centre_bonus[s], centre_bonus[s ^ 7]);
    EXPECT_EQ(relative_square[0][s], s);
    EXPECT_EQ(relative_square[1][s], make_square(f, 7 - r));
    EXPECT_EQ(square_rank[s], r);
  }
  // Each diagonal step away from the centre adds 24: b7 is two steps from d5, 12 + 48 = 60, and a
  // corner is three, 12 + 72 = 84.
  for (const char* centre : {"d4", "e4", "d5", "e5"}) EXPECT_EQ(centre_distance[sq(centre)], 12);
  for (const char* corner : {"a1", "h1", "a8", "h8"}) EXPECT_EQ(centre_distance[sq(corner)], 84);
  EXPECT_EQ(centre_distance[sq("b7")], 60);
}

}  // namespace
