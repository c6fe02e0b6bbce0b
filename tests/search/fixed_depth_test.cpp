// Tactical positions of each variant solved by the fixed-depth search, with node counts that are
// the search's fingerprint: any change to the search that moves them shows here.
#include "search/fixed_depth.h"

#include <gtest/gtest.h>

#include "game/notation.h"
#include "../movegen/variant_position.h"

namespace {

using namespace variant_position;

struct tactic_case {
  const char* name;
  variant_t variant;
  const char* fen;
  int depth;
  const char* best_move;  // as the console writes it
  int min_score;          // the score is at least this
  int max_score;          // and at most this
  uint64_t nodes;         // moves searched
};

const tactic_case TACTICS[] = {
    {"chess back-rank mate in one", CHESS, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2, "Ra1-a8", 16000, 16000, 34},
    {"chess rook ladder mate in two", CHESS, "7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 4, "Rb1-b7", 15998, 15998, 1027},
    {"chess knight fork wins the rook", CHESS, "r3k3/8/8/3N4/8/8/P7/4K3 w - - 0 1", 4, "Nd5-c7", 300, 1500, 1637},
    {"chess mate, not the stalemating queen move", CHESS, "7k/5K2/8/6Q1/8/8/8/8 w - - 0 1", 2, "Qg5-h5", 16000, 16000, 34},
    {"berolina straight capture out of check", BEROLINA, "4k3/8/8/8/8/3n4/3P4/4K3 w - - 0 1", 3, " d2xd3", 50, 1500, 134},
    {"berolina rook mate in one", BEROLINA, "k7/8/1K6/8/8/8/8/2R5 w - - 0 1", 2, "Rc1-c8", 16000, 16000, 33},
    {"seirawan elephant mate in one", SEIRAWAN, "k7/8/1K6/8/8/8/8/4E3 w - - 0 1", 2, "Ee1-e8", 16000, 16000, 36},
    {"seirawan mate by an elephant gated behind the bishop", SEIRAWAN, "7k/5K2/8/8/8/8/8/7B[E] w H - 0 1", 2, "Bh1-g2/Eh1", 16000, 16000, 12},
    // Bare kings are no draw while a piece in hand can still be gated.
    {"seirawan king gates the hawk against a bare king", SEIRAWAN, "4k3/8/8/8/8/8/8/4K3[H] w E - 0 1", 3, "Ke1-d2/He1", 300, 1500, 162},
    {"spartan mate of a lone king", SPARTAN, "k7/8/1K6/8/8/8/8/2R5 w - - 0 1", 2, "Rc1-c8", 16000, 16000, 33},
    {"spartan hoplite takes straight", SPARTAN, "k7/8/8/8/8/3h4/3N4/7K b - - 0 1", 3, " d3xd2", 100, 1500, 138},
};

class FixedDepthSearch : public VariantPosition, public ::testing::WithParamInterface<tactic_case> {};

TEST_P(FixedDepthSearch, SolvesTheTactic) {
  const tactic_case& c = GetParam();
  set_up(c.variant, c.fen);
  init_square_names(8, 8);
  search_result_t result = search_fixed_depth(game, c.depth);
  EXPECT_STREQ(move_to_text(result.best_move, nullptr), c.best_move);
  EXPECT_GE(result.score, c.min_score);
  EXPECT_LE(result.score, c.max_score);
  EXPECT_EQ(result.moves_searched, c.nodes);
  ASSERT_GE(result.line_length, 1);
  EXPECT_EQ(result.line[0], result.best_move);
}

INSTANTIATE_TEST_SUITE_P(Tactics, FixedDepthSearch, ::testing::ValuesIn(TACTICS));

}  // namespace
