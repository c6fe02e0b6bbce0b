// The alpha-beta node: mate-distance window, mate scores through the table, draws, table
// cutoffs, futility, the reduced first move and the null move.
#include "search/alpha_beta.h"

#include <gtest/gtest.h>

#include "search/ordering.h"
#include "search/quiescence.h"
#include "search/tt.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

class AlphaBeta : public SearchPosition {
 protected:
  void store(int depth, int score, int bound, move_t m = 0) {
    tt_store(game->tt, game->board.hash_key, depth, score, bound, m);
  }
  const hash_entry_t* entry() { return tt_probe(game->tt, game->board.hash_key); }
};

// Kings, a knight and a pawn: five quiet white moves, no captures or checks for either side.
constexpr const char* QUIET = "7k/7p/8/8/8/8/8/KN6 w - - 0 1";

// At ply 3 the window cannot reach past a mate at ply 3 (-15997) or at ply 4 (15996); the table
// is probed with the narrowed window, and a window that closes returns its lower edge at once.
TEST_F(AlphaBeta, MateDistanceWindowAtPly3) {
  struct window_case {
    int alpha, beta;
    int bound;   // of a deep table entry, 0 for none
    int stored;  // its score, counted from the stored position
    int result;
    bool searched;
  };
  const window_case cases[] = {
      {-20000, 20000, BOUND_LOWER, 15999, 15996, false},   // 15996 >= the narrowed beta
      {-20000, 20000, BOUND_UPPER, -16000, -15997, false},  // -15997 <= the narrowed alpha
      {-20000, 20000, BOUND_LOWER, 15998, 0, true},         // 15995 stays below it
      {15996, 20000, 0, 0, 15996, false},
      {15998, 20000, 0, 0, 15998, false},
      {-20000, -15997, 0, 0, -15997, false},
  };
  for (const window_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.alpha << ", " << c.beta << ") stored " << c.stored);
    set_up(CHESS, QUIET);
    if (c.bound) store(20, c.stored, c.bound);
    int score = alpha_beta(game, c.alpha, c.beta, 1, 3);
    EXPECT_EQ(search_state.nodes_visited > 0, c.searched);
    EXPECT_EQ(search_state.tt_hits, c.bound ? 1 : 0);
    if (!c.searched) {
      EXPECT_EQ(score, c.result);
    }
  }
}

// Mating at ply 5: 15994, stored as 15999 (a mate one ply from the stored position), read back
// at ply 7 as 15992.
TEST_F(AlphaBeta, MateScoresThroughTheTable) {
  set_up(CHESS, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 1, 5), 15994);
  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->score, 15999);
  EXPECT_EQ(entry()->move, move("a1", "a8"));
  reset_search_state();
  EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 0, 7), 15992);
  EXPECT_EQ(search_state.nodes_visited, 0u);
  EXPECT_EQ(search_state.tt_hits, 1);
}

// No legal move: mated at ply p scores p - 16000, stalemated 0, also when every generated move
// is illegal; neither is stored.
TEST_F(AlphaBeta, NoLegalMove) {
  struct end_case {
    const char* fen;
    int ply;
    int result;
  };
  const end_case cases[] = {
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 5, 5 - MATE_SCORE},
      {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 0, -MATE_SCORE},
      {"7k/8/8/8/8/8/5q2/7K w - - 0 1", 3, 0},  // the king's three steps are all attacked
  };
  for (const end_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 3, c.ply), c.result);
    EXPECT_EQ(entry(), nullptr);
  }
}

// Past 101 plies without a capture or pawn move the node is a draw before anything else; the
// mating capture resets the counter, so up to 101 the mate is found.
TEST_F(AlphaBeta, FiftyMoveDraw) {
  struct fifty_case {
    const char* fen;
    int result;
  };
  const fifty_case cases[] = {
      {"r5k1/5ppp/8/8/8/8/8/R5K1 w - - 101 80", MATE_SCORE - 1},
      {"r5k1/5ppp/8/8/8/8/8/R5K1 w - - 102 80", 0},
      {"r5k1/5ppp/8/8/8/8/8/R5K1 w - - 127 80", 0},
  };
  for (const fifty_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 2, 0), c.result);
    EXPECT_EQ(search_state.nodes_visited > 0, c.result != 0);
  }
}

// A table entry cuts off only when it is deeper than the node and the fifty-move counter is at
// most 79; otherwise its move still comes first, unless the entry is an upper bound. Every move
// of QUIET reaches beta, so the first one searched cuts off and is the node's line.
TEST_F(AlphaBeta, TableCutoffsAndTableMoves) {
  struct table_case {
    int fifty;
    int entry_depth;
    int bound;
    bool cutoff;
    bool table_move_first;
  };
  const table_case cases[] = {
      {0, 2, BOUND_EXACT, true, true},
      {79, 2, BOUND_EXACT, true, true},
      {80, 2, BOUND_EXACT, false, true},
      {101, 2, BOUND_EXACT, false, true},
      {0, 1, BOUND_EXACT, false, true},  // as deep as the node
      {0, 1, BOUND_LOWER, false, true},
      {0, 1, BOUND_UPPER, false, false},  // a fail-low entry's move is not trusted
  };
  for (const table_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.fifty << ", entry depth " << c.entry_depth
                                    << ", bound " << c.bound);
    set_up(CHESS, QUIET);
    game->fifty_history[0] = uint8_t(c.fifty);
    game->board.fifty_counter = int8_t(c.fifty);
    move_t table_move = move("a1", "a2");  // ordered last but one by centrality
    store(c.entry_depth, 777, c.bound, table_move);
    int score = alpha_beta(game, -MATE_SCORE, -14000, 1, 0);
    EXPECT_EQ(search_state.tt_hits, 1);
    EXPECT_EQ(score == 777, c.cutoff);
    EXPECT_EQ(search_state.nodes_visited == 0, c.cutoff);
    EXPECT_EQ(bool(game->pv_hash_cut[1]), c.cutoff);
    ASSERT_EQ(game->pv_length[1], 2);
    EXPECT_EQ(game->pv_table[1][1] == table_move, c.table_move_first);
    if (!c.cutoff) {
      EXPECT_EQ(search_state.moves_searched, 1u);
    }
  }
}

// Bare material draws score 0 without a search; anything more is searched.
TEST_F(AlphaBeta, MaterialDraws) {
  struct material_case {
    variant_t variant;
    const char* fen;
    bool drawn;
  };
  const material_case cases[] = {
      {CHESS, "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
      {CHESS, "4k3/8/8/8/8/8/8/4KN2 w - - 0 1", true},
      {CHESS, "4k3/8/8/8/8/8/8/4KB2 b - - 0 1", true},
      {CHESS, "4kb2/8/8/8/8/8/8/4K3 w - - 0 1", true},
      {SPARTAN, "4k3/8/8/8/8/8/8/l3K3 w - - 0 1", true},     // king against king and lieutenant
      {SPARTAN, "k3k3/8/8/8/8/8/8/l3K3 w - - 0 1", true},    // two kings and a lieutenant
      {CHESS, "4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", false},    // two knights
      {CHESS, "4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", false},    // a knight each
      {CHESS, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
      {CHESS, "4k3/8/8/8/8/8/8/4KR2 w - - 0 1", false},
      {SPARTAN, "k3k3/8/8/8/8/8/8/4K3 w - - 0 1", false},    // two kings are two pieces
  };
  for (const material_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(c.variant, c.fen);
    int score = alpha_beta(game, -MATE_SCORE, MATE_SCORE, 2, 0);
    EXPECT_EQ(search_state.nodes_visited == 0, c.drawn);
    if (c.drawn) {
      EXPECT_EQ(score, 0);
    }
  }
}

// A position met once before on the path has its ordinary scores halved, mate scores kept; met
// twice before, it is a draw. A deep exact entry fixes the node's score.
TEST_F(AlphaBeta, RepetitionsOnThePath) {
  struct repetition_case {
    int cycles;  // knight trips out and back by both sides before the search
    int stored;
    int result;
  };
  const repetition_case cases[] = {
      {0, 301, 301},   {1, 301, 150}, {1, -301, -150}, {1, 15990, 15990},
      {1, -15990, -15990}, {2, 301, 0},
  };
  for (const repetition_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cycles << " cycles, stored " << c.stored);
    set_up(CHESS, "1n2k3/8/8/8/8/8/4P3/R3K1N1 w - - 0 1");
    for (int i = 0; i < c.cycles; i++) play("g1", "f3"), play("b8", "c6"), play("f3", "g1"), play("c6", "b8");
    store(10, c.stored, BOUND_EXACT, move("e2", "e4"));
    EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 3, 0), c.result);
  }
}

// The horizon's quiescence score is halved as well.
TEST_F(AlphaBeta, RepetitionHalvesTheHorizonScore) {
  set_up(CHESS, "1n2k3/8/8/8/8/8/4P3/R3K1N1 w - - 0 1");
  int fresh = alpha_beta(game, -MATE_SCORE, MATE_SCORE, 0, 0);
  ASSERT_GE(fresh, 2);
  play("g1", "f3"), play("b8", "c6"), play("f3", "g1"), play("c6", "b8");
  EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 0, 0), fresh / 2);
}

// A node in check searches one ply deeper and stores that depth; the table is consulted with the
// depth asked for.
TEST_F(AlphaBeta, CheckExtension) {
  struct extension_case {
    const char* fen;
    int stored_depth;  // after a search of depth 2
  };
  const extension_case cases[] = {
      {"R3k3/8/8/8/8/8/8/4K3 b - - 0 1", 3},
      {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", 2},
  };
  for (const extension_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    alpha_beta(game, -MATE_SCORE, MATE_SCORE, 2, 0);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->depth, c.stored_depth);
    store(3, 777, BOUND_EXACT, entry()->move);
    reset_search_state();
    EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 2, 0), 777);  // 3 > 2, extended or not
  }
}

// With the static evaluation below alpha by more than the margin (0, 150 and 450 at depths 1, 2
// and 3) every move ordered 999 or less is skipped once one move has been searched;
// passed-pawn pushes (1010) are not. A window with a mate bound prunes nothing.
TEST_F(AlphaBeta, Futility) {
  struct futility_case {
    const char* fen;
    int alpha_above_eval;
    int beta;  // 0: alpha + 200
    int depth;
    uint64_t moves_searched;
  };
  const futility_case cases[] = {
      {QUIET, 1, 0, 1, 1},
      {QUIET, 1, MATE_SCORE, 1, 5},
      {"7k/7p/8/8/8/8/P1P5/KN6 w - - 0 1", 1, 0, 1, 4},  // a2-a3, a2-a4, c2-c3, c2-c4
      {QUIET, 150, 0, 2, 10},  // five moves, each refuted by the first reply
      {QUIET, 151, 0, 2, 2},   // the first move and its reply only
      {QUIET, 450, 0, 3, 7},
      {QUIET, 451, 0, 3, 3},
  };
  for (const futility_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fen << ": alpha eval + " << c.alpha_above_eval << ", beta " << c.beta
                                    << ", depth " << c.depth);
    set_up(CHESS, c.fen);
    int alpha = static_score(game) + c.alpha_above_eval;
    alpha_beta(game, alpha, c.beta ? c.beta : alpha + 200, c.depth, 0);
    EXPECT_EQ(search_state.moves_searched, c.moves_searched);
  }
}

// The first move, when ordered 999 or less, is searched at depth 4 one ply shallower and not
// again: the table entry of its position has depth 2. A winning capture keeps the full depth 3.
TEST_F(AlphaBeta, ReducedFirstMove) {
  struct reduction_case {
    const char* fen;
    int child_depth;
  };
  const reduction_case cases[] = {
      {QUIET, 2},
      {"7k/7p/8/8/8/2p5/8/KN6 w - - 0 1", 3},  // Nb1xc3 first
  };
  for (const reduction_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    movelist_t list = console_test::generated(game);
    score_moves(&list, game, 0, 0);
    move_t first = pick_next_move(&list);
    alpha_beta(game, -MATE_SCORE, MATE_SCORE, 4, 0);
    make_move(game, first);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->depth, c.child_depth);
  }
}

// The null move is tried only in a null-window node whose previous move was a real move made out
// of check; a null-move cutoff leaves a lower bound without a move in the table.
TEST_F(AlphaBeta, NullMoveConditions) {
  struct null_case {
    const char* name;
    const char* fen;
    const char* from;  // black's move before the node; null for a null move, "" for none
    const char* to;
    bool null_window;
    bool null_tried;
  };
  const null_case cases[] = {
      {"after a quiet move", "4k3/8/8/8/8/8/8/QQ2K3 b - - 0 1", "e8", "f8", true, true},
      {"after a null move", "4k3/8/8/8/8/8/8/QQ2K3 b - - 0 1", nullptr, nullptr, true, false},
      {"after a check", "4k3/8/8/8/Q7/8/8/1Q2K3 b - - 0 1", "e8", "f8", true, false},
      {"at the start of the record", "5k2/8/8/8/8/8/8/QQ2K3 w - - 0 1", "", "", true, false},
      {"in an open window", "4k3/8/8/8/8/8/8/QQ2K3 b - - 0 1", "e8", "f8", false, false},
  };
  for (const null_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, c.fen);
    if (!c.from) make_null_move(game);
    else if (*c.from) play(c.from, c.to);
    int beta = static_score(game) - 300;
    int ply = int(game->ply_count);
    alpha_beta(game, c.null_window ? beta - 1 : beta - 100, beta, 4, ply);
    ASSERT_NE(entry(), nullptr);
    EXPECT_EQ(entry()->bound, BOUND_LOWER);
    EXPECT_EQ(entry()->move == 0, c.null_tried);
  }
}

// Leaving a node, the game record is as it was.
TEST_F(AlphaBeta, GameUnchangedOnReturn) {
  set_up(CHESS, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
  board_t before = game->board;
  alpha_beta(game, -MATE_SCORE, MATE_SCORE, 4, 0);
  EXPECT_EQ(game->ply_count, 0u);
  EXPECT_EQ(game->board.hash_key, before.hash_key);
  EXPECT_EQ(game->board.occupied, before.occupied);
  EXPECT_EQ(game->board.unmoved, before.unmoved);
}

}  // namespace
