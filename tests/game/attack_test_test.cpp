/*
 * Checks the attack, check, shield and move legality functions on small boards placed by hand.
 * Each test walks a table of cases, places pieces from texts such as "wKe1" and compares one
 * result per row, naming the row when it fails. The attack tables are global and depend on the
 * pawn kinds of the two sides, so they must be built before a board is questioned, and the square
 * test rebuilds them for each row. The legality test goes further and plays the move in a full
 * game record, because the function under test judges the board after the move.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "tests/game/board_builder.h"

namespace {

using namespace test_board;

class AttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Placing a piece folds its key into the board's hash, so the keys are made before a board is
    // built.
    init_hash_keys();
    // The check, shield and legality tests rely on this pair of pawn kinds, orthodox going north
    // and hoplite going south.
    init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
  }
};

struct attacked_case_t {
  const char* what;
  pawn_kind_t north, south;
  std::vector<const char*> pieces;
  const char* square;
  // The side whose pieces are counted as attackers, whoever stands on the square.
  int attacker;
  bitboard_t removed;  // squares left out of the occupancy
  bool expected;
};

// An attack means a possible capture, so an empty square, or one held by the attacker's own piece,
// counts as attacked when a piece bears on it. The two rows with the king on e1 show why the
// occupancy is passed separately: the rook on a1 stops at e1, but with bit 4, which is e1, taken
// out its line runs on to f1. That is how a king is kept from stepping back along the line of a
// check.
TEST_F(AttackTest, SquareAttacked) {
  const attacked_case_t cases[] = {
      {"pawn captures diagonally", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wPe4"}, "d5", WHITE, 0, true},
      {"pawn never attacks its push", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wPe4"}, "e5", WHITE, 0, false},
      {"pawn never attacks backward", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wPe4"}, "d3", WHITE, 0, false},
      {"south pawn captures down", PAWN_ORTHODOX, PAWN_ORTHODOX, {"bHe5"}, "f4", BLACK, 0, true},
      {"south pawn not up", PAWN_ORTHODOX, PAWN_ORTHODOX, {"bHe5"}, "f6", BLACK, 0, false},
      {"Berolina pawn captures straight", PAWN_BEROLINA, PAWN_BEROLINA, {"wPe4"}, "e5", WHITE, 0, true},
      {"Berolina pawn not diagonally", PAWN_BEROLINA, PAWN_BEROLINA, {"wPe4"}, "d5", WHITE, 0, false},
      {"hoplite captures straight", PAWN_ORTHODOX, PAWN_HOPLITE, {"bHe5"}, "e4", BLACK, 0, true},
      {"hoplite not diagonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bHe5"}, "d4", BLACK, 0, false},
      {"lieutenant sideways is no attack", PAWN_ORTHODOX, PAWN_HOPLITE, {"bLe5"}, "d5", BLACK, 0, false},
      {"lieutenant leaps two diagonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bLe5", "wPd6"}, "c7", BLACK, 0, true},
      {"captain leaps two orthogonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bCe5", "wPe4"}, "e3", BLACK, 0, true},
      {"captain not three away", PAWN_ORTHODOX, PAWN_HOPLITE, {"bCe5"}, "e2", BLACK, 0, false},
      {"general steps diagonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bGe5"}, "f4", BLACK, 0, true},
      {"general slides orthogonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bGe5"}, "e1", BLACK, 0, true},
      {"general does not slide diagonally", PAWN_ORTHODOX, PAWN_HOPLITE, {"bGe5"}, "g3", BLACK, 0, false},
      {"warlord leaps as a knight", PAWN_ORTHODOX, PAWN_HOPLITE, {"bWe5"}, "f3", BLACK, 0, true},
      {"rook-knight leaps as a knight", PAWN_ORTHODOX, PAWN_HOPLITE, {"wMe5"}, "d7", WHITE, 0, true},
      {"rook stops at a blocker", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1", "bNa4"}, "a6", WHITE, 0, false},
      {"rook reaches the blocker", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1", "bNa4"}, "a4", WHITE, 0, true},
      {"defended own piece", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1", "wNa4"}, "a4", WHITE, 0, true},
      {"other side's pieces do not count", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1"}, "a4", BLACK, 0, false},
      {"square behind the king, king in", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1", "bKe1"}, "f1", WHITE, 0, false},
      {"square behind the king, king out", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wRa1", "bKe1"}, "f1", WHITE,
       1ull << 4, true},
      {"king next to king", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wKe1"}, "f2", WHITE, 0, true},
      {"second king type", PAWN_ORTHODOX, PAWN_HOPLITE, {"bSe8"}, "d7", BLACK, 0, true},
      {"queen diagonal through a gap", PAWN_ORTHODOX, PAWN_ORTHODOX, {"wQa1", "bPh8"}, "h8", WHITE, 0, true},
  };
  for (const auto& c : cases) {
    // The pawn kinds change from row to row and the tables hold one pair at a time, so they are
    // rebuilt before the board is questioned.
    init_attack_tables(c.north, c.south);
    board_t b{};
    for (const char* p : c.pieces) put(&b, p);
    // Just the occupancy loses the removed squares. The board's own piece sets stay as placed, so
    // only the blocking of lines changes.
    EXPECT_EQ(is_square_attacked(&b, sq(c.square), c.attacker, b.occupied & ~c.removed), c.expected)
        << c.what;
  }
}

struct check_case_t {
  const char* what;
  std::vector<const char*> pieces;
  int side;
  bool expected;
};

// A side is in check when it has at least one royal piece and every one of them is attacked; kings
// and second kings count alike. With second kings on c8 and f8, a rook on a8 attacks c8 and is
// blocked there, so f8 is free and the answer is false. Rooks on c1 and f1 attack both, and the
// answer is true.
TEST_F(AttackTest, CheckWithAnyNumberOfRoyals) {
  const check_case_t cases[] = {
      {"no royal piece", {"bRe8", "wQe1", "wRe4"}, BLACK, false},
      {"one king attacked", {"bKe8", "wRe1"}, BLACK, true},
      {"one king safe", {"bKe8", "wRd1"}, BLACK, false},
      {"two kings, only c8 attacked", {"bSc8", "bSf8", "wRc1"}, BLACK, false},
      {"two kings, only f8 attacked", {"bSc8", "bSf8", "wRf1"}, BLACK, false},
      {"two kings, both attacked", {"bSc8", "bSf8", "wRc1", "wRf1"}, BLACK, true},
      {"two kings, one rook on both", {"bSc8", "bSf8", "wRa8"}, BLACK, false},
      {"two kings, rook x-rays through", {"bSc8", "bSf8", "wRh8"}, BLACK, false},
      {"king and second king both attacked", {"bKc8", "bSf8", "wBa6", "wNg6"}, BLACK, true},
      {"three royals, two attacked", {"bKa8", "bSc8", "bSf8", "wRc1", "wRf1"}, BLACK, false},
      {"three royals, all attacked", {"bKa8", "bSc8", "bSf8", "wRc1", "wRf1", "wRa1"}, BLACK, true},
      {"own pieces never check", {"wKe1", "wRe8"}, WHITE, false},
  };
  for (const auto& c : cases) {
    board_t b{};
    for (const char* p : c.pieces) put(&b, p);
    EXPECT_EQ(side_in_check(&b, c.side), c.expected) << c.what;
  }
  // Both king types must come back as royal, and each side must get its own piece without the
  // other's.
  board_t b{};
  put(&b, "bSc8");
  put(&b, "wKe1");
  EXPECT_EQ(royal_pieces(&b, BLACK), 1ull << sq("c8"));
  EXPECT_EQ(royal_pieces(&b, WHITE), 1ull << sq("e1"));
}

// Here the expected shields are given as square names, and an empty list stands for no shield at
// all.
struct shield_case_t {
  const char* what;
  std::vector<const char*> pieces;
  std::vector<const char*> shields;
};

// A shield is the single piece standing between the king and an enemy slider that bears along that
// line. Its colour does not matter: a black knight on e4 between the king on e1 and a black rook
// on e8 counts, since moving it would open the line. Two pieces between give no shield, because
// moving one leaves the other in the way.
TEST_F(AttackTest, Shields) {
  const shield_case_t cases[] = {
      {"pinned on the file", {"wKe1", "wBe2", "bRe8"}, {"e2"}},
      {"two pieces between", {"wKe1", "wBe2", "wNe4", "bRe8"}, {}},
      {"enemy piece between", {"wKe1", "bNe4", "bRe8"}, {"e4"}},
      {"diagonal pin", {"wKe1", "wPf2", "bBh4"}, {"f2"}},
      {"nothing between is check, no shield", {"wKe1", "bRe8"}, {}},
      {"bishop on a file pins nothing", {"wKe1", "wPe2", "bBe8"}, {}},
      {"knight pins nothing", {"wKe1", "wPe2", "bNe8"}, {}},
      {"own slider pins nothing", {"wKe1", "wPe2", "wRe8"}, {}},
      {"general and warlord pin", {"wKe1", "wPe3", "bGe7", "wNc3", "bWa5"}, {"e3", "c3"}},
      {"two pins", {"wKd4", "wPd5", "bQd8", "wNf6", "bBh8"}, {"d5", "f6"}},
  };
  for (const auto& c : cases) {
    board_t b{};
    for (const char* p : c.pieces) put(&b, p);
    bitboard_t expected = 0;
    for (const char* s : c.shields) expected |= 1ull << sq(s);
    // The king's square is taken from the set of both colours, so each row places one king, the
    // white one. A black king added to a row could be picked instead.
    EXPECT_EQ(find_shields(&b, lowest_square(b.by_type[KING]), WHITE), expected) << c.what;
  }
}

struct legal_case_t {
  const char* what;
  std::vector<const char*> pieces;
  int side;
  // The word lists the pieces lifted and then the pieces dropped, so a capture lifts the enemy
  // piece as well, even when it stands off the target square as in en passant.
  move_t move;
  bool expected;
};

// The first row lifts two pawns from one rank: with e5 and d5 both empty, the rook on h5 sees the
// king on a5, though neither pawn was pinned alone. With two kings a move is illegal only if both
// end up attacked, so a king may step from c8 to the attacked d8 while f8 is free, but not when a
// rook on f1 attacks f8 too.
TEST_F(AttackTest, LegalAfterMove) {
  const legal_case_t cases[] = {
      {"en passant exposes the king on its rank",
       {"wKa5", "wPe5", "bPd5", "bRh5", "bKe8"}, WHITE,
       word({"wPe5", "bPd5"}, {"wPd6"}), false},
      {"en passant without the rook",
       {"wKa5", "wPe5", "bPd5", "bKe8"}, WHITE, word({"wPe5", "bPd5"}, {"wPd6"}), true},
      {"king steps next to the enemy king", {"wKe1", "bKe3"}, WHITE, word({"wKe1"}, {"wKe2"}), false},
      {"king steps away from the enemy king", {"wKe1", "bKe3"}, WHITE, word({"wKe1"}, {"wKd1"}), true},
      {"king captures a defended piece", {"wKe1", "bPe2", "bRe8"}, WHITE,
       word({"wKe1", "bPe2"}, {"wKe2"}), false},
      {"pinned bishop leaves the file", {"wKe1", "wBe2", "bRe8"}, WHITE, word({"wBe2"}, {"wBd3"}), false},
      {"pinned rook moves along the file", {"wKe1", "wRe2", "bRe8"}, WHITE, word({"wRe2"}, {"wRe5"}), true},
      {"pinned rook takes the pinner", {"wKe1", "wRe2", "bRe8"}, WHITE,
       word({"wRe2", "bRe8"}, {"wRe8"}), true},
      {"diagonal pin", {"wKa1", "wNb2", "bQh8"}, WHITE, word({"wNb2"}, {"wNd3"}), false},
      {"a piece off every line", {"wKa1", "wNc4", "bQh8"}, WHITE, word({"wNc4"}, {"wNe5"}), true},
      {"rook pin against a bishop line", {"wKa1", "wNb2", "bRh8"}, WHITE, word({"wNb2"}, {"wNd3"}), true},
      {"no royal piece", {"wRe2", "bRe8"}, WHITE, word({"wRe2"}, {"wRd2"}), true},
      {"two kings: one exposed is legal", {"bSc8", "bSf8", "bGc6", "wRc1", "wKe1"}, BLACK,
       word({"bGc6"}, {"bGd6"}), true},
      {"two kings: the other already attacked", {"bSc8", "bSf8", "bGc6", "wRc1", "wRf1", "wKe1"}, BLACK,
       word({"bGc6"}, {"bGd6"}), false},
      {"two kings: a king may step en prise", {"bSc8", "bSf8", "wRd1", "wKe1"}, BLACK,
       word({"bSc8"}, {"bSd8"}), true},
      {"two kings: both kings attacked after a king move", {"bSc8", "bSf8", "wRd1", "wRf1", "wKe1"},
       BLACK, word({"bSc8"}, {"bSd8"}), false},
      {"promotion to a second king on an attacked square", {"bSa8", "bHd2", "wRh1", "wKh3"}, BLACK,
       word({"bHd2"}, {"bSe1"}), true},
      {"gate on the old square does not block the rook", {"wKe1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wKe1"}, {"wKd1"}), "wWe1"), false},
      {"gated king step off the line", {"wKe1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wKe1"}, {"wKe2"}), "wWe1"), true},
      {"gate behind a pinned piece does not hold the pin", {"wKe1", "wBf1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wBf1"}, {"wBe2"}), "wMf1"), false},
      {"gated pinned rook captures the pinner", {"wKe1", "wRf1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wRf1", "bRh1"}, {"wRh1"}), "wMf1"), true},
      {"gated pinned rook along the pin", {"wKe1", "wRf1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wRf1"}, {"wRg1"}), "wWf1"), true},
  };
  for (const auto& c : cases) {
    // A gated move is judged exactly as the same move without its gate, whose verdict is the
    // full check test of the mover.
    move_t plain = move_has_holding_change(c.move) ? ungated(c.move) : c.move;
    // A row without a gate runs the same word twice. A gated row runs once with its gate and once
    // without, and both must give the same verdict.
    for (move_t move : {c.move, plain}) {
      // Making a move changes the board and its history, so each word gets a fresh game from the
      // same pieces.
      game_t* game = make_game(make_board(c.pieces, c.side));
      make_move(game, move);
      // The function takes the board as it stands after the move, so this must come after
      // make_move.
      EXPECT_EQ(legal_after_move(&game->board, move), c.expected) << c.what;
      // The full check test is left out for the gated word because the gated piece can change its
      // answer. After the king goes from e1 to d1 with a warlord gated on e1, the warlord stands
      // between the rook on h1 and the king, so the full test would see no check, yet the move is
      // expected to be illegal.
      if (move == plain) {
        EXPECT_EQ(!side_in_check(&game->board, c.side), c.expected) << c.what << " (full)";
      }
      // The expectations above carry on after a failure, so the record is freed on each pass.
      game_free(game);
    }
  }
}

}  // namespace
