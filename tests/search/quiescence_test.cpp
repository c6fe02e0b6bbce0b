// Quiescence: standing pat, which captures and promotions are searched, check evasions, and the
// line row it leaves.
#include "search/quiescence.h"

#include <gtest/gtest.h>

#include "movegen/move_lists.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

class Quiescence : public SearchPosition {};

// White can take an undefended knight (the pawns keep the evaluation from calling the ending
// a draw).
constexpr const char* KNIGHT_HANGS = "4k3/pp6/8/3n4/8/4N3/PP6/4K3 w - - 0 1";

// Above beta the static evaluation is the answer: one visited node, nothing searched. Otherwise
// the winning capture is searched, against a lower edge of the evaluation even when alpha is
// above it, so the answer can lie below alpha.
TEST_F(Quiescence, StandPatAndTheWindow) {
  struct window_case {
    int alpha_above_eval, beta_above_eval;
    bool stands_pat;
  };
  const window_case cases[] = {{-1, 0, true}, {-20, -10, true}, {0, 1, false}, {1000, 1100, false}};
  for (const window_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(eval + " << c.alpha_above_eval << ", eval + " << c.beta_above_eval
                                    << ")");
    set_up(CHESS, KNIGHT_HANGS);
    int eval = static_score(game);
    int alpha = eval + c.alpha_above_eval;
    int score = quiescence(game, alpha, eval + c.beta_above_eval, 0, 0);
    EXPECT_EQ(search_state.nodes_visited, c.stands_pat ? 1u : 2u);
    EXPECT_EQ(search_state.moves_searched, c.stands_pat ? 0u : 1u);
    if (c.stands_pat) {
      EXPECT_EQ(score, eval);
    } else {
      EXPECT_GT(score, eval + 200);  // the knight is won
    }
    if (c.alpha_above_eval > 500) {
      EXPECT_LT(score, alpha);
    }
  }
}

// Outside check captures that do not win by exchange are not searched, promotions always are,
// and an en passant capture never is (the capture generator gives none).
TEST_F(Quiescence, WhichMovesAreSearched) {
  struct move_case {
    const char* name;
    const char* fen;
    uint64_t moves_searched;
  };
  const move_case cases[] = {
      {"queen takes a defended pawn", "4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", 0},
      {"knight takes a knight defended by a pawn", "4k3/8/2p5/3n4/8/4N3/8/4K3 w - - 0 1", 0},
      {"knight takes an undefended knight", KNIGHT_HANGS, 1},
      {"quiet promotion to queen and knight", "8/4P3/8/k7/8/8/8/4K3 w - - 0 1", 2},
      {"promotions with and without a capture", "1n6/P7/8/7k/8/8/8/4K3 w - - 0 1", 4},
      {"en passant only", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 0},
      {"quiet moves only", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, c.fen);
    quiescence(game, -MATE_SCORE, MATE_SCORE, 0, 0);
    EXPECT_EQ(search_state.moves_searched, c.moves_searched);
  }
}

TEST_F(Quiescence, EnPassantIsOnTheFullListButNotSearched) {
  set_up(CHESS, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  EXPECT_TRUE(move_is_capture(move("e5", "d6")));
  movelist_t captures;
  generate_captures(&captures, &game->board, WHITE);
  EXPECT_EQ(captures.count, 0);
}

// In check every evasion is searched, quiet ones included, and a checkmate returns alpha.
TEST_F(Quiescence, InCheck) {
  struct check_case {
    const char* name;
    const char* fen;
    int alpha;
    int result;  // 0: not fixed
    uint64_t moves_searched;
  };
  const check_case cases[] = {
      {"mated", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", -500, -500, 0},
      {"mated, full window", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", -MATE_SCORE, -MATE_SCORE, 0},
      {"three king steps", "R3k3/8/8/8/8/8/8/4K3 b - - 0 1", -MATE_SCORE, 0, 3},
      // Kd5 checked by the pawn e4: seven king steps, and d4xe3 en passant takes the checker.
      {"pawn check", "8/8/8/3k4/3pP3/8/8/4K3 b - e3 0 1", -MATE_SCORE, 0, 8},
  };
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, c.fen);
    ASSERT_TRUE(game->check_history[0]);
    int score = quiescence(game, c.alpha, MATE_SCORE, 0, 0);
    if (c.result) {
      EXPECT_EQ(score, c.result);
    }
    EXPECT_EQ(search_state.moves_searched, c.moves_searched);
    EXPECT_EQ(search_state.nodes_visited, c.moves_searched);  // each evasion's stand-pat node
  }
}

// Row r = ply + 1 stays empty with its quiescence plies at -qdepth when nothing beats standing
// pat; a capture that becomes best starts the row and counts its own ply.
TEST_F(Quiescence, LineRow) {
  struct row_case {
    const char* fen;
    int qdepth;
    int length;  // moves in row 3
    int qs_plies;
  };
  const row_case cases[] = {
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", -2, 0, 2},
      {KNIGHT_HANGS, -2, 1, 3},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    quiescence(game, -MATE_SCORE, MATE_SCORE, c.qdepth, 2);
    EXPECT_EQ(game->pv_length[3], 3 + c.length);
    EXPECT_EQ(game->pv_qs_plies[3], c.qs_plies);
    if (c.length) {
      EXPECT_EQ(game->pv_table[3][3], move("e3", "d5"));
    }
  }
}

}  // namespace
