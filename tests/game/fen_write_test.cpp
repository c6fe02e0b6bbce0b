#include "game/fen_write.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "front/engine/move_entry.h"
#include "game/attacks.h"
#include "game/fen.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "movegen/perft.h"
#include "tests/game/odd_fen_texts.h"
#include "tests/game/startup_tables.h"

namespace {

using setup_t = game_t* (*)();

const setup_t SETUPS[] = {chess_setup, berolina_setup, seirawan_setup, spartan_setup};

constexpr bitboard_t BACK_RANKS = 0xFF000000000000FFull;
// King and rook squares of the four wings.
constexpr bitboard_t WINGS[] = {0x90ull, 0x11ull, 0x9000000000000000ull, 0x1100000000000000ull};

std::string text_of(const game_t* game) {
  char text[FEN_TEXT_SIZE];
  size_t length = write_fen(game, text, sizeof text);
  EXPECT_LT(length, sizeof text);
  return text;
}

// The text without its move number, which a position read back starts again at 1.
std::string without_move_number(const std::string& text) { return text.substr(0, text.rfind(' ')); }

class FenWrite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  void TearDown() override {
    game_free(game);
    game_free(copy);
    startup_tables::restore();
  }

  // Fresh records of the variant for the original and for the copy read back.
  void start(setup_t setup) {
    game_free(game);
    game_free(copy);
    game = make_record(setup);
    copy = make_record(setup);
  }

  static game_t* make_record(setup_t setup) {
    game_t* record = setup();
    EXPECT_NE(record, nullptr);
    record->tt_entries = 1;
    EXPECT_TRUE(game_reset(record));
    return record;
  }

  // Write the game's position, read it into the copy and compare what a FEN carries (not the
  // key: a game's key counts the pieces gated from hand, a position read from text does not). Unmoved
  // back-rank pieces all matter while pieces are in hand (they may gate); otherwise only the
  // wings whose king and rook are both unmoved do.
  void expect_round_trip(const std::string& what) {
    SCOPED_TRACE(what);
    const std::string text = text_of(game);
    read_fen(copy, text.c_str());
    const board_t& a = game->board;
    const board_t& b = copy->board;
    SCOPED_TRACE(text);
    for (int t = 0; t < PIECE_TYPE_COUNT; t++) EXPECT_EQ(a.by_type[t], b.by_type[t]) << "type " << t;
    EXPECT_EQ(a.by_side[WHITE], b.by_side[WHITE]);
    EXPECT_EQ(a.by_side[BLACK], b.by_side[BLACK]);
    EXPECT_EQ(a.occupied, b.occupied);
    for (int s = 0; s < SQUARE_COUNT; s++) {
      if (a.occupied >> s & 1) {
        EXPECT_EQ(a.piece_at[s], b.piece_at[s]) << "square " << s;
      }
    }
    EXPECT_EQ(a.side_to_move, b.side_to_move);
    EXPECT_EQ(a.holdings[WHITE], b.holdings[WHITE]);
    EXPECT_EQ(a.holdings[BLACK], b.holdings[BLACK]);
    EXPECT_EQ(a.ep_square, b.ep_square);
    EXPECT_EQ(a.ep_victim, b.ep_victim);
    EXPECT_EQ(a.fifty_counter, b.fifty_counter);
    EXPECT_EQ(a.in_check, b.in_check);
    const bitboard_t unmoved_a = a.unmoved & a.occupied & BACK_RANKS, unmoved_b = b.unmoved & BACK_RANKS;
    if (a.holdings[WHITE] | a.holdings[BLACK]) {
      EXPECT_EQ(unmoved_a, unmoved_b);
    } else {
      for (bitboard_t wing : WINGS)
        EXPECT_EQ((unmoved_a & wing) == wing, (unmoved_b & wing) == wing) << "wing " << wing;
    }
    // Written again, the copy gives the same text.
    EXPECT_EQ(without_move_number(text_of(copy)), without_move_number(text));
  }

  game_t* game = nullptr;
  game_t* copy = nullptr;
};

struct text_case_t {
  setup_t setup;
  const char* fen;
  const char* written;
};

TEST_F(FenWrite, WritesEveryFieldInTheReadersForm) {
  const text_case_t cases[] = {
      {chess_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {chess_setup, "r3k2r/8/8/8/4P3/8/8/R3K1R1 b Qk e3 17 40", "r3k2r/8/8/8/4P3/8/8/R3K1R1 b Qk e3 17 1"},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      // Berolina: the victim of a diagonal double step is named after the target.
      {berolina_setup, "rnbqkbnr/pppppppp/8/8/4P3/8/PP1PPPPP/RNBQKBNR b KQkq d3 0 1",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PP1PPPPP/RNBQKBNR b KQkq d3e4 0 1"},
      // Read with the landing square first, written in the engine's own order.
      {berolina_setup, "rnbqkbnr/pp1ppppp/8/p7/2P5/8/PPPP1PPP/RNBQKBNR w KQkq a5b6 0 2",
       "rnbqkbnr/pp1ppppp/8/p7/2P5/8/PPPP1PPP/RNBQKBNR w KQkq b6a5 0 1"},
      // Seirawan: gating rights as file letters while pieces are in hand, as GUIs write them.
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1"},
      {seirawan_setup, "r3k2r/8/8/8/8/8/8/R3K2R [He] b Eh -", "r3k2r/8/8/8/8/8/8/R3K2R[He] b Eh - 0 1"},
      // Only the wings may gate, but without a file letter the reader would let b1 gate too: a
      // letter that changes nothing (here the a1 rook's) says the field is to be read strictly.
      {seirawan_setup, "r3k2r/8/8/8/8/8/8/RN2K2R [H] w KQkqE -", "r3k2r/8/8/8/8/8/8/RN2K2R[H] w KQAkq - 0 1"},
      // Nothing in hand: the castling rights alone.
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -",
       "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
  };
  for (const text_case_t& c : cases) {
    start(c.setup);
    read_fen(game, c.fen);
    EXPECT_EQ(text_of(game), c.written) << c.fen;
    expect_round_trip(c.fen);
  }
}

TEST_F(FenWrite, MoveNumberCountsFromTheSetUp) {
  start(chess_setup);
  const char* moves[] = {"e2e4", "e7e5", "g1f3"};
  const char* expected[] = {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                            "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
                            "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"};
  init_square_names(8, 8);
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(enter_move(game, moves[i]));
    EXPECT_EQ(text_of(game), expected[i]);
  }
  read_fen(game, "4k3/8/8/8/8/8/8/4K3 b - -");
  ASSERT_TRUE(enter_move(game, "e8d8"));
  EXPECT_EQ(text_of(game), "3k4/8/8/8/8/8/8/4K3 w - - 1 2");
}

TEST_F(FenWrite, TextIsCutToTheBuffer) {
  start(seirawan_setup);
  const std::string whole = text_of(game);
  char small[12];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(write_fen(game, small, sizeof small), whole.size());
  EXPECT_EQ(std::string(small), whole.substr(0, sizeof small - 1));
  char none = 'x';
  EXPECT_EQ(write_fen(game, &none, 0), whole.size());
  EXPECT_EQ(none, 'x');
}

// Whatever the lenient reader made of a text, writing and reading it again keeps it.
TEST_F(FenWrite, OddPositionsSurviveTheRoundTrip) {
  const std::vector<std::string> texts = odd_fen_texts();
  for (setup_t setup : SETUPS) {
    start(setup);
    for (const std::string& text : texts) {
      read_fen(game, text.c_str());
      expect_round_trip(std::string(game->variant_name) + ": " + text.substr(0, 80));
      if (HasFailure()) return;
    }
  }
}

// Positions of random games of every variant: each one written, read back and compared, and at
// a few of them the move tree three plies deep counted on both.
TEST_F(FenWrite, RandomGamesSurviveTheRoundTrip) {
  constexpr int GAMES = 12, PLIES = 120;
  std::mt19937 random(20240611);
  for (setup_t setup : SETUPS) {
    for (int g = 0; g < GAMES; g++) {
      start(setup);
      for (int ply = 0; ply < PLIES; ply++) {
        expect_round_trip(std::string(game->variant_name) + " game " + std::to_string(g) + " ply " +
                          std::to_string(ply));
        if (HasFailure()) return;
        if (g < 2 && (ply == 9 || ply == 30)) {
          ASSERT_TRUE(game_reserve_history(game));
          ASSERT_TRUE(game_reserve_history(copy));
          EXPECT_EQ(perft(game, 3), perft(copy, 3)) << game->variant_name << " ply " << ply;
        }
        movelist_t list;
        movelist_clear(&list);
        generate_all_moves(&list, &game->board, game->board.side_to_move);
        ASSERT_TRUE(game_reserve_history(game));
        keep_legal_moves(game, &list);
        if (list.count == 0) break;
        make_move(game, list.moves[random() % unsigned(list.count)]);
      }
    }
  }
}

}  // namespace
