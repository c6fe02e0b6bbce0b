#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/fen.h"
#include "game/fen_write.h"
#include "game/hash_keys.h"
#include "game/variants.h"
#include "tests/game/startup_tables.h"

namespace {

int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

bitboard_t on(std::initializer_list<const char*> names) {
  bitboard_t set = 0;
  for (const char* n : names) set |= 1ull << sq(n);
  return set;
}

class CastlingField : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { init_hash_keys(); }
  void SetUp() override {
    game = fischerandom_setup();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game_reset(game));
  }
  void TearDown() override {
    game_free(game);
    startup_tables::restore();
  }
  std::string written() {
    char text[FEN_TEXT_SIZE];
    write_fen(game, text, sizeof text);
    return text;
  }
  game_t* game = nullptr;
};

struct read_case_t {
  const char* fen;
  bitboard_t unmoved;  // the kings and rooks that may castle
  const char* field;   // as the engine writes it back
};

// X-FEN and Shredder-FEN name the same rights; inner rooks are written by their file.
TEST_F(CastlingField, ReadsBothFormsAndWritesXFen) {
  const read_case_t cases[] = {
      {"1r2k1r1/8/8/8/8/8/8/1R2K1R1 w KQkq -", on({"b1", "e1", "g1", "b8", "e8", "g8"}), "KQkq"},
      {"1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb -", on({"b1", "e1", "g1", "b8", "e8", "g8"}), "KQkq"},
      {"1r2k1r1/8/8/8/8/8/8/1R2K1R1 w Gb -", on({"e1", "g1", "b8", "e8"}), "Kq"},
      // Two rooks on a wing: K and Q take the outermost, a file letter the inner one.
      {"rr2k3/8/8/8/8/8/8/4K1RR w Kq -", on({"e1", "h1", "a8", "e8"}), "Kq"},
      {"rr2k3/8/8/8/8/8/8/4K1RR w Gb -", on({"e1", "g1", "b8", "e8"}), "Gb"},
      {"rr2k3/8/8/8/8/8/8/4K1RR w Hb -", on({"e1", "h1", "b8", "e8"}), "Kb"},
      // A right given twice names one rook.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KHQAkq -", on({"a1", "e1", "h1", "a8", "e8", "h8"}), "KQkq"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - -", 0, "-"},
      // No castling field (a number follows): the outermost rooks keep their rights.
      {"rr2k3/8/8/8/8/8/8/4K1RR w 0 1", on({"e1", "h1", "a8", "e8"}), "Kq"},
  };
  for (const read_case_t& c : cases) {
    ASSERT_EQ(read_fen(game, c.fen), FEN_OK) << c.fen;
    EXPECT_EQ(game->board.unmoved, c.unmoved) << c.fen;
    std::string fen = written();
    EXPECT_EQ(fen.substr(fen.find(' ', fen.find(' ') + 1) + 1, std::string(c.field).size() + 1),
              std::string(c.field) + " ")
        << c.fen;
  }
}

struct refusal_case_t {
  const char* fen;
  fen_error_t error;
};

TEST_F(CastlingField, RightsWithoutTheirRookOrKingAreRefused) {
  const refusal_case_t cases[] = {
      {"4k3/8/8/8/8/8/8/R3K3 w K -", FEN_CASTLING_ROOK},      // no rook on the king's wing
      {"4k3/8/8/8/8/8/8/4K2R w Q -", FEN_CASTLING_ROOK},
      {"4k3/8/8/8/8/8/8/R3K2R w G -", FEN_CASTLING_ROOK},     // no rook on g1
      {"4k3/8/8/8/8/8/8/R3K2R w k -", FEN_CASTLING_ROOK},     // black has no rook
      {"4k3/8/8/8/8/8/8/R3KN1R w F -", FEN_CASTLING_ROOK},    // a knight is no rook
      {"4k3/8/8/8/8/8/8/R3KR1r w H -", FEN_CASTLING_ROOK},    // nor is an enemy rook
      {"4k3/8/8/8/8/4K3/8/R6R w KQ -", FEN_CASTLING_KING},    // the king is off its rank
      {"4k3/8/8/8/8/8/8/R3K1RR w GH -", FEN_CASTLING_WING},   // two rooks, one wing
      {"4k3/8/8/8/8/8/8/RR2K3 w QB -", FEN_CASTLING_WING},
  };
  for (const refusal_case_t& c : cases) {
    EXPECT_EQ(read_fen(game, c.fen), c.error) << c.fen;
    EXPECT_STRNE(fen_error_text(c.error), "");
  }
  // A refused text leaves the position as it was.
  EXPECT_EQ(game->board.by_type[KING], on({"e1", "e8"}));
  EXPECT_EQ(game->board.occupied, 0xFFFF00000000FFFFull);
}

}  // namespace
