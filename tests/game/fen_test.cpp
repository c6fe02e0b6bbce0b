#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/fen.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "search/tt.h"
#include "tests/game/odd_fen_texts.h"
#include "tests/game/startup_tables.h"

namespace {

using setup_t = game_t* (*)();

int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

bitboard_t on(std::initializer_list<const char*> names) {
  bitboard_t set = 0;
  for (const char* n : names) set |= 1ull << sq(n);
  return set;
}

// The key of a set-up position: its pieces and the side to move; holdings count for nothing.
uint64_t placement_key(const board_t& b) {
  uint64_t key = b.side_to_move == BLACK ? side_key : 0;
  for (int s = 0; s < 64; ++s)
    if (b.occupied >> s & 1) key ^= piece_keys[b.piece_at[s]][(b.by_side[1] >> s) & 1][s];
  return key;
}

class Fen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  void TearDown() override {
    game_free(game);
    startup_tables::restore();
  }

  // A fresh record of the variant (its tables in force) with the text read into it, which must
  // be accepted; an empty board when the text is null.
  const board_t& read(setup_t setup, const char* text, fen_source_t source = FEN_OWN_TEXT) {
    game_free(game);
    game = setup();
    EXPECT_NE(game, nullptr);
    EXPECT_TRUE(game_alloc_history(game, INITIAL_HISTORY_PLIES));
    if (text) {
      EXPECT_EQ(read_fen(game, text, source), FEN_OK) << text;
    }
    return game->board;
  }

  game_t* game = nullptr;
};

TEST_F(Fen, ChessStartPosition) {
  const board_t& b = read(chess_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  EXPECT_EQ(b.side_to_move, WHITE);
  EXPECT_EQ(b.occupied, 0xFFFF00000000FFFFull);
  EXPECT_EQ(b.by_side[WHITE], 0xFFFFull);
  EXPECT_EQ(b.unmoved, 0xFF000000000000FFull);
  EXPECT_EQ(b.by_type[NORTH_PAWN], 0xFF00ull);           // "P" is type 0
  EXPECT_EQ(b.by_type[SOUTH_PAWN], 0x00FF000000000000ull);  // "p" is type 6
  EXPECT_EQ(b.by_type[KING], on({"e1", "e8"}));
  EXPECT_EQ(b.piece_at[sq("d8")], QUEEN);
  EXPECT_EQ(b.ep_square, 0);
  EXPECT_EQ(b.ep_victim, 0);
  EXPECT_EQ(b.fifty_counter, 0);
  EXPECT_EQ(b.in_check, 0);
  EXPECT_EQ(b.holdings[0] | b.holdings[1], 0);
  EXPECT_EQ(b.hash_key, placement_key(b));
  EXPECT_EQ(game->ply_count, 0u);
  EXPECT_EQ(count_repetitions(game), 0u);
}

struct unmoved_case_t {
  const char* fen;
  bitboard_t unmoved;
};

TEST_F(Fen, CastlingFieldDecidesWhichBackRankPiecesAreUnmoved) {
  const unmoved_case_t cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", on({"a1", "e1", "h1", "a8", "e8", "h8"})},
      // Only the king's wing; pieces other than kings and corner pieces keep their status.
      {"r3k2r/8/8/8/8/8/8/RN2K2R w K -", on({"b1", "e1", "h1"})},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - -", 0},
      {"rn2k2r/8/8/8/8/8/8/R3K2R b - -", on({"b8"})},
      // Rights whose king or rook is not at home are dropped.
      {"r3k2r/8/8/8/8/8/8/B3K2N w KQkq -", on({"a8", "e8", "h8"})},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq -", on({"a8", "e8", "h8"})},
      // Castling and en passant fields absent (a number follows): everything stays unmoved.
      {"r3k2r/8/8/8/8/8/8/R3K2R w 0 1", on({"a1", "e1", "h1", "a8", "e8", "h8"})},
      // Text ending after the side to move: no castling field, so no rights.
      {"r3k2r/8/8/8/8/8/8/R3K2R w", 0},
      // Only ranks 1 and 8 keep the status.
      {"4k3/p7/8/8/8/8/P7/4K3 w 5 1", on({"e1", "e8"})},
      // Rights for empty squares mark nothing, not even the king.
      {"4k3/8/8/8/8/8/8/4K3 w KQkq -", 0},
      {"4k3/8/8/8/8/8/8/3K4 w KQ -", 0},
  };
  for (const unmoved_case_t& c : cases) EXPECT_EQ(read(chess_setup, c.fen).unmoved, c.unmoved) << c.fen;
}

// File letters in the castling field (A-H for rank 1, a-h for rank 8) name the back-rank pieces
// that may still gate, as GUIs write Seirawan positions: then a piece that moved and came back,
// having no letter, loses its status on both back ranks. A field without them reads as before.
TEST_F(Fen, FileLettersNameTheUnmovedBackRankPieces) {
  const bitboard_t back_ranks = 0xFF000000000000FFull;
  const char* const board = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w ";
  const unmoved_case_t cases[] = {
      {"KQBCDFGkqbcdfg - 0 1", back_ranks},
      {"KQkq - 0 1", back_ranks},  // no file letters: today's reading
      {"KQBCDFkqbcdfg - 0 1", back_ranks & ~on({"g1"})},
      // Letters for one side only: the other side's pieces keep only what K/Q/k/q give them.
      {"KQBCDFGkq - 0 1", 0xFFull | on({"a8", "e8", "h8"})},
      {"BCDFGbcdfg - 0 1", back_ranks & ~on({"a1", "e1", "h1", "a8", "e8", "h8"})},
      {"Eh - 0 1", on({"e1", "h8"})},
      {"Kb - 0 1", on({"e1", "h1", "b8"})},
  };
  for (const unmoved_case_t& c : cases) {
    const std::string fen = std::string(board) + c.fen;
    EXPECT_EQ(read(seirawan_setup, fen.c_str()).unmoved, c.unmoved) << c.fen;
  }
  // Letters for empty squares mark nothing.
  EXPECT_EQ(read(seirawan_setup, "4k3/8/8/8/8/8/8/4K3 [H] w ABCDEFGHabcdefgh -").unmoved,
            on({"e1", "e8"}));
}

// A field as UCI front ends write it names every piece that may gate: while pieces are in hand,
// one without file letters leaves only the kings and rooks of its wing letters unmoved.
TEST_F(Fen, NamedGatesWithoutFileLettersLeaveOnlyTheWings) {
  const bitboard_t back_ranks = 0xFF000000000000FFull;
  const bitboard_t wings = on({"a1", "e1", "h1", "a8", "e8", "h8"});
  const struct {
    const char* fen;
    bitboard_t unmoved;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQkq - 0 1", wings},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w Kq - 0 1", on({"e1", "h1", "a8", "e8"})},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w - - 0 1", 0},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1", back_ranks},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQDkq - 0 1", wings | on({"d1"})},
      // With empty hands nothing may gate: the field reads as ever.
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[-] w KQkq - 0 1", back_ranks},
  };
  for (const auto& c : cases)
    EXPECT_EQ(read(seirawan_setup, c.fen, FEN_FROM_UCI).unmoved, c.unmoved) << c.fen;
}

struct ep_case_t {
  const char* what;
  setup_t setup;
  const char* fen;
  const char* target;  // "-": read without en passant; null: refused
  const char* victim;
};

TEST_F(Fen, EnPassantFieldsAreReadAgainstTheBoard) {
  const ep_case_t cases[] = {
      {"e3, black to move", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "e3", "e4"},
      {"d6, white to move", chess_setup,
       "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "d6", "d5"},
      {"field at the end of the text", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "e3", "e4"},
      {"four characters that fit", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3e4 0 1", "e3", "e4"},
      {"four characters, victim first", chess_setup,
       "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e5e6 0 2", "e6", "e5"},
      {"no pawn in front of the target", chess_setup,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", nullptr, nullptr},
      {"pawn of the side to move", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", nullptr, nullptr},
      {"target occupied", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/4N3/PPPP1PPP/RNBQKB1R b KQkq e3 0 1", nullptr, nullptr},
      {"start square occupied", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPPQPPP/RNB1KBNR b KQkq e3 0 1", nullptr, nullptr},
      {"victim square holds a knight", chess_setup,
       "rnbqkbnr/pppppppp/8/8/4N3/8/PPPP1PPP/RNBQKB1R b KQkq e3 0 1", nullptr, nullptr},
      {"named victim cannot have passed the target", chess_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq e3d4 0 1", nullptr, nullptr},
      {"target off the double-step ranks", chess_setup,
       "rnbqkbnr/pppppppp/8/4P3/8/8/PPPP1PPP/RNBQKBNR b KQkq e4 0 1", nullptr, nullptr},
      {"garbage field", chess_setup, "4k3/8/8/8/4P3/8/8/4K3 b - z9 0 1", nullptr, nullptr},
      {"field cut short", chess_setup, "4k3/8/8/8/4P3/8/8/4K3 b - e", nullptr, nullptr},
      {"four-character field cut short", chess_setup, "4k3/8/8/8/4P3/8/8/4K3 b - e3e", nullptr,
       nullptr},
      {"field running on", chess_setup, "4k3/8/8/8/4P3/8/8/4K3 b - e3e4e5 0 1", nullptr, nullptr},
      // Berolina pawns double-step diagonally: c2-e4 passes d3, f2-d4 passes e3.
      {"Berolina d3 after c2-e4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PP1PPPPP/RNBQKBNR b KQkq d3 0 1", "d3", "e4"},
      {"Berolina e3d4 after f2-d4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPPPP1PP/RNBQKBNR b KQkq e3d4 0 1", "e3", "d4"},
      {"Berolina e3 after f2-d4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPPPP1PP/RNBQKBNR b KQkq e3 0 1", "e3", "d4"},
      {"Berolina e6 after d7-f5", berolina_setup,
       "rnbqkbnr/ppp1pppp/8/5p2/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 2", "e6", "f5"},
      // Other tools write the two squares in board order, the landing square first for black.
      {"Berolina b6a5 after c7-a5", berolina_setup,
       "rnbqkbnr/pp1ppppp/8/p7/2P5/8/PPPP1PPP/RNBQKBNR w KQkq b6a5 0 2", "b6", "a5"},
      {"Berolina a5b6 after c7-a5", berolina_setup,
       "rnbqkbnr/pp1ppppp/8/p7/2P5/8/PPPP1PPP/RNBQKBNR w KQkq a5b6 0 2", "b6", "a5"},
      {"Berolina d4e3 after f2-d4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPPPP1PP/RNBQKBNR b KQkq d4e3 0 1", "e3", "d4"},
      {"Berolina a5b6 with the pawn on b5", berolina_setup,
       "rnbqkbnr/pp1ppppp/8/1p6/2P5/8/PPPP1PPP/RNBQKBNR w KQkq a5b6 0 2", nullptr, nullptr},
      {"Berolina a5a6, no target", berolina_setup,
       "rnbqkbnr/pp1ppppp/8/p7/2P5/8/PPPP1PPP/RNBQKBNR w KQkq a5a6 0 2", nullptr, nullptr},
      // A double step is named but not which: no capture rather than a guess.
      {"Berolina d3 with two pawns that fit", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/2P1P3/8/PP1P1PPP/RNBQKBNR b KQkq d3 0 1", "-", "-"},
      {"Berolina straight double step does not exist", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3e4 0 1", nullptr, nullptr},
      // Hoplite two-square moves are leaps, never double steps.
      {"Spartan hoplite leap", spartan_setup,
       "lgkcckwl/h1hhhhhh/8/3h4/8/8/PPPPPPPP/RNBQKBNR w KQ c6 0 1", nullptr, nullptr},
      {"Spartan white double step", spartan_setup,
       "lgkcckwl/hhhhhhhh/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQ e3 0 1", "e3", "e4"},
  };
  for (const ep_case_t& c : cases) {
    game_free(game);
    game = c.setup();
    ASSERT_TRUE(game_reset(game));
    fen_error_t error = read_fen(game, c.fen);
    if (!c.target && !c.victim) {
      EXPECT_EQ(error, FEN_EN_PASSANT) << c.what;
      continue;
    }
    EXPECT_EQ(error, FEN_OK) << c.what;
    EXPECT_EQ(game->board.ep_square, c.target == std::string("-") ? 0 : sq(c.target)) << c.what;
    EXPECT_EQ(game->board.ep_victim, c.target == std::string("-") ? 0 : sq(c.victim)) << c.what;
  }
}

// Read as XBoard plays a loaded position, a target alone of a diagonal double step gives no
// capture; four characters and straight double steps keep it.
TEST_F(Fen, VoidDiagonalEnPassantDropsOnlyTheTargetAloneOfADiagonalStep) {
  const ep_case_t cases[] = {
      {"Berolina e3 after f2-d4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPPPP1PP/RNBQKBNR b KQkq e3 0 1", "-", "-"},
      {"Berolina e3d4 after f2-d4", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/3P4/8/PPPPP1PP/RNBQKBNR b KQkq e3d4 0 1", "e3", "d4"},
      {"chess e3", chess_setup, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       "e3", "e4"},
      {"Berolina field that fits no pawn", berolina_setup,
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", nullptr, nullptr},
  };
  for (const ep_case_t& c : cases) {
    game_free(game);
    game = c.setup();
    ASSERT_TRUE(game_reset(game));
    fen_error_t error = read_fen(game, c.fen, FEN_FROM_XBOARD);
    if (!c.target) {
      EXPECT_EQ(error, FEN_EN_PASSANT) << c.what;
      continue;
    }
    EXPECT_EQ(error, FEN_OK) << c.what;
    bool none = c.target == std::string("-");
    EXPECT_EQ(game->board.ep_square, none ? 0 : sq(c.target)) << c.what;
    EXPECT_EQ(game->board.ep_victim, none ? 0 : sq(c.victim)) << c.what;
  }
}

struct refused_case_t {
  setup_t setup;
  const char* fen;
  fen_error_t error;
};

// Texts that are no sound position of the variant in force are refused with the reason, and the
// game keeps the position it had.
TEST_F(Fen, UnsoundTextsAreRefusedAndLeaveTheGame) {
  const refused_case_t cases[] = {
      {chess_setup, "", FEN_BOARD_SHAPE},
      {chess_setup, "   ", FEN_BOARD_SHAPE},
      {chess_setup, " [HEhe] w", FEN_BOARD_SHAPE},
      {chess_setup, "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", FEN_BOARD_SHAPE},
      {chess_setup, "rnbqkbn/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", FEN_BOARD_SHAPE},
      {chess_setup, "4k3/9/8/8/8/8/8/4K3 w - -", FEN_BOARD_SHAPE},
      {chess_setup, "4k3/08/8/8/8/8/8/4K3 w - -", FEN_BOARD_SHAPE},
      {chess_setup, "4k3/44/8/8/8/8/8/4K3 w - -", FEN_BOARD_SHAPE},  // one count of 44
      {chess_setup, "4k3/8/8/8/8/8/4K3 w - -", FEN_BOARD_SHAPE},       // seven ranks
      {chess_setup, "4k3/8/8/8/8/8/8/8/4K3 w - -", FEN_BOARD_SHAPE},   // nine ranks
      {chess_setup, "4k3/8/8/8/8/8/8/4K3/ w - -", FEN_BOARD_SHAPE},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 [] w - -", FEN_OK},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3[-] w - -", FEN_OK},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 [H] w - -", FEN_PIECE_LETTER},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 [Q] w - -", FEN_HAND},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 [Q", FEN_HAND},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 [Q w - -", FEN_PIECE_LETTER},
      {chess_setup, "4k3/8/8/4x3/8/8/8/4K3 w - -", FEN_PIECE_LETTER},
      {chess_setup, "4k3/8/8/4h3/8/8/8/4K3 w - -", FEN_PIECE_LETTER},
      {chess_setup, "8/8/8/8/8/8/8/8 w - -", FEN_ROYAL_PIECES},
      {chess_setup, "8/8/8/8/8/8/8/4K3 w - -", FEN_ROYAL_PIECES},
      {chess_setup, "4k3/8/8/8/8/8/8/3KK3 w - -", FEN_ROYAL_PIECES},
      {chess_setup, "3kk3/8/8/8/8/8/8/4K3 w - -", FEN_ROYAL_PIECES},
      {chess_setup, "4k3/8/8/8/8/8/8/P3K3 w - -", FEN_PAWN_RANK},
      {chess_setup, "P3k3/8/8/8/8/8/8/4K3 w - -", FEN_PAWN_RANK},
      {chess_setup, "p3k3/8/8/8/8/8/8/4K3 w - -", FEN_PAWN_RANK},
      {chess_setup, "4k3/8/8/8/8/8/8/p3K3 w - -", FEN_PAWN_RANK},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 x - -", FEN_SIDE_FIELD},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 white - -", FEN_SIDE_FIELD},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 W - -", FEN_SIDE_FIELD},
      {chess_setup, "4k3/8/8/8/8/8/8/4K2R w Kx -", FEN_CASTLING_FIELD},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 w - e9", FEN_EN_PASSANT},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 w - - x 1", FEN_COUNTERS},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 w - - 0 -1", FEN_COUNTERS},
      {chess_setup, "4k3/8/8/8/8/8/8/4K3 w - - 0 1 more", FEN_COUNTERS},
      {chess_setup, "4k3/8/8/8/8/8/8/4R2K w - -", FEN_OPPONENT_IN_CHECK},
      {chess_setup, "4k3/8/8/8/8/8/8/4R2K b - -", FEN_OK},
      {berolina_setup, "4k3/8/8/8/8/8/8/4KK2 w - -", FEN_ROYAL_PIECES},
      {berolina_setup, "4k3/8/8/8/8/8/8/P3K3 w - -", FEN_PAWN_RANK},
      {berolina_setup, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
       FEN_EN_PASSANT},  // a straight double step is no Berolina move
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Kk] w KQkq - 0 1", FEN_HAND},
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[PPPP] w KQkq - 0 1", FEN_HAND},
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HHEhe] w KQkq - 0 1", FEN_HAND},
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[Hh] w KQkq - 0 1", FEN_OK},
      {seirawan_setup, "4k3/8/8/8/8/8/8/3EK3[H] w - -", FEN_OK},
      {seirawan_setup, "4k3/8/8/8/8/8/8/3KK3[H] w - -", FEN_ROYAL_PIECES},
      {spartan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", FEN_PIECE_LETTER},
      {spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", FEN_OK},
      {spartan_setup, "lg1cc1wl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", FEN_ROYAL_PIECES},
      {spartan_setup, "lgkcc1wl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", FEN_OK},
      {spartan_setup, "lgkckkwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", FEN_ROYAL_PIECES},
      {spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKKNR w KQ - 0 1", FEN_ROYAL_PIECES},
      {spartan_setup, "h1k2k2/8/8/8/8/8/8/4K3 w - -", FEN_PAWN_RANK},
      {spartan_setup, "2k2k2/8/8/8/8/8/8/h3K3 w - -", FEN_PAWN_RANK},
      // Two kings: in check only when both are attacked.
      {spartan_setup, "2k2k2/8/8/8/8/8/8/2R1K3 w - -", FEN_OK},
      {spartan_setup, "2k2k2/8/8/8/8/8/8/2R1KR2 w - -", FEN_OPPONENT_IN_CHECK},
      {spartan_setup, "2k5/8/8/8/8/8/8/2R1K3 w - -", FEN_OPPONENT_IN_CHECK},
  };
  for (const refused_case_t& c : cases) {
    game_free(game);
    game = c.setup();
    ASSERT_TRUE(game_reset(game));
    const board_t before = game->board;
    EXPECT_EQ(read_fen(game, c.fen), c.error) << game->variant_name << ": " << c.fen;
    if (c.error != FEN_OK) {
      EXPECT_EQ(std::memcmp(&game->board, &before, sizeof before), 0) << c.fen;
    }
    EXPECT_STRNE(fen_error_text(c.error), c.error ? "" : "x");
  }
}

TEST_F(Fen, SpartanBlackHasTwoKingsOfTheSecondType) {
  const board_t& b = read(spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -");
  EXPECT_EQ(b.by_type[SECOND_KING], on({"c8", "f8"}));
  EXPECT_EQ(b.by_type[SECOND_KING] & b.by_side[BLACK], b.by_type[SECOND_KING]);
  EXPECT_EQ(b.by_type[KING], on({"e1"}));
  EXPECT_EQ(b.by_type[SOUTH_PAWN], 0x00FF000000000000ull);
  EXPECT_EQ(b.by_type[WARLORD], on({"g8"}));
  // "KQ": white keeps its king and rooks; black's corner pieces lose their status, its kings
  // (not type 5) keep theirs.
  EXPECT_EQ(b.unmoved, 0xFFull | (0x7Eull << 56));
}

struct holdings_case_t {
  setup_t setup;
  const char* with;
  const char* without;
  uint16_t white, black;
};

TEST_F(Fen, HoldingsLeaveTheKeyUnchanged) {
  const uint16_t hawk = 1 << WARLORD, elephant = 1 << ROOK_KNIGHT;
  const holdings_case_t cases[] = {
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", uint16_t(hawk | elephant),
       uint16_t(hawk | elephant)},
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[He] b KQkq -",
       "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq -", hawk, elephant},
      {seirawan_setup, "4k3/8/8/8/8/8/8/4K3 [EH] w - -", "4k3/8/8/8/8/8/8/4K3 w - -",
       uint16_t(hawk | elephant), 0},
      {seirawan_setup, "4k3/8/8/8/8/8/8/4K3[h] b - -", "4k3/8/8/8/8/8/8/4K3 b - -", 0, hawk},
  };
  for (const holdings_case_t& c : cases) {
    const uint64_t key = read(c.setup, c.without).hash_key;
    const board_t& b = read(c.setup, c.with);
    EXPECT_EQ(b.holdings[WHITE], c.white) << c.with;
    EXPECT_EQ(b.holdings[BLACK], c.black) << c.with;
    EXPECT_EQ(b.hash_key, key) << c.with;
  }
}

struct side_case_t {
  const char* fen;
  int side;
  int fifty;
};

TEST_F(Fen, SideToMoveAndHalfMoveClock) {
  const side_case_t cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 b - - 37 12", BLACK, 37},
      {"4k3/8/8/8/8/8/8/4K3", WHITE, 0},  // a missing side field means white
      {"4k3/8/8/8/8/8/8/4K3 w - -", WHITE, 0},
      {"4k3/8/8/8/8/8/8/4K3 w 12 30", WHITE, 12},
      {"4k3/8/8/8/8/8/8/4K3 b KQkq 5 1", BLACK, 5},
      // The signed 8-bit counter is held at 127.
      {"4k3/8/8/8/8/8/8/4K3 w - - 300 1", WHITE, 127},
      {"4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999999", WHITE, 127},
  };
  for (const side_case_t& c : cases) {
    const board_t& b = read(chess_setup, c.fen);
    EXPECT_EQ(b.side_to_move, c.side) << c.fen;
    EXPECT_EQ(b.hash_key, placement_key(b)) << c.fen;
    EXPECT_EQ(b.fifty_counter, c.fifty) << c.fen;
    EXPECT_EQ(game->fifty_history[0], c.fifty) << c.fen;
  }
}

struct check_case_t {
  setup_t setup;
  const char* fen;
  bool in_check;
};

TEST_F(Fen, InCheckWhenEveryRoyalPieceIsAttacked) {
  const check_case_t cases[] = {
      {chess_setup, "4k3/8/8/8/8/8/8/4R2K b - -", true},
      {chess_setup, "4k3/8/8/8/8/8/8/5R1K b - -", false},
      {spartan_setup, "2k2k2/8/8/8/8/8/8/2R4K b - -", false},
      {spartan_setup, "2k2k2/8/8/8/8/8/8/2R2R1K b - -", true},
  };
  for (const check_case_t& c : cases) {
    const board_t& b = read(c.setup, c.fen);
    EXPECT_EQ(b.in_check, c.in_check) << c.fen;
    EXPECT_EQ(game->check_history[0], c.in_check) << c.fen;
  }
}

TEST_F(Fen, ReadingReplacesTheWholePosition) {
  read(seirawan_setup, "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR [HEhe] b KQkq e3 7 1");
  read_fen(game, "4k3/8/8/8/8/8/8/4K3 w - -");
  const board_t& b = game->board;
  EXPECT_EQ(b.occupied, on({"e1", "e8"}));
  EXPECT_EQ(b.holdings[0] | b.holdings[1], 0);
  EXPECT_EQ(b.ep_square | b.ep_victim, 0);
  EXPECT_EQ(b.fifty_counter, 0);
  EXPECT_EQ(b.hash_key, placement_key(b));
  int marked = 0;
  for (uint8_t count : game->repetition_table) marked += count;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(game->repetition_table[b.hash_key & 0xFFFF], 1);

  board_t before = game->board;
  EXPECT_EQ(read_fen(game, nullptr), FEN_NO_TEXT);
  EXPECT_EQ(game->board.hash_key, before.hash_key);
  EXPECT_EQ(game->board.occupied, before.occupied);
}

TEST_F(Fen, ResetReadsTheStartTextAndPreparesTheRecord) {
  game = seirawan_setup();
  ASSERT_NE(game, nullptr);
  game->tt_entries = 0;  // asks for the default size
  game->pondering = game->analysing = 1;
  game->ponder_move = 123;
  ASSERT_TRUE(game_reset(game));
  EXPECT_EQ(game->history_capacity, INITIAL_HISTORY_PLIES);
  ASSERT_NE(game->tt, nullptr);
  EXPECT_EQ(game->tt_entries, DEFAULT_TT_ENTRIES);
  EXPECT_EQ(game->tt->entry_count, DEFAULT_TT_ENTRIES);
  EXPECT_EQ(game->board.holdings[WHITE], (1 << WARLORD) | (1 << ROOK_KNIGHT));
  EXPECT_EQ(game->board.occupied, 0xFFFF00000000FFFFull);
  EXPECT_EQ(game->ply_count, 0u);
  EXPECT_EQ(game->pondering | game->analysing, 0);
  EXPECT_EQ(game->ponder_move, 0u);
}

// A table size no machine can hold leaves a smaller working table, reported in tt_entries.
TEST_F(Fen, ResetFallsBackToATableThatFits) {
  game = chess_setup();
  ASSERT_NE(game, nullptr);
  game->tt_entries = size_t(1) << (sizeof(size_t) == 8 ? 40 : 31);
  const size_t requested = game->tt_entries;
  ASSERT_TRUE(game_reset(game));
  ASSERT_NE(game->tt, nullptr);
  EXPECT_LT(game->tt_entries, requested);
  EXPECT_EQ(game->tt->entry_count, game->tt_entries);
  tt_store(game->tt, game->board.hash_key, 3, 10, BOUND_EXACT, 0);
  EXPECT_NE(tt_probe(game->tt, game->board.hash_key), nullptr);
}

// Whatever a lenient read yields, generation, make, take-back and the check tests must keep the
// board consistent and restore it exactly.
class FenLenient : public Fen {
 protected:
  // Pieces, sides and squares agree with each other and with the key. The in-check flag after a
  // move is worked out from that move alone, so it is compared only when `check_exact`: when
  // the side that moved could not already take a royal piece before its move.
  void expect_consistent(const board_t& b, const uint16_t root_holdings[2], bool check_exact) {
    bitboard_t types = 0;
    for (int t = 0; t < PIECE_TYPE_COUNT; t++) {
      EXPECT_EQ(types & b.by_type[t], 0u) << "type " << t << " overlaps";
      types |= b.by_type[t];
      for (bitboard_t set = b.by_type[t]; set; set &= set - 1)
        EXPECT_EQ(b.piece_at[lowest_square(set)], t);
    }
    EXPECT_EQ(b.by_side[WHITE] & b.by_side[BLACK], 0u);
    EXPECT_EQ(b.by_side[WHITE] | b.by_side[BLACK], b.occupied);
    EXPECT_EQ(types, b.occupied);
    uint64_t key = placement_key(b);
    for (int side = 0; side < 2; side++)
      for (int t = 0; t < PIECE_TYPE_SLOTS; t++)
        if ((b.holdings[side] ^ root_holdings[side]) >> t & 1) key ^= holding_keys[side][t];
    EXPECT_EQ(b.hash_key, key);
    if (check_exact) {
      EXPECT_EQ(bool(b.in_check), side_in_check(&b, b.side_to_move));
    }
  }

  // Every generated move of every list, made and taken back, `depth` plies deep.
  void walk(int depth, const uint16_t root_holdings[2]) {
    if (depth == 0 || nodes_left <= 0 || HasFailure()) return;
    const board_t before = game->board;
    const int side = before.side_to_move;
    const bool check_exact = !side_in_check(&before, other_side[side]);
    movelist_t lists[2];
    generate_all_moves(&lists[0], &game->board, side);
    generate_captures(&lists[1], &game->board, side);
    for (const movelist_t& list : lists) {
      ASSERT_LE(list.count, MOVELIST_CAPACITY);
      for (int i = 0; i < list.count && nodes_left-- > 0; i++) {
        make_move(game, list.moves[i]);
        legal_after_move(&game->board, list.moves[i]);
        side_in_check(&game->board, other_side[game->board.side_to_move]);
        expect_consistent(game->board, root_holdings, check_exact);
        walk(depth - 1, root_holdings);
        take_back(game);
        ASSERT_EQ(std::memcmp(&game->board, &before, offsetof(board_t, piece_at)), 0);
        ASSERT_EQ(game->board.hash_key, before.hash_key);
        ASSERT_EQ(game->board.side_to_move, before.side_to_move);
        ASSERT_EQ(game->board.ep_square, before.ep_square);
        ASSERT_EQ(game->board.ep_victim, before.ep_victim);
        ASSERT_EQ(game->board.fifty_counter, before.fifty_counter);
        ASSERT_EQ(game->board.in_check, before.in_check);
        ASSERT_EQ(game->board.holdings[0], before.holdings[0]);
        ASSERT_EQ(game->board.holdings[1], before.holdings[1]);
      }
    }
  }

  long nodes_left = 0;
};

// Odd texts are refused and leave the board as it was; the few that are sound positions are
// walked.
TEST_F(FenLenient, OddTextsNeverCorruptTheBoard) {
  const setup_t setups[] = {chess_setup, berolina_setup, seirawan_setup, spartan_setup};
  const std::vector<std::string> all = odd_fen_texts();
  for (setup_t setup : setups)
    for (const std::string& text : all) {
      read(setup, nullptr);
      const board_t start = game->board;
      if (read_fen(game, text.c_str()) != FEN_OK) {
        EXPECT_EQ(std::memcmp(&game->board, &start, sizeof start), 0) << text.substr(0, 80);
        continue;
      }
      const board_t& b = game->board;
      SCOPED_TRACE(std::string(game->variant_name) + ": " + text.substr(0, 80));
      const uint16_t root_holdings[2] = {b.holdings[0], b.holdings[1]};
      expect_consistent(b, root_holdings, true);
      std::vector<uint8_t> repetitions(game->repetition_table, game->repetition_table + REPETITION_SLOTS);
      nodes_left = 20000;
      walk(3, root_holdings);
      EXPECT_EQ(game->ply_count, 0u);
      EXPECT_TRUE(std::equal(repetitions.begin(), repetitions.end(), game->repetition_table));
      if (HasFailure()) return;
    }
}

}  // namespace

