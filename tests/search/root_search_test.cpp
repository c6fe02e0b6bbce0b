// The root search: what it refuses to search, forced moves and depth caps, mates, Spartan
// legality with two kings, analysis and pondering, every variant, and a fixed time per move.
#include "search/root_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

#include "search/time_control.h"
#include "search/tt.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

struct thinking_line {
  int ply, score;
};

// The thinking lines posted so far, by their ply and score.
std::vector<thinking_line> posted_lines() {
  std::vector<thinking_line> lines;
  std::istringstream in(posted);
  for (std::string line; std::getline(in, line);) {
    thinking_line t{};
    EXPECT_EQ(std::sscanf(line.c_str(), "%d %d", &t.ply, &t.score), 2) << line;
    lines.push_back(t);
  }
  return lines;
}

constexpr const char* MIDDLEGAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";
constexpr const char* MATE_IN_ONE = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";

// Both hooks capture; the opening noise is off so that the order of the root moves is fixed.
class RootSearch : public SearchPosition {
 protected:
  void SetUp() override {
    noise = opening_noise;
    opening_noise = false;
  }
  void TearDown() override {
    opening_noise = noise;
    SearchPosition::TearDown();
  }
  board_t* set_up(variant_t variant, const char* fen) {
    board_t* b = SearchPosition::set_up(variant, fen);
    game->print_hook = capture_print;
    game->post_hook = capture_post;
    return b;
  }
  // The move the search made, taken back, so that the position it was chosen in is on the board.
  move_t take_back_played() {
    EXPECT_GE(game->ply_count, 1u);
    move_t m = game->move_history[game->ply_count - 1];
    take_back(game);
    return m;
  }
  bool noise = true;
};

TEST_F(RootSearch, OneLegalMoveIsPlayedWithoutIterations) {
  set_up(CHESS, "7k/8/8/8/8/8/6r1/7K w - - 0 1");
  move_t only = move("h1", "g2");
  EXPECT_EQ(search_root(game, ROOT_DEPTH_CAP), 1);
  EXPECT_TRUE(search_state.result_settled);
  EXPECT_EQ(search_state.root_legal_moves, 1);
  EXPECT_EQ(game->ponder_move, 0u);
  std::vector<thinking_line> lines = posted_lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].ply, 1);
  EXPECT_NE(posted.find("Kh1xg2\n"), std::string::npos) << posted;
  EXPECT_EQ(take_back_played(), only);
}

// Below depth 2 no iteration runs and nothing is posted: the first move of the initial order is
// played, the table's move when the root has one, else the best quiescence score.
TEST_F(RootSearch, DepthCapBelowTwo) {
  struct cap_case {
    int depth;
    const char* table_from;  // a table move for the root, or null
    const char* table_to;
    const char* played_from;
    const char* played_to;
  };
  const cap_case cases[] = {
      {0, nullptr, nullptr, "d1", "d5"},
      {1, nullptr, nullptr, "d1", "d5"},
      {1, "e1", "e2", "e1", "e2"},
      {0, "e1", "f1", "e1", "f1"},
  };
  for (const cap_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.table_from ? " with a table move" : ""));
    set_up(CHESS, "4k3/8/8/3q4/8/8/8/3RK3 w - - 0 1");  // the queen hangs
    if (c.table_from) {
      tt_store(game->tt, game->board.hash_key, 5, 0, BOUND_EXACT, move(c.table_from, c.table_to));
    }
    move_t expected = move(c.played_from, c.played_to);
    EXPECT_EQ(search_root(game, c.depth), 1);
    EXPECT_EQ(posted, "");
    EXPECT_FALSE(search_state.result_settled);
    EXPECT_EQ(take_back_played(), expected);
  }
}

// Drawn by the fifty-move rule or by a third repetition: nothing is searched or played. A mate
// given by the move that brings the counter to 100 still is a mate.
TEST_F(RootSearch, NothingToPlay) {
  struct draw_case {
    const char* name;
    const char* fen;
    int cycles;          // knight trips out and back by both sides before the search
    const char* from;    // a move played before the search, or null
    const char* to;
    int result;
    int legal_moves;     // -1: some
    bool checkmated;
  };
  const draw_case cases[] = {
      {"fifty-move counter 100", "1n2k3/8/8/8/8/8/8/R3K1N1 w - - 100 80", 0, nullptr, nullptr, 0, -1, false},
      {"fifty-move counter 99", "1n2k3/8/8/8/8/8/8/R3K1N1 w - - 99 80", 0, nullptr, nullptr, 1, -1, false},
      {"seen three times before", "1n2k3/8/8/8/8/8/8/R3K1N1 w - - 0 1", 3, nullptr, nullptr, 0, -1, false},
      {"seen twice before", "1n2k3/8/8/8/8/8/8/R3K1N1 w - - 0 1", 2, nullptr, nullptr, 1, -1, false},
      {"checkmate", "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", 0, nullptr, nullptr, 0, 0, true},
      {"stalemate", "7k/8/8/8/8/8/5q2/7K w - - 0 1", 0, nullptr, nullptr, 0, 0, false},
      {"mate by the hundredth ply", "6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", 0, "a1", "a8", 0, 0, true},
  };
  for (const draw_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, c.fen);
    for (int i = 0; i < c.cycles; i++) play("g1", "f3"), play("b8", "c6"), play("f3", "g1"), play("c6", "b8");
    if (c.from) play(c.from, c.to);
    size_t ply_count = game->ply_count;
    uint64_t key = game->board.hash_key;
    EXPECT_EQ(search_root(game, 3), c.result);
    EXPECT_EQ(search_state.root_checkmated, c.checkmated);
    if (c.legal_moves >= 0) {
      EXPECT_EQ(search_state.root_legal_moves, c.legal_moves);
    } else {
      EXPECT_GT(search_state.root_legal_moves, 0);
    }
    EXPECT_EQ(game->ply_count, ply_count + c.result);
    if (c.result == 0) {
      EXPECT_EQ(game->board.hash_key, key);
      EXPECT_EQ(posted, "");
    }
  }
}

// Two Spartan kings: a8 is attacked by the rook a1. A move is illegal only when both kings end
// up attacked (h8-g8 and h8-g7, into the rook g1's file); a8-a7 and h8-h7 leave one attacked.
TEST_F(RootSearch, SpartanLegalityWithTwoKings) {
  set_up(SPARTAN, "k6k/8/8/8/8/3K4/8/R5R1 b - - 0 1");
  const move_t legal[] = {move("a8", "a7"), move("a8", "b7"), move("a8", "b8"), move("h8", "h7")};
  move_t into_the_file[] = {move("h8", "g8"), move("h8", "g7")};
  EXPECT_EQ(console_test::generated(game).count, 6);
  EXPECT_EQ(search_root(game, 3), 1);
  EXPECT_EQ(search_state.root_legal_moves, 4);
  move_t played = take_back_played();
  EXPECT_NE(std::find(std::begin(legal), std::end(legal), played), std::end(legal));
  EXPECT_EQ(std::find(std::begin(into_the_file), std::end(into_the_file), played), std::end(into_the_file));
}

// The iteration that finds a mate ends the search once its depth has reached the mate's
// distance (16000 - score plies: a mate at the first reply is 16000), however deep the cap.
TEST_F(RootSearch, FoundMateStopsTheIterations) {
  struct mate_case {
    const char* fen;
    int distance;        // plies after the root's reply
    int thinking_score;  // 100000 + the moves to the mate
    const char* mate_line;
  };
  const mate_case cases[] = {
      {MATE_IN_ONE, 0, 100001, "Mate in 1 (0 ply)\n"},
      {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2, 100002, "Mate in 2 (2 ply)\n"},
  };
  for (const mate_case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_up(CHESS, c.fen);
    game->node_limit = 2000000;  // ends the test should the mate not stop the search
    EXPECT_EQ(search_root(game, ROOT_DEPTH_CAP), 1);
    EXPECT_FALSE(search_state.search_aborted);
    EXPECT_TRUE(search_state.result_settled);
    std::vector<thinking_line> lines = posted_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().score, c.thinking_score);
    EXPECT_GE(lines.back().ply - 1, c.distance);  // the iteration depth reached the distance
    for (size_t i = 0; i + 1 < lines.size(); i++) EXPECT_LT(lines[i].score, MATE_THRESHOLD);
    EXPECT_NE(printed.find(c.mate_line), std::string::npos) << printed;
  }
}

// Analysing searches without playing; pondering plays but keeps no expected reply.
TEST_F(RootSearch, AnalysingAndPondering) {
  struct mode_case {
    bool analysing, pondering;
    size_t plies_played;
    bool ponder_move;
  };
  const mode_case cases[] = {
      {false, false, 1, true},
      {true, false, 0, true},
      {false, true, 1, false},
  };
  for (const mode_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "analysing " << c.analysing << ", pondering " << c.pondering);
    set_up(CHESS, MIDDLEGAME);
    game->analysing = c.analysing;
    game->pondering = c.pondering;
    uint64_t key = game->board.hash_key;
    EXPECT_EQ(search_root(game, 4), 1);
    EXPECT_EQ(game->ply_count, c.plies_played);
    if (!c.plies_played) {
      EXPECT_EQ(game->board.hash_key, key);
    }
    EXPECT_EQ(game->ponder_move != 0, c.ponder_move);
    if (c.ponder_move && c.plies_played) {
      EXPECT_TRUE(is_legal(game->ponder_move));  // a reply to the move played
    }
  }
}

// The start position of every variant at depth 4: a thinking line per iteration, plies 2 to 4,
// and a legal move played.
TEST_F(RootSearch, EveryVariantAtDepthFour) {
  for (variant_t variant : {CHESS, BEROLINA, SEIRAWAN, SPARTAN}) {
    set_up(variant, "");
    read_fen(game, game->start_fen);
    SCOPED_TRACE(game->start_fen);
    EXPECT_EQ(search_root(game, 4), 1);
    std::vector<thinking_line> lines = posted_lines();
    ASSERT_EQ(lines.size(), 3u) << posted;
    for (int i = 0; i < 3; i++) EXPECT_EQ(lines[i].ply, i + 2);
    EXPECT_TRUE(is_legal(take_back_played()));
  }
}

// One second per move: the search ends well inside a generous margin and plays a move.
TEST_F(RootSearch, FixedTimeEndsTheSearch) {
  set_up(CHESS, MIDDLEGAME);
  set_fixed_time(game, 1000);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(search_root(game, ROOT_DEPTH_CAP), 1);
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(took.count(), 3000);
  EXPECT_TRUE(is_legal(take_back_played()));
}

}  // namespace
