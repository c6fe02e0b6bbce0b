/*
 * Checks both directions of the conversion between packed move words and compact move texts such
 * as e2e4 or e7e8q, over four chess variants. One table of cases writes a move and looks its text
 * up again, a second holds texts that must match nothing, and a pass over random games repeats the
 * round trip for whole move lists. The lookups run against the list from legal_moves, so a text is
 * refused both when it is badly formed and when its move would leave the king attacked.
 */
#include "game/long_algebraic.h"

#include <gtest/gtest.h>

#include <random>

#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

// Passed as the FEN, null stands for the variant's own starting position.
constexpr const char* START = nullptr;
constexpr const char* CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
// The brackets list the pieces in hand, upper case for White and lower case for Black. In the
// texts below, h goes with WARLORD and e with ROOK_KNIGHT.
constexpr const char* SEIRAWAN_CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] w KQkq -";
constexpr const char* SEIRAWAN_CASTLE_BLACK = "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] b KQkq -";
// Black has a single king here, which is what makes SECOND_KING a promotion choice.
constexpr const char* SPARTAN_PROMOTION = "4k3/8/8/8/8/8/4h3/K7 b - -";

// Generated moves may still leave the king attacked, so the list is filtered in place before it is
// returned. The random games call this at every ply, which also renews the history reservation
// before the next make_move. A failed reservation is only recorded, because gtest's ASSERT macros
// need a function that returns void.
movelist_t legal_moves(game_t* game) {
  EXPECT_TRUE(game_reserve_history(game));
  movelist_t list = generated(game);
  keep_legal_moves(game, &list);
  return list;
}

// The base members are initialised first, so a case reads: set-up, FEN, from, to, promotion piece,
// gated piece, gate square, then the text. A -1 means no such piece.
struct text_case : move_case {
  const char* text;
};

class LongAlgebraic : public ::testing::TestWithParam<text_case> {};

// Both ways: the move's text, and the text finds that move among the legal ones.
TEST_P(LongAlgebraic, WrittenAndReadBack) {
  const text_case& c = GetParam();
  game_ptr game;
  move_t move = pick_case(c, game);
  // Zero means the case names no generated move. Stopping here keeps that mistake from showing up
  // as a text mismatch against 0000.
  ASSERT_NE(move, 0u) << c.text;
  char buffer[LONG_ALGEBRAIC_SIZE];
  EXPECT_STREQ(long_algebraic_text(move, buffer), c.text);
  movelist_t legal = legal_moves(game.get());
  // Whole move words are compared. That matters for e1g1h and h1e1h, the same castling with the
  // same gated piece, which differ only in the gate square.
  EXPECT_EQ(find_long_algebraic(&legal, c.text), move) << c.text;
}

// Castling is written with the king's squares, and a gate on the king's square adds its letter:
// e1g1h. A gate on the rook's square is written from the rook to the king instead: h1e1h. En
// passant has no mark of its own, as in e5d6.
INSTANTIATE_TEST_SUITE_P(
    Moves, LongAlgebraic,
    ::testing::Values(
        text_case{chess_setup, START, "e2", "e4", -1, -1, nullptr, "e2e4"},
        text_case{chess_setup, START, "g1", "f3", -1, -1, nullptr, "g1f3"},
        text_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7", "e8", QUEEN, -1, nullptr, "e7e8q"},
        text_case{chess_setup, "k2r4/4P3/8/8/8/8/8/4K3 w - -", "e7", "d8", KNIGHT, -1, nullptr, "e7d8n"},
        text_case{chess_setup, "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", -1, -1, nullptr, "e5d6"},
        text_case{chess_setup, CASTLE, "e1", "g1", -1, -1, nullptr, "e1g1"},
        text_case{chess_setup, CASTLE, "e1", "c1", -1, -1, nullptr, "e1c1"},
        text_case{chess_setup, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "c8", -1, -1, nullptr, "e8c8"},
        text_case{berolina_setup, START, "e2", "c4", -1, -1, nullptr, "e2c4"},
        text_case{berolina_setup, "4k3/8/8/8/2Pp4/8/8/4K3 b - d3c4", "d4", "d3", -1, -1, nullptr, "d4d3"},
        text_case{berolina_setup, "k3r3/4P3/8/8/8/8/8/4K3 w - -", "e7", "e8", ROOK, -1, nullptr, "e7e8r"},
        text_case{spartan_setup, SPARTAN_PROMOTION, "e2", "d1", SECOND_KING, -1, nullptr, "e2d1k"},
        text_case{spartan_setup, SPARTAN_PROMOTION, "e2", "f1", WARLORD, -1, nullptr, "e2f1w"},
        text_case{seirawan_setup, START, "g1", "f3", -1, WARLORD, nullptr, "g1f3h"},
        text_case{seirawan_setup, START, "b1", "c3", -1, ROOK_KNIGHT, nullptr, "b1c3e"},
        text_case{seirawan_setup, START, "b1", "c3", -1, -1, nullptr, "b1c3"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, -1, nullptr, "e1g1"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, WARLORD, "e1", "e1g1h"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, WARLORD, "h1", "h1e1h"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "c1", -1, ROOK_KNIGHT, "e1", "e1c1e"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "c1", -1, ROOK_KNIGHT, "a1", "a1e1e"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE_BLACK, "e8", "g8", -1, WARLORD, "h8", "h8e8h"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE_BLACK, "e8", "c8", -1, ROOK_KNIGHT, "e8", "e8c8e"}));

struct refused_case {
  setup_t setup;
  const char* fen;
  const char* text;
};

class LongAlgebraicRefused : public ::testing::TestWithParam<refused_case> {};

TEST_P(LongAlgebraicRefused, MatchesNoLegalMove) {
  const refused_case& c = GetParam();
  game_ptr game = make_game(c.setup, c.fen);
  movelist_t legal = legal_moves(game.get());
  // A refused text gives 0. That is also the null move's word, but no legal move is 0, so the
  // result is unambiguous.
  EXPECT_EQ(find_long_algebraic(&legal, c.text), 0u) << c.text;
}

// The check cases rely on the filtered list. With the queen on f3, f1 is covered while e1 and g1
// are not, so e1g1 falls only because of the square the king passes over.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongAlgebraicRefused,
    ::testing::Values(
        refused_case{chess_setup, START, ""},
        refused_case{chess_setup, START, "e2e5"},             // no such move
        refused_case{chess_setup, START, "e7e5"},             // the other side's move
        refused_case{chess_setup, START, "E2E4"},             // upper case
        refused_case{chess_setup, START, "e2e4 "},            // anything after the move
        refused_case{chess_setup, START, "e2e4q"},            // a letter where none belongs
        refused_case{chess_setup, START, "e2-e4"},            // the console's listing form
        refused_case{chess_setup, START, "0000"},             // the null move is never played
        refused_case{chess_setup, START, "e2e4e2e4e2e4e2e4"}, // longer than any move
        refused_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7e8"},   // promotion without its letter
        refused_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7e8Q"},  // upper-case letter
        refused_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7e8k"},  // no king promotion in chess
        refused_case{chess_setup, CASTLE, "O-O"},
        refused_case{chess_setup, CASTLE, "e1h1"},            // the king taking its rook
        refused_case{chess_setup, "r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", "e1g1"},  // right lost
        refused_case{chess_setup, "4k3/8/8/8/8/8/3r4/4K2R w K -", "e1d1"},     // into check
        refused_case{chess_setup, "4k3/8/8/8/8/5q2/8/4K2R w K -", "e1g1"},     // through check
        refused_case{spartan_setup, SPARTAN_PROMOTION, "e2d1q"},  // hoplites promote to Spartan pieces
        refused_case{seirawan_setup, START, "g1f3q"},         // no queen in hand
        refused_case{seirawan_setup, START, "e2e4h"},         // a pawn opens no gate
        refused_case{seirawan_setup, SEIRAWAN_CASTLE, "e1g1e1"},
        refused_case{seirawan_setup, "r3k2r/8/8/8/8/8/8/R3K2R [he] w KQkq -", "h1e1h"},  // none in hand
        refused_case{seirawan_setup, SEIRAWAN_CASTLE, "h1e1"}));  // the rook's form needs its letter

// Every legal move has a text of its own: over random games of every variant each legal move's
// text finds that very move, gated castlings and promotions included.
TEST(LongAlgebraicRoundTrip, EveryLegalMoveReadsBack) {
  // The seed is fixed, so a failure comes back with the same games on the next run.
  std::mt19937 random(11);
  for (setup_t setup : {chess_setup, berolina_setup, seirawan_setup, spartan_setup}) {
    for (int round = 0; round < 30; round++) {
      game_ptr game = make_game(setup);
      for (int ply = 0; ply < 150; ply++) {
        movelist_t legal = legal_moves(game.get());
        // Mate or stalemate ends the round. Without this exit the modulo below would divide by
        // zero.
        if (legal.count == 0) break;
        char text[LONG_ALGEBRAIC_SIZE];
        // This also proves that texts are unique within a list: if two moves shared one, the
        // lookup would return the same move for both and one comparison would fail.
        for (int i = 0; i < legal.count; i++)
          ASSERT_EQ(find_long_algebraic(&legal, long_algebraic_text(legal.moves[i], text)), legal.moves[i])
              << text;
        make_move(game.get(), legal.moves[random() % legal.count]);
      }
    }
  }
}

// This text is only ever written: the refused table holds 0000 as one that matches no legal move.
TEST(LongAlgebraicNull, WrittenAsFourZeros) {
  char buffer[LONG_ALGEBRAIC_SIZE];
  EXPECT_STREQ(long_algebraic_text(0, buffer), "0000");
}

}  // namespace
