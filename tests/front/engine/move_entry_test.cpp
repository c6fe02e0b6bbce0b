/*
 * Types text into a game through enter_move and checks three results together: the return value,
 * what reached standard error, and the game record afterwards. The parameterized rows share one
 * test body, which builds a game from a setup and an optional FEN, enters one text and compares
 * the outcome with the row. The plain tests below them fix the exact listing text, the en passant
 * square and the growth of the move history.
 */
#include "front/engine/move_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "game/notation.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

// Enter the text, and return what went to standard error.
std::string enter(game_t* game, const char* text, bool* played) {
  ::testing::internal::CaptureStderr();
  *played = enter_move(game, text);
  // Ends the capture begun above; GoogleTest allows one stderr capture at a time, so the two calls
  // must stay paired around the move.
  return ::testing::internal::GetCapturedStderr();
}

struct entry_case {
  setup_t setup;
  const char* fen;  // null: the variant's start
  const char* text;
  bool accepted;
  // Separate from accepted: a text of blanks is accepted with no move played, while the empty text
  // and a promotion without its letter are refused with no listing.
  bool listing;         // the legal moves were listed on standard error
  const char* played;   // move_to_text of the move played, or null when none
};

class MoveEntry : public ::testing::TestWithParam<entry_case> {};

TEST_P(MoveEntry, PlaysOrRefuses) {
  const entry_case& c = GetParam();
  game_ptr game = make_game(c.setup, c.fen);
  board_t before = game->board;
  bool accepted = false;
  std::string err = enter(game.get(), c.text, &accepted);
  EXPECT_EQ(accepted, c.accepted) << c.text;
  // rfind from position 0 can match only at the very start, so this is a prefix test; rows with
  // listing false also fail if the list appears.
  EXPECT_EQ(err.rfind("# Legal moves: ", 0) == 0, c.listing) << c.text << ": " << err;
  if (c.played) {
    // Stops this case on failure, because move_history[0] means something only once a ply is
    // recorded.
    ASSERT_EQ(game->ply_count, 1u) << c.text;
    EXPECT_STREQ(move_to_text(game->move_history[0], nullptr), c.played) << c.text;
  } else {
    EXPECT_EQ(game->ply_count, 0u) << c.text;
    // Compared with the copy taken before entry, so a move tried on the board and not fully taken
    // back would show here.
    EXPECT_EQ(game->board.hash_key, before.hash_key) << c.text;
    EXPECT_EQ(game->board.occupied, before.occupied) << c.text;
  }
}

// The knight on e2 stands between its king on e1 and the rook on e7, so each knight move leaves
// the e-file and exposes the king.
constexpr const char* PINNED_KNIGHT = "4k3/4r3/8/8/8/8/4N3/4K3 w - -";
// The rook on h1 checks along the first rank. Ke2 leaves that rank; Kf1 stays on it, Ra2 does not
// answer the check, and castling out of check is illegal despite the Q right.
constexpr const char* IN_CHECK = "4k3/8/8/8/8/8/8/R3K2r w Q -";
// Black Spartan kings on a8 and e8; white rooks on b1 and e1; a general on e7 shields e8.
constexpr const char* TWO_KINGS = "k3k3/4g3/8/8/8/8/8/KR2R3 b - -";
constexpr const char* PROMOTE = "k7/4P3/8/8/8/8/8/4K3 w - -";

INSTANTIATE_TEST_SUITE_P(
    MoveEntry, MoveEntry,
    ::testing::Values(
        entry_case{chess_setup, nullptr, "e2e4", true, false, " e2-e4"},
        entry_case{chess_setup, nullptr, "  g1f3", true, false, "Ng1-f3"},
        entry_case{chess_setup, nullptr, "e2e5", false, true, nullptr},
        entry_case{chess_setup, nullptr, "hello", false, true, nullptr},
        entry_case{chess_setup, nullptr, "   ", true, false, nullptr},
        entry_case{chess_setup, nullptr, "", false, false, nullptr},
        entry_case{chess_setup, PROMOTE, "e7e8", false, false, nullptr},
        entry_case{chess_setup, PROMOTE, "e7e8n", true, false, " e7-e8N"},
        // A pinned piece may not leave its line; along it, it may.
        entry_case{chess_setup, PINNED_KNIGHT, "e2c3", false, true, nullptr},
        entry_case{chess_setup, "4k3/4r3/8/8/8/8/4R3/4K3 w - -", "e2e7", true, false, "Re2xe7"},
        entry_case{chess_setup, "4k3/4r3/8/8/8/8/4R3/4K3 w - -", "e2d2", false, true, nullptr},
        entry_case{chess_setup, "4k3/8/8/8/8/8/4r3/4K3 w - -", "e1e2", true, false, "Ke1xe2"},
        entry_case{chess_setup, "4k3/8/8/8/8/8/4r3/4K3 w - -", "e1d2", false, true, nullptr},
        entry_case{chess_setup, IN_CHECK, "e1e2", true, false, "Ke1-e2"},
        entry_case{chess_setup, IN_CHECK, "e1f1", false, true, nullptr},
        entry_case{chess_setup, IN_CHECK, "a1a2", false, true, nullptr},
        entry_case{chess_setup, IN_CHECK, "O-O-O", false, true, nullptr},
        // With two kings, leaving one of them attacked is legal; leaving both is not.
        entry_case{spartan_setup, TWO_KINGS, "e7d7", true, false, "Ge7-d7"},
        entry_case{spartan_setup, TWO_KINGS, "a8a7", true, false, "Ka8-a7"},
        entry_case{spartan_setup, "k3k3/8/8/8/8/8/8/KR2R3 b - -", "a8b8", false, true, nullptr}));

// Each move is followed by a blank and pawn texts also begin with one, hence the double blanks
// between pawn moves and the single blank before the newline.
TEST(MoveEntryListing, TwentyMovesWithTrailingBlanks) {
  game_ptr game = make_game(chess_setup);
  bool accepted = true;
  std::string err = enter(game.get(), "e2e5", &accepted);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(err,
            "# Legal moves: Nb1-a3 Nb1-c3 Ng1-f3 Ng1-h3  a2-a3  a2-a4  b2-b3  b2-b4  c2-c3  c2-c4 "
            " d2-d3  d2-d4  e2-e3  e2-e4  f2-f3  f2-f4  g2-g3  g2-g4  h2-h3  h2-h4 \n");
}

TEST(MoveEntryListing, PinnedMovesAreLeftOut) {
  game_ptr game = make_game(chess_setup, PINNED_KNIGHT);
  bool accepted = true;
  std::string err = enter(game.get(), "e2c3", &accepted);
  EXPECT_EQ(err.find("Ne2"), std::string::npos) << err;
  EXPECT_NE(err.find("Ke1-d1 "), std::string::npos) << err;
}

TEST(MoveEntryPlay, DoubleStepSetsEnPassant) {
  game_ptr game = make_game(chess_setup);
  ASSERT_TRUE(enter_move(game.get(), "e2e4"));
  EXPECT_EQ(game->board.ep_square, sq("e3"));
  EXPECT_EQ(game->board.side_to_move, BLACK);
}

// A long game outgrows the first history arrays; entry makes room before it plays.
TEST(MoveEntryPlay, LongGameGrowsTheHistory) {
  game_ptr game = make_game(chess_setup);
  const char* shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  // The four knight moves restore the starting position, so shuffle[i % 4] stays legal for any
  // length. The last comparison below needs plies to be a multiple of 4, so that index plies - 1
  // falls on the same move as index 3.
  const size_t plies = 3 * INITIAL_HISTORY_PLIES;
  for (size_t i = 0; i < plies; i++) ASSERT_TRUE(enter_move(game.get(), shuffle[i % 4])) << i;
  EXPECT_EQ(game->ply_count, plies);
  EXPECT_GE(game->history_capacity, plies + 1 + HISTORY_SEARCH_RESERVE);
  EXPECT_EQ(game->move_history[plies - 1], game->move_history[3]);
}

}  // namespace
