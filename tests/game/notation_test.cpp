#include "game/notation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

constexpr const char* START = nullptr;
// Two knights (b1, f3) reach d2; two rooks on the a-file (a1, a5) reach a3; pawns on c4 and e4
// both capture on d5; a white pawn on d7 can push to d8 or capture on e8 (or c8).
constexpr const char* CROWDED = "2n1r2k/3P4/8/R2p4/2P1P3/5N2/8/RN5K w - -";
// Knights on b2 and f2 both reach d3, but the one on b2 is pinned to its king.
constexpr const char* PINNED_RIVAL = "7k/8/8/8/8/2b5/1N3N2/K7 w - -";
// Queens on a1, a3 and c1 all reach b2: one shares a file, one a rank, one both.
constexpr const char* THREE_QUEENS = "6k1/8/8/8/8/Q7/8/Q1Q4K w - -";
// Berolina pawns move diagonally: b3 and e2 (a double step) both reach c4; d4 captures d5 alone.
constexpr const char* BEROLINA_PAWNS = "4k3/8/8/3p4/3P4/1P6/4P3/4K3 w - -";
// Spartan hoplites on c6 and e6 both reach d5; the two kings both reach e7.
constexpr const char* SPARTAN_RIVALS = "3k1k2/8/2h1h3/8/8/8/8/4K3 b - -";
// Seirawan elephants on a3 and h3 reach d3; knights on b1 and f1 (both may gate) reach d2.
constexpr const char* SEIRAWAN_RIVALS = "4k3/8/8/8/8/E6E/8/1N2KN2 [H] w BF -";
constexpr const char* SEIRAWAN_CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] w KQkq -";

struct text_case : move_case {
  const char* text;
  const char* san;
};

class NotationTexts : public ::testing::TestWithParam<text_case> {};

TEST_P(NotationTexts, CoordinateAndSan) {
  const text_case& c = GetParam();
  game_ptr game;
  move_t move = pick_case(c, game);
  ASSERT_NE(move, 0u) << c.from << c.to;
  char buffer[MOVE_TEXT_SIZE];
  EXPECT_STREQ(move_to_text(move, buffer), c.text);
  movelist_t moves = generated(game.get());
  EXPECT_STREQ(move_to_san(game.get(), &moves, move, buffer), c.san);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, NotationTexts,
    ::testing::Values(
        text_case{chess_setup, START, "g1", "f3", -1, -1, nullptr, "Ng1-f3", "Nf3"},
        text_case{chess_setup, START, "e2", "e4", -1, -1, nullptr, " e2-e4", " e4"},
        text_case{chess_setup, CROWDED, "d7", "e8", QUEEN, -1, nullptr, " d7xe8Q", "dxe8Q"},
        // The promotion choices of one pawn need no disambiguation among themselves.
        text_case{chess_setup, CROWDED, "d7", "d8", KNIGHT, -1, nullptr, " d7-d8N", " d8N"},
        // Two pawns capture on d5: the file letter alone names the pawn.
        text_case{chess_setup, CROWDED, "e4", "d5", -1, -1, nullptr, " e4xd5", "exd5"},
        text_case{chess_setup, CROWDED, "c4", "d5", -1, -1, nullptr, " c4xd5", "cxd5"},
        text_case{chess_setup, CROWDED, "b1", "d2", -1, -1, nullptr, "Nb1-d2", "Nbd2"},
        text_case{chess_setup, CROWDED, "f3", "d2", -1, -1, nullptr, "Nf3-d2", "Nfd2"},
        text_case{chess_setup, CROWDED, "a1", "a3", -1, -1, nullptr, "Ra1-a3", "R1a3"},
        text_case{chess_setup, CROWDED, "a5", "a3", -1, -1, nullptr, "Ra5-a3", "R5a3"},
        text_case{chess_setup, CROWDED, "f3", "e5", -1, -1, nullptr, "Nf3-e5", "Ne5"},
        text_case{chess_setup, CROWDED, "a5", "d5", -1, -1, nullptr, "Ra5xd5", "Rxd5"},
        text_case{chess_setup, "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", -1, -1, nullptr,
                  " e5xd6", "exd6"},
        text_case{chess_setup, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1", "g1", -1, -1, nullptr,
                  "O-O", "O-O"},
        text_case{chess_setup, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8", "c8", -1, -1, nullptr,
                  "O-O-O", "O-O-O"},
        text_case{seirawan_setup, START, "g1", "f3", -1, WARLORD, nullptr, "Ng1-f3/Hg1", "Nf3/Hg1"},
        text_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, ROOK_KNIGHT, "h1", "O-O/Eh1",
                  "O-O/Eh1"},
        text_case{spartan_setup, "4k3/8/8/8/8/8/4h3/K7 b - -", "e2", "d1", SECOND_KING, -1, nullptr,
                  " e2-d1K", " d1K"},
        // Only legal moves are rivals.
        text_case{chess_setup, PINNED_RIVAL, "f2", "d3", -1, -1, nullptr, "Nf2-d3", "Nd3"},
        text_case{chess_setup, THREE_QUEENS, "a1", "b2", -1, -1, nullptr, "Qa1-b2", "Qa1b2"},
        text_case{chess_setup, THREE_QUEENS, "a3", "b2", -1, -1, nullptr, "Qa3-b2", "Q3b2"},
        text_case{chess_setup, THREE_QUEENS, "c1", "b2", -1, -1, nullptr, "Qc1-b2", "Qcb2"},
        // A pawn's origin file takes the place of its blank.
        text_case{berolina_setup, BEROLINA_PAWNS, "b3", "c4", -1, -1, nullptr, " b3-c4", "bc4"},
        text_case{berolina_setup, BEROLINA_PAWNS, "e2", "c4", -1, -1, nullptr, " e2-c4", "ec4"},
        text_case{berolina_setup, BEROLINA_PAWNS, "e2", "g4", -1, -1, nullptr, " e2-g4", " g4"},
        text_case{berolina_setup, BEROLINA_PAWNS, "d4", "d5", -1, -1, nullptr, " d4xd5", "dxd5"},
        text_case{spartan_setup, SPARTAN_RIVALS, "c6", "d5", -1, -1, nullptr, " c6-d5", "cd5"},
        text_case{spartan_setup, SPARTAN_RIVALS, "e6", "d5", -1, -1, nullptr, " e6-d5", "ed5"},
        text_case{spartan_setup, SPARTAN_RIVALS, "d8", "e7", -1, -1, nullptr, "Kd8-e7", "Kde7"},
        text_case{spartan_setup, SPARTAN_RIVALS, "e6", "f5", -1, -1, nullptr, " e6-f5", " f5"},
        text_case{seirawan_setup, SEIRAWAN_RIVALS, "a3", "d3", -1, -1, nullptr, "Ea3-d3", "Ead3"},
        text_case{seirawan_setup, SEIRAWAN_RIVALS, "b1", "d2", -1, WARLORD, nullptr, "Nb1-d2/Hb1",
                  "Nbd2/Hb1"},
        text_case{seirawan_setup, SEIRAWAN_RIVALS, "f1", "d2", -1, -1, nullptr, "Nf1-d2", "Nfd2"}));

// Moves the generator never makes: drops, the null move, and the texts without a game.
TEST(Notation, DropsNullMoveAndNoGame) {
  game_ptr game = make_game(chess_setup, CROWDED);
  move_t drop = 1ull << 2 | entry_at(make_entry(KNIGHT, WHITE, sq("f3")), 0);
  char buffer[MOVE_TEXT_SIZE];
  EXPECT_STREQ(move_to_text(drop, buffer), "N@f3");
  movelist_t list = generated(game.get());
  EXPECT_STREQ(move_to_san(game.get(), &list, drop, buffer), "N@f3");
  EXPECT_STREQ(move_to_san(nullptr, nullptr, 0, buffer), "(null)");
  EXPECT_STREQ(move_to_san(game.get(), &list, pick(list, "b1", "d2"), buffer), "Nbd2");
  EXPECT_STREQ(move_to_san(game.get(), nullptr, pick(list, "b1", "d2"), buffer), "Nd2");
  EXPECT_STREQ(move_to_san(nullptr, &list, pick(list, "b1", "d2"), buffer), "Nd2");
  // Without a buffer the text lands in the static one, overwritten by the next call.
  const char* first = move_to_text(pick(list, "a1", "a3"), nullptr);
  EXPECT_STREQ(first, "Ra1-a3");
  EXPECT_EQ(move_to_text(pick(list, "a5", "a3"), nullptr), first);
  EXPECT_STREQ(first, "Ra5-a3");
}

TEST(Notation, DisambiguationTables) {
  EXPECT_STREQ(file_letters[0], "a");
  EXPECT_STREQ(file_letters[15], "p");
  EXPECT_STREQ(rank_texts[0], "1");
  EXPECT_STREQ(rank_texts[15], "16");
}

struct parse_case {
  setup_t setup;
  const char* fen;
  const char* input;
  parse_status_t status;
  const char* text;  // move_to_text of the move found
};

class NotationParse : public ::testing::TestWithParam<parse_case> {};

TEST_P(NotationParse, MatchesTheListedMove) {
  const parse_case& c = GetParam();
  game_ptr game = make_game(c.setup, c.fen);
  movelist_t list = generated(game.get());
  parse_result_t result = parse_move(&list, c.input);
  ASSERT_EQ(result.status, c.status) << '"' << c.input << '"';
  if (c.status == PARSE_FOUND) {
    EXPECT_STREQ(move_to_text(result.move, nullptr), c.text) << c.input;
  }
}

constexpr const char* PROMOTE = "k7/4P3/8/8/8/8/8/4K3 w - -";
constexpr const char* CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
constexpr const char* KING_SIDE_ONLY = "r3k2r/8/8/8/8/8/8/R3K2R w K -";
constexpr const char* ONE_SPARTAN_KING = "4k3/8/8/8/8/8/4h3/K7 b - -";
constexpr const char* TWO_SPARTAN_KINGS = "3kk3/8/8/8/8/8/4h3/K7 b - -";

INSTANTIATE_TEST_SUITE_P(
    Notation, NotationParse,
    ::testing::Values(
        parse_case{chess_setup, START, "e2e4", PARSE_FOUND, " e2-e4"},
        parse_case{chess_setup, START, "   g1f3", PARSE_FOUND, "Ng1-f3"},
        parse_case{chess_setup, START, "e2e5", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "   ", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "e", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "e2", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "e2e", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "i2i4", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "e0e4", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "e2-e4", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "N@", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "O-", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, START, "O-O", PARSE_NOT_FOUND, nullptr},
        parse_case{chess_setup, PROMOTE, "e7e8q", PARSE_FOUND, " e7-e8Q"},
        parse_case{chess_setup, PROMOTE, "e7e8Q", PARSE_FOUND, " e7-e8Q"},
        parse_case{chess_setup, PROMOTE, "e7e8n", PARSE_FOUND, " e7-e8N"},
        parse_case{chess_setup, PROMOTE, "e7e8r and more", PARSE_FOUND, " e7-e8R"},
        parse_case{chess_setup, PROMOTE, "e7e8", PARSE_BAD_LETTER, nullptr},
        parse_case{chess_setup, PROMOTE, "e7e8k", PARSE_BAD_LETTER, nullptr},
        parse_case{chess_setup, PROMOTE, "e7e8x", PARSE_BAD_LETTER, nullptr},
        parse_case{chess_setup, PROMOTE, "e1e2q", PARSE_BAD_LETTER, nullptr},
        // Becoming the piece it takes is a promotion all the same (Berolina pawns take straight).
        parse_case{chess_setup, "k2n4/4P3/8/8/8/8/8/4K3 w - -", "e7d8n", PARSE_FOUND, " e7xd8N"},
        parse_case{chess_setup, "k2n4/4P3/8/8/8/8/8/4K3 w - -", "e7d8", PARSE_BAD_LETTER, nullptr},
        parse_case{berolina_setup, "k3r3/4P3/8/8/8/8/8/4K3 w - -", "e7e8r", PARSE_FOUND, " e7xe8R"},
        parse_case{spartan_setup, ONE_SPARTAN_KING, "e2d1K", PARSE_FOUND, " e2-d1K"},
        parse_case{spartan_setup, ONE_SPARTAN_KING, "e2d1k", PARSE_FOUND, " e2-d1K"},
        parse_case{spartan_setup, ONE_SPARTAN_KING, "e2f1g", PARSE_FOUND, " e2-f1G"},
        // With two kings left the king choice is not there, and no king move may stand in for it.
        parse_case{spartan_setup, TWO_SPARTAN_KINGS, "e2d1k", PARSE_BAD_LETTER, nullptr},
        parse_case{chess_setup, CASTLE, "O-O", PARSE_FOUND, "O-O"},
        parse_case{chess_setup, CASTLE, "O-O+", PARSE_FOUND, "O-O"},
        parse_case{chess_setup, CASTLE, "O-O-O", PARSE_FOUND, "O-O-O"},
        parse_case{chess_setup, CASTLE, "O-O-O+", PARSE_FOUND, "O-O"},
        parse_case{chess_setup, CASTLE, "e1g1", PARSE_FOUND, "O-O"},
        parse_case{chess_setup, KING_SIDE_ONLY, "O-O-O", PARSE_NOT_FOUND, nullptr},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "e1g1", PARSE_FOUND, "O-O"},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "h1e1h", PARSE_FOUND, "O-O/Hh1"},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "e1g1h", PARSE_FOUND, "O-O/He1"},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "a1e1e", PARSE_FOUND, "O-O-O/Ea1"},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "e1c1E", PARSE_FOUND, "O-O-O/Ee1"},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "h1e1q", PARSE_BAD_LETTER, nullptr},
        parse_case{seirawan_setup, SEIRAWAN_CASTLE, "h1d1h", PARSE_NOT_FOUND, nullptr},
        parse_case{seirawan_setup, START, "g1f3h", PARSE_FOUND, "Ng1-f3/Hg1"},
        parse_case{seirawan_setup, START, "g1f3E", PARSE_FOUND, "Ng1-f3/Eg1"},
        parse_case{seirawan_setup, START, "g1f3", PARSE_FOUND, "Ng1-f3"},
        parse_case{seirawan_setup, START, "g1f3q", PARSE_BAD_LETTER, nullptr},
        parse_case{seirawan_setup, START, "e2e4h", PARSE_BAD_LETTER, nullptr}));

// Drops are never generated, so a hand-made list holds one.
TEST(Notation, ParseDrop) {
  game_ptr game = make_game(chess_setup, START);
  movelist_t list;
  movelist_clear(&list);
  move_t drop = 1ull << 2 | entry_at(make_entry(KNIGHT, WHITE, sq("f3")), 0);
  movelist_add(&list, drop);
  for (const char* text : {"N@f3", "n@f3"}) {
    parse_result_t result = parse_move(&list, text);
    EXPECT_EQ(result.status, PARSE_FOUND) << text;
    EXPECT_EQ(result.move, drop) << text;
  }
  for (const char* text : {"N@f4", "B@f3", "N@", "N@z9", "?@f3"})
    EXPECT_EQ(parse_move(&list, text).status, PARSE_NOT_FOUND) << text;
}

}  // namespace
