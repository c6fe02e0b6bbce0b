// The deepest ply: a node there returns its static evaluation, so no search writes past the
// per-ply slots (line rows, killers, move lists), whatever checks and captures ask for.
#include <gtest/gtest.h>

#include "search/alpha_beta.h"
#include "search/quiescence.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

constexpr const char* MIDDLEGAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
constexpr const char* QUEENS = "3qk3/8/8/8/8/8/8/3QK3 w - - 0 1";  // checks for both sides
// Many captures in a row.
constexpr const char* KIWIPETE = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* IN_CHECK = "R3k3/8/8/8/8/8/8/4K3 b - - 0 1";

class PlyBound : public SearchPosition {};

TEST_F(PlyBound, NodeAtTheBoundReturnsTheStaticEvaluation) {
  for (const char* fen : {MIDDLEGAME, KIWIPETE, IN_CHECK}) {
    SCOPED_TRACE(fen);
    set_up(CHESS, fen);
    int eval = static_score(game);
    EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 5, MAX_SEARCH_PLY), eval);
    EXPECT_EQ(quiescence(game, -MATE_SCORE, MATE_SCORE, -3, MAX_SEARCH_PLY), eval);
    EXPECT_EQ(search_state.nodes_visited, 0u);
    EXPECT_EQ(search_state.moves_searched, 0u);
    alpha_beta(game, -MATE_SCORE, MATE_SCORE, 1, MAX_SEARCH_PLY - 1);
    EXPECT_GT(search_state.moves_searched, 0u);  // one ply less still searches
  }
}

// Searches started a few plies above the bound reach its last searching ply and never pass it:
// the move list of the bound's ply and every one beyond stay untouched.
TEST_F(PlyBound, DeepSearchesStopAtTheBound) {
  struct deep_case {
    const char* fen;
    bool quiescence_only;
    int depth;
    int plies_above_bound;
  };
  const deep_case cases[] = {
      {MIDDLEGAME, false, 6, 12},
      {QUEENS, false, 6, 8},
      {KIWIPETE, false, 3, 6},
      {KIWIPETE, true, 0, 5},
  };
  for (const deep_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fen << " depth " << c.depth);
    set_up(CHESS, c.fen);
    for (int p = MAX_SEARCH_PLY - 1; p < MAX_PLY; p++) search_lists[p].count = -1;
    board_t before = game->board;
    int ply = MAX_SEARCH_PLY - c.plies_above_bound;
    int score = c.quiescence_only ? quiescence(game, -MATE_SCORE, MATE_SCORE, 0, ply)
                                  : alpha_beta(game, -MATE_SCORE, MATE_SCORE, c.depth, ply);
    EXPECT_GE(score, -MATE_SCORE);
    EXPECT_LE(score, MATE_SCORE);
    EXPECT_NE(search_lists[MAX_SEARCH_PLY - 1].count, -1);
    for (int p = MAX_SEARCH_PLY; p < MAX_PLY; p++) EXPECT_EQ(search_lists[p].count, -1) << p;
    EXPECT_EQ(game->ply_count, 0u);
    EXPECT_EQ(game->board.hash_key, before.hash_key);
  }
}

}  // namespace
