// Moves typed as people write them, for every variant: SAN, the listing form, coordinates in any
// case, castling and gating; what is ambiguous (with its candidates) and what fits no legal move.
#include "front/engine/typed_move.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "front/engine/move_entry.h"
#include "movegen/move_lists.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

struct typed_case {
  setup_t setup;
  const char* fen;  // null: the variant's start
  const char* text;
  typed_status_t status;
  // Written without the leading blank of pawn moves; the order is free, since both sides are
  // compared as sets.
  const char* fitting;  // listing texts of the fitting moves, blank-separated ("" when none)
};

class TypedMove : public ::testing::TestWithParam<typed_case> {};

// Matching works on a list already reduced to legal moves, so a text is judged only against moves
// that can be played. Each row checks the status as well as the exact set of moves returned, which
// for an ambiguous text means all its candidates.
TEST_P(TypedMove, FitsTheLegalMoves) {
  const typed_case& c = GetParam();
  game_ptr game = make_game(c.setup, c.fen);
  movelist_t legal = generated(game.get());
  keep_legal_moves(game.get(), &legal);
  movelist_t fitting;
  EXPECT_EQ(match_typed_move(&legal, c.text, &fitting), c.status) << c.text;
  std::set<std::string> texts, expected;
  char text[MOVE_TEXT_SIZE];
  // The set keeps its own string of each text, so the one buffer can be reused for the next move.
  for (int i = 0; i < fitting.count; i++) texts.insert(move_to_text(fitting.moves[i], text));
  std::string all = c.fitting;
  // Splits the expected texts at blanks. For "Nb1-d2 Nf3-d2" the first piece spans 0 to 6, then
  // start is 7; no further blank is found, so end becomes the size, 13, and start 14 ends the
  // loop. An empty string never enters it, leaving the expected set empty.
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(' ', start);
    if (end == std::string::npos) end = all.size();
    if (end > start) expected.insert(all.substr(start, end - start));
    start = end + 1;
  }
  // Pawn moves are listed with a leading blank.
  std::set<std::string> trimmed;
  for (const std::string& t : texts) trimmed.insert(t[0] == ' ' ? t.substr(1) : t);
  EXPECT_EQ(trimmed, expected) << c.text;
}

constexpr const char* CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
// Both knights reach d2. The file b or the rank 3 is enough to tell them apart, while "Nad2" names
// a file that holds no knight.
constexpr const char* TWO_KNIGHTS = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// The bare "a8" fits four promotions and is ambiguous. The coordinate form "a7a8" gets
// TYPED_BAD_LETTER instead, with no candidates, and so does "a7a8=K", although "a8=K" is merely
// not found.
constexpr const char* PROMOTION = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
// Pawn b3 and bishop d3 can both take on c4, so only the case of the first letter separates "bc4"
// from "Bc4". "dc4" fails because the piece on the d-file is no pawn.
constexpr const char* PAWN_OR_BISHOP = "4k3/8/8/8/2p5/1P1B4/8/4K3 w - - 0 1";
// The captured pawn stands on d5 and the target d6 is empty, so "x" must be accepted for a capture
// whose destination holds nothing.
constexpr const char* EN_PASSANT = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
// Berolina pawns move diagonally and capture straight ahead: d3 takes d4, while c4 is empty and
// can only be entered by a quiet move, so "dxc4" fits nothing.
constexpr const char* BEROLINA_CAPTURE = "4k3/8/8/8/3p4/3P4/8/4K3 w - - 0 1";
// The brackets hold the hawk and elephant each side still has in hand. Castling short vacates e1
// and h1, so "O-O/E" has two candidates, and g1, where the king lands, is no gating square.
constexpr const char* SEIRAWAN_CASTLING = "r3k2r/8/8/8/8/8/8/R3K2R[HEhe] w KQkq - 0 1";
// The hoplite on d2 promotes by a diagonal step to c1 or e1. Its letters are L, C, G, W and K, so
// Q is refused; K is offered here with a single black king on the board.
constexpr const char* HOPLITE_PROMOTION = "4k3/8/8/8/8/8/3h4/K7 b - - 0 1";
// Both kings reach d7, so "Kd7" needs a file to settle it; b7 is next to c8 alone and a7 is next
// to neither.
constexpr const char* SPARTAN_KINGS = "2k1k3/8/8/8/8/8/8/4K3 b - - 0 1";

// Signs after the move do not have to be true: "Nf3+" fits although it gives no check. An "x" is
// different, as "Nxf3" fits nothing when f3 is empty.
INSTANTIATE_TEST_SUITE_P(
    Chess, TypedMove,
    ::testing::Values(
        typed_case{chess_setup, nullptr, "Nf3", TYPED_FOUND, "Ng1-f3"},
        typed_case{chess_setup, nullptr, "Nf3+", TYPED_FOUND, "Ng1-f3"},
        typed_case{chess_setup, nullptr, " Nf3!? ", TYPED_FOUND, "Ng1-f3"},
        typed_case{chess_setup, nullptr, "Ng1-f3", TYPED_FOUND, "Ng1-f3"},
        typed_case{chess_setup, nullptr, "Ng1f3", TYPED_FOUND, "Ng1-f3"},
        typed_case{chess_setup, nullptr, "e4", TYPED_FOUND, "e2-e4"},
        typed_case{chess_setup, nullptr, "e2-e4", TYPED_FOUND, "e2-e4"},
        typed_case{chess_setup, nullptr, "E2E4", TYPED_FOUND, "e2-e4"},
        typed_case{chess_setup, nullptr, "E4", TYPED_FOUND, "e2-e4"},
        typed_case{chess_setup, nullptr, "e2e4", TYPED_FOUND, "e2-e4"},
        typed_case{chess_setup, nullptr, "nf3", TYPED_NOT_FOUND, ""},   // a small n is no knight
        typed_case{chess_setup, nullptr, "Nf4", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, nullptr, "Nxf3", TYPED_NOT_FOUND, ""},  // nothing to take there
        typed_case{chess_setup, nullptr, "e5", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, nullptr, "O-O", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, nullptr, "Zf3", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, nullptr, "Nf9", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, CASTLING, "O-O", TYPED_FOUND, "O-O"},
        typed_case{chess_setup, CASTLING, "0-0-0", TYPED_FOUND, "O-O-O"},
        typed_case{chess_setup, CASTLING, "o-o+", TYPED_FOUND, "O-O"},
        typed_case{chess_setup, CASTLING, "O-O-", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, TWO_KNIGHTS, "Nd2", TYPED_AMBIGUOUS, "Nb1-d2 Nf3-d2"},
        typed_case{chess_setup, TWO_KNIGHTS, "Nbd2", TYPED_FOUND, "Nb1-d2"},
        typed_case{chess_setup, TWO_KNIGHTS, "N3d2", TYPED_FOUND, "Nf3-d2"},
        typed_case{chess_setup, TWO_KNIGHTS, "Nf3d2", TYPED_FOUND, "Nf3-d2"},
        typed_case{chess_setup, TWO_KNIGHTS, "Nad2", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, PROMOTION, "a8", TYPED_AMBIGUOUS, "a7-a8N a7-a8B a7-a8R a7-a8Q"},
        typed_case{chess_setup, PROMOTION, "a8=Q", TYPED_FOUND, "a7-a8Q"},
        typed_case{chess_setup, PROMOTION, "a8N+", TYPED_FOUND, "a7-a8N"},
        typed_case{chess_setup, PROMOTION, "a7-a8R", TYPED_FOUND, "a7-a8R"},
        typed_case{chess_setup, PROMOTION, "a8=K", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, PROMOTION, "a7a8", TYPED_BAD_LETTER, ""},
        typed_case{chess_setup, PROMOTION, "a7-a8=Q", TYPED_FOUND, "a7-a8Q"},
        typed_case{chess_setup, PROMOTION, "A7A8=n", TYPED_FOUND, "a7-a8N"},
        typed_case{chess_setup, PROMOTION, "a7a8=K", TYPED_BAD_LETTER, ""},
        typed_case{chess_setup, PAWN_OR_BISHOP, "bc4", TYPED_FOUND, "b3xc4"},
        typed_case{chess_setup, PAWN_OR_BISHOP, "bxc4", TYPED_FOUND, "b3xc4"},
        typed_case{chess_setup, PAWN_OR_BISHOP, "Bc4", TYPED_FOUND, "Bd3xc4"},
        typed_case{chess_setup, PAWN_OR_BISHOP, "Bd3xc4", TYPED_FOUND, "Bd3xc4"},
        typed_case{chess_setup, PAWN_OR_BISHOP, "dc4", TYPED_NOT_FOUND, ""},
        typed_case{chess_setup, EN_PASSANT, "exd6", TYPED_FOUND, "e5xd6"},
        typed_case{chess_setup, EN_PASSANT, "exd6e.p.", TYPED_FOUND, "e5xd6"}));

// From the start, d3 is a single diagonal step from c2 or e2, and d4 a double step from b2 or f2.
// The square a3 can be reached from b2 alone, so it needs no file.
INSTANTIATE_TEST_SUITE_P(
    Berolina, TypedMove,
    ::testing::Values(
        typed_case{berolina_setup, nullptr, "d3", TYPED_AMBIGUOUS, "c2-d3 e2-d3"},
        typed_case{berolina_setup, nullptr, "cd3", TYPED_FOUND, "c2-d3"},
        typed_case{berolina_setup, nullptr, "a3", TYPED_FOUND, "b2-a3"},
        typed_case{berolina_setup, nullptr, "d2-b4", TYPED_FOUND, "d2-b4"},
        typed_case{berolina_setup, nullptr, "d4", TYPED_AMBIGUOUS, "b2-d4 f2-d4"},
        typed_case{berolina_setup, nullptr, "e3e4", TYPED_NOT_FOUND, ""},
        typed_case{berolina_setup, BEROLINA_CAPTURE, "dxd4", TYPED_FOUND, "d3xd4"},
        typed_case{berolina_setup, BEROLINA_CAPTURE, "d4", TYPED_FOUND, "d3xd4"},
        typed_case{berolina_setup, BEROLINA_CAPTURE, "dxc4", TYPED_NOT_FOUND, ""}));

// Without a gating suffix the plain move is chosen, so "Nf3" is not ambiguous even though gated
// versions are legal too. The square after the gated letter may be left out when one square is
// vacated: "Nf3/H" gives Hg1.
INSTANTIATE_TEST_SUITE_P(
    Seirawan, TypedMove,
    ::testing::Values(
        typed_case{seirawan_setup, nullptr, "Nf3", TYPED_FOUND, "Ng1-f3"},
        typed_case{seirawan_setup, nullptr, "Nf3/H", TYPED_FOUND, "Ng1-f3/Hg1"},
        typed_case{seirawan_setup, nullptr, "Nf3/Eg1", TYPED_FOUND, "Ng1-f3/Eg1"},
        typed_case{seirawan_setup, nullptr, "Ng1-f3/Hg1", TYPED_FOUND, "Ng1-f3/Hg1"},
        typed_case{seirawan_setup, nullptr, "Nf3/Hf1", TYPED_NOT_FOUND, ""},
        typed_case{seirawan_setup, nullptr, "Nf3/Q", TYPED_NOT_FOUND, ""},
        typed_case{seirawan_setup, nullptr, "g1f3h", TYPED_FOUND, "Ng1-f3/Hg1"},
        typed_case{seirawan_setup, nullptr, "E2E4", TYPED_FOUND, "e2-e4"},  // E is also the elephant
        typed_case{seirawan_setup, nullptr, "e4", TYPED_FOUND, "e2-e4"},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "O-O", TYPED_FOUND, "O-O"},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "O-O/Eh1", TYPED_FOUND, "O-O/Eh1"},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "O-O-O/Ha1", TYPED_FOUND, "O-O-O/Ha1"},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "O-O/E", TYPED_AMBIGUOUS, "O-O/Ee1 O-O/Eh1"},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "O-O/Eg1", TYPED_NOT_FOUND, ""},
        typed_case{seirawan_setup, SEIRAWAN_CASTLING, "Rb1/Ea1", TYPED_FOUND, "Ra1-b1/Ea1"}));

INSTANTIATE_TEST_SUITE_P(
    Spartan, TypedMove,
    ::testing::Values(
        typed_case{spartan_setup, SPARTAN_KINGS, "Kd7", TYPED_AMBIGUOUS, "Kc8-d7 Ke8-d7"},
        typed_case{spartan_setup, SPARTAN_KINGS, "Ked7", TYPED_FOUND, "Ke8-d7"},
        typed_case{spartan_setup, SPARTAN_KINGS, "Kc8-d8", TYPED_FOUND, "Kc8-d8"},
        typed_case{spartan_setup, SPARTAN_KINGS, "Kb7", TYPED_FOUND, "Kc8-b7"},
        typed_case{spartan_setup, SPARTAN_KINGS, "Ka7", TYPED_NOT_FOUND, ""},
        typed_case{spartan_setup, HOPLITE_PROMOTION, "e1=K", TYPED_FOUND, "d2-e1K"},
        typed_case{spartan_setup, HOPLITE_PROMOTION, "c1W", TYPED_FOUND, "d2-c1W"},
        typed_case{spartan_setup, HOPLITE_PROMOTION, "e1", TYPED_AMBIGUOUS, "d2-e1L d2-e1C d2-e1G d2-e1W d2-e1K"},
        typed_case{spartan_setup, HOPLITE_PROMOTION, "e1=Q", TYPED_NOT_FOUND, ""},
        typed_case{spartan_setup, nullptr, "e4", TYPED_FOUND, "e2-e4"}));

// At the console: an ambiguous text names its candidates on standard error and plays nothing.
TEST(TypedMoveEntry, AmbiguousNamesTheCandidates) {
  game_ptr game = make_game(chess_setup, TWO_KNIGHTS);
  // Starts false and is turned true by the first entry, so the later check shows that a move which
  // is played sets it back to false.
  bool ambiguous = false;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(enter_move(game.get(), "Nd2", &ambiguous));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "# Ambiguous between: Nb1-d2 Nf3-d2 \n");
  EXPECT_TRUE(ambiguous);
  EXPECT_EQ(game->ply_count, 0u);
  EXPECT_TRUE(enter_move(game.get(), "Nbd2", &ambiguous));
  EXPECT_FALSE(ambiguous);
}

}  // namespace

namespace {

// Move-shaped lines are answered as moves; anything else as an unknown command. A capital is a
// piece letter of the variant ("Hf3": the Seirawan Hawk) or a file typed in capitals; "Zf3" is
// neither.
TEST(TypedMoveShape, WhatLooksLikeAMove) {
  struct shape_case {
    setup_t setup;
    const char* text;
    bool shaped;
  };
  // Shape is judged without legality: "Qxh7+" and "P@e4" count as moves although neither can be
  // played from the starting position, while "e2e9" and "Nf9" fail because there is no ninth rank.
  const shape_case cases[] = {
      {chess_setup, "e2e4", true},     {chess_setup, "e2e9", false},   {chess_setup, "E2-E4", true},
      {chess_setup, "e7e8q", true},    {chess_setup, "Nf3", true},     {chess_setup, "Qxh7+", true},
      {chess_setup, "exd5", true},     {chess_setup, "bc4", true},     {chess_setup, "e8=Q", true},
      {chess_setup, "O-O-O", true},    {chess_setup, "0-0", true},     {chess_setup, "Ng1-f3", true},
      {chess_setup, "Nf9", false},     {chess_setup, "hello", false},  {chess_setup, "xyzzy 3", false},
      {chess_setup, "", false},        {chess_setup, "Zf3", false},    {seirawan_setup, "Hf3", true},
      {seirawan_setup, "Nc3/H", true}, {seirawan_setup, "O-O/Eh1", true}, {chess_setup, "P@e4", true},
  };
  for (const shape_case& c : cases) {
    // The text is all that move_shaped is given, yet the piece letters depend on the variant, so
    // the row's game is made before the call.
    game_ptr game = make_game(c.setup);
    EXPECT_EQ(move_shaped(c.text), c.shaped) << c.text;
  }
}

}  // namespace
