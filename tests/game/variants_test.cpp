/*
 * Checks that each variant's set-up fills in the game record it returns and also rewrites the
 * process-wide tables: letters, names, promotion masks and pawn kinds. Those tables describe the
 * variant set up last, not a particular game, so checks on them must run before the next set-up. A
 * set-up yields only a record; game_reset must follow before the board can be used, and game_free
 * ends it. The fixture puts the start-up tables back after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "game/attacks.h"
#include "game/fen.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/notation.h"
#include "game/pieces.h"
#include "game/variants.h"
#include "movegen/generator.h"
#include "movegen/move_lists.h"
#include "search/tt.h"
#include "tests/game/startup_tables.h"

namespace {

using setup_t = game_t* (*)();

struct variant_case_t {
  setup_t setup;
  const char* name;
  const char* start_fen;
  pawn_kind_t north, south;
  // One character per piece type, the type being the index; a space means the side has no letter
  // for it.
  const char* white;
  const char* black;
  const char* notation;
  const char* south_pawn_name;
  const char* warlord_name;
  const char* rook_knight_name;
  // Bit n allows promotion to type n: 0x001E is bits 1 to 4, N B R Q in the white letters.
  // Seirawan's 0x141E adds bits 10 and 12, its H and E; Spartan's 0x0F80 is bits 7 to 11, l c g w
  // k.
  uint16_t promote_white, promote_black;
};

const char* const ORTHODOX_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

const variant_case_t VARIANTS[] = {
    {chess_setup, "Chess", ORTHODOX_START, PAWN_ORTHODOX, PAWN_ORTHODOX, "PNBRQK       ",
     " nbrqkp      ", " NBRQK LCGWKM", "Pawn", "Warlord", "R+N", 0x001E, 0x001E},
    {berolina_setup, "Berolina chess", ORTHODOX_START, PAWN_BEROLINA, PAWN_BEROLINA,
     "PNBRQK       ", " nbrqkp      ", " NBRQK LCGWKM", "Pawn", "Warlord", "R+N", 0x001E,
     0x001E},
    {seirawan_setup, "Seirawan chess",
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq -", PAWN_ORTHODOX,
     PAWN_ORTHODOX, "PNBRQK    H E", " nbrqkp   h e", " NBRQK LCGHKE", "Pawn", "Hawk", "Elephant",
     0x141E, 0x141E},
    {spartan_setup, "Spartan chess", "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -",
     PAWN_ORTHODOX, PAWN_HOPLITE, "PNBRQK       ", "      hlcgwk ", " NBRQK LCGWKM", "Hoplite",
     "Warlord", "R+N", 0x001E, 0x0F80},
};

class Variants : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    init_hash_keys();
    init_square_names(8, 8);
  }
  // Runs even when an ASSERT ends a test early. The start-up state is not that of chess: Black has
  // hoplites and promotes by 0x0F80.
  void TearDown() override { startup_tables::restore(); }

  static void expect_tables_of(const variant_case_t& v) {
    SCOPED_TRACE(v.name);
    EXPECT_STREQ(white_letters, v.white);
    EXPECT_STREQ(black_letters, v.black);
    EXPECT_STREQ(notation_letters, v.notation);
    EXPECT_STREQ(piece_names[SOUTH_PAWN], v.south_pawn_name);
    EXPECT_STREQ(piece_names[WARLORD], v.warlord_name);
    EXPECT_STREQ(piece_names[ROOK_KNIGHT], v.rook_knight_name);
    EXPECT_STREQ(piece_names[KNIGHT], "Knight");
    EXPECT_EQ(promotion_types[WHITE], v.promote_white);
    EXPECT_EQ(promotion_types[BLACK], v.promote_black);
    EXPECT_EQ(pawn_kinds[0], v.north);
    EXPECT_EQ(pawn_kinds[1], v.south);
  }
};

TEST_F(Variants, EachSetUpWritesItsRecordAndTables) {
  for (const variant_case_t& v : VARIANTS) {
    game_t* game = v.setup();
    ASSERT_NE(game, nullptr) << v.name;
    EXPECT_STREQ(game->variant_name, v.name);
    EXPECT_STREQ(game->start_fen, v.start_fen);
    // Not reset yet: no position, no per-ply arrays, no table.
    EXPECT_EQ(game->tt, nullptr);
    // The size is set before any table exists, so a caller can still change it between set-up and
    // reset.
    EXPECT_EQ(game->tt_entries, DEFAULT_TT_ENTRIES);
    EXPECT_EQ(game->move_history, nullptr);
    EXPECT_EQ(game->board.occupied, 0u);
    expect_tables_of(v);
    game_free(game);
  }
}

// Every order of set-ups leaves exactly the tables of the last one: nothing of Seirawan's Hawk
// and Elephant survives into the next variant.
TEST_F(Variants, LastSetUpKeepsItsTables) {
  for (const variant_case_t& first : VARIANTS)
    for (const variant_case_t& second : VARIANTS) {
      game_free(first.setup());
      game_free(second.setup());
      // Both games are already freed here: the tables must outlive the game whose set-up wrote
      // them.
      expect_tables_of(second);
    }
}

// After Seirawan, Spartan reads and writes the warlord as "W" again, also as a promotion letter.
TEST_F(Variants, SpartanAfterSeirawanTakesWAsTheWarlord) {
  game_free(seirawan_setup());
  game_t* game = spartan_setup();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game_reset(game));
  read_fen(game, "4k3/8/8/8/8/8/3h4/K7 b - -");  // a hoplite on d2, promoting on c1 or e1
  movelist_t list;
  generate_all_moves(&list, &game->board, BLACK);
  for (const char* text : {"d2e1w", "d2e1W"}) {
    parse_result_t parsed = parse_move(&list, text);
    ASSERT_EQ(parsed.status, PARSE_FOUND) << text;
    // The first drop is the piece placed on the board, so it carries the promoted type and not the
    // hoplite.
    EXPECT_EQ(entry_type(move_drop(parsed.move, 0)), WARLORD) << text;
    EXPECT_EQ(entry_square(move_drop(parsed.move, 0)), make_square(4, 0)) << text;
    EXPECT_EQ(std::string(move_to_text(parsed.move, nullptr)), " d2-e1W") << text;
  }
  EXPECT_EQ(parse_move(&list, "d2e1h").status, PARSE_BAD_LETTER);  // no Hawk in Spartan
  game_free(game);
}

TEST_F(Variants, StartPositionsAfterReset) {
  struct start_case_t {
    setup_t setup;
    bitboard_t black_royals;
    uint16_t holdings;  // of each side
    int legal_first_moves;
  };
  // Chess has 16 pawn and 4 knight moves. Berolina pawns have 14 single and 12 double diagonal
  // steps, so 26 + 4 = 30. Seirawan adds a copy of each of the 4 knight moves for each of 2 pieces
  // in hand: 20 + 8 = 28.
  const start_case_t cases[] = {
      {chess_setup, 1ull << 60, 0, 20},
      {berolina_setup, 1ull << 60, 0, 30},
      {seirawan_setup, 1ull << 60, (1 << WARLORD) | (1 << ROOK_KNIGHT), 28},
      {spartan_setup, (1ull << 58) | (1ull << 61), 0, 20},
  };
  for (const start_case_t& c : cases) {
    game_t* game = c.setup();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game_reset(game));
    const board_t& b = game->board;
    SCOPED_TRACE(game->variant_name);
    // Spartan kings, on c8 and f8, have their letter at index 11 and the orthodox king at index 5,
    // so both types are taken together.
    EXPECT_EQ(b.by_side[BLACK] & (b.by_type[KING] | b.by_type[SECOND_KING]), c.black_royals);
    EXPECT_EQ(b.by_side[WHITE] & (b.by_type[KING] | b.by_type[SECOND_KING]), 1ull << 4);
    EXPECT_EQ(b.holdings[WHITE], c.holdings);
    EXPECT_EQ(b.holdings[BLACK], c.holdings);
    EXPECT_EQ(b.by_side[WHITE], 0xFFFFull);
    EXPECT_EQ(b.by_side[BLACK], 0xFFFF000000000000ull);
    movelist_t list;
    generate_all_moves(&list, &b, WHITE);
    // Outside check the generator may also list moves that expose the king; no first move here
    // does, so the count equals the legal one.
    EXPECT_EQ(list.count, c.legal_first_moves);
    game_free(game);
  }
}

// The standard numbering of the Fischer random start positions: known arrays at both ends and in
// between, and all 960 distinct, with the bishops on squares of both colours and the king
// between the rooks.
TEST_F(Variants, FischerRandomStartPositions) {
  const struct {
    int number;
    const char* fen;
  } known[] = {
      {0, "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq -"},
      {518, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
      {959, "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w KQkq -"},
      {1, "bqnbnrkr/pppppppp/8/8/8/8/PPPPPPPP/BQNBNRKR w KQkq -"},
  };
  // The FEN takes 52 characters and a terminating zero.
  char fen[64];
  for (const auto& k : known) {
    fischerandom_start_fen(k.number, fen);
    EXPECT_STREQ(fen, k.fen) << k.number;
  }
  std::set<std::string> arrays;
  for (int number = 0; number < FISCHERANDOM_POSITIONS; number++) {
    fischerandom_start_fen(number, fen);
    // The first eight characters are Black's back rank, in lower case; the set drops repeats, so
    // its final size counts distinct arrays.
    std::string rank(fen, 8);
    arrays.insert(rank);
    size_t b1 = rank.find('b'), b2 = rank.rfind('b');
    // On one rank, squares differ in colour exactly when their file indices differ in parity:
    // array 518 has bishops at 2 and 5.
    EXPECT_NE(b1 % 2, b2 % 2) << rank;
    size_t r1 = rank.find('r'), r2 = rank.rfind('r'), king = rank.find('k');
    EXPECT_TRUE(r1 < king && king < r2) << rank;
  }
  EXPECT_EQ(arrays.size(), 960u);

  // The set-up takes its array from this global, so it must be assigned first.
  fischerandom_start = 0;
  game_t* game = fischerandom_setup();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game_reset(game));
  EXPECT_STREQ(game->start_fen, known[0].fen);
  EXPECT_STREQ(game->variant_name, "Fischer random chess");
  movelist_t list;
  generate_all_moves(&list, &game->board, WHITE);
  EXPECT_EQ(list.count, 20);
  game_free(game);
  // restore() does not assign this number, so the test puts it back itself.
  fischerandom_start = ORTHODOX_ARRAY_NUMBER;
}

// Set-up, reset and free, repeated: nothing leaks (the sanitizer build checks) or goes stale.
TEST_F(Variants, RepeatedSetUpsAndResets) {
  for (int round = 0; round < 3; round++)
    for (const variant_case_t& v : VARIANTS) {
      game_t* game = v.setup();
      ASSERT_NE(game, nullptr);
      // Must come before the reset, which allocates the table by this count.
      game->tt_entries = 1 << 10;
      ASSERT_TRUE(game_reset(game));
      // The second reset meets arrays and a table that already exist, and must neither leak them
      // nor change the table's size.
      ASSERT_TRUE(game_reset(game));
      EXPECT_EQ(game->tt->entry_count, 1u << 10);
      game_free(game);
    }
}

}  // namespace
