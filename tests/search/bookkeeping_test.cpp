// Search bookkeeping: line rows passed up the tree, and the node-entry stop on the node limit and
// on the clock.
#include "search/bookkeeping.h"

#include <gtest/gtest.h>

#include <vector>

#include "search/alpha_beta.h"
#include "search/quiescence.h"
#include "search/root_search.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

constexpr move_t M = 0x1234;

struct line_case {
  const char* name;
  std::vector<move_t> below;  // row 4's moves, at k = 4 ..
  std::vector<move_t> row;    // row 3 afterwards, from k = 3
  int qs_plies;               // of row 3 afterwards
  int hash_cut;
};

TEST(UpdateLine, MoveFollowedByTheLineBelow) {
  const line_case cases[] = {
      {"row 4 empty", {}, {M}, 9, 1},  // row 3 keeps its own end marks
      {"row 4 of three moves", {11, 12, 13}, {M, 11, 12, 13}, 2, 0},
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.name);
    game_t* game = game_new();
    ASSERT_NE(game, nullptr);
    game->pv_length[3] = 9;  // a longer line of an earlier visit
    for (int k = 3; k < 9; k++) game->pv_table[k][3] = 77;
    game->pv_qs_plies[3] = 9;
    game->pv_hash_cut[3] = 1;
    start_line(game, 4);
    for (move_t m : c.below) game->pv_table[game->pv_length[4]++][4] = m;
    game->pv_qs_plies[4] = 2;
    game->pv_hash_cut[4] = 0;
    update_line(game, 3, M);
    EXPECT_EQ(game->pv_length[3], 3 + int(c.row.size()));
    for (size_t k = 0; k < c.row.size(); k++) EXPECT_EQ(game->pv_table[3 + k][3], c.row[k]) << k;
    EXPECT_EQ(game->pv_qs_plies[3], c.qs_plies);
    EXPECT_EQ(game->pv_hash_cut[3], c.hash_cut);
    game_free(game);
  }
}

TEST(StartLine, EmptiesTheRowAndItsTableMark) {
  game_t* game = game_new();
  ASSERT_NE(game, nullptr);
  game->pv_length[6] = 10;
  game->pv_hash_cut[6] = 1;
  start_line(game, 6);
  EXPECT_EQ(game->pv_length[6], 6);
  EXPECT_EQ(game->pv_hash_cut[6], 0);
  game_free(game);
}

// A middlegame with captures on both sides, searched directly below a made-up root.
constexpr const char* MIDDLEGAME = "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4";

class SearchLimits : public SearchPosition {};

// The node limit stops the search at the first node entered once moves_searched has reached the
// limit, and also when a child that returned without a node test stepped past it.
TEST_F(SearchLimits, NodeLimitStopsAtTheFirstNodeEnteredAfterIt) {
  struct limit_case {
    uint64_t searched_before;
    uint64_t nodes_visited;  // generations done before the stop
  };
  const limit_case cases[] = {
      {999, 1},  // the first move makes 1000: its node stops at entry
      {998, 2},  // one node further down
      {1000, 0},  // reached before the search: the first node stops
      {1005, 0},  // passed
  };
  for (const limit_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.searched_before << " searched before");
    set_up(CHESS, MIDDLEGAME);
    game->node_limit = 1000;
    search_state.moves_searched = c.searched_before;
    int score = alpha_beta(game, -MATE_SCORE, MATE_SCORE, 3, 0);
    EXPECT_TRUE(search_state.search_aborted);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(search_state.nodes_visited, c.nodes_visited);
  }
  // Far below the limit a small search runs to its end.
  set_up(CHESS, MIDDLEGAME);
  game->node_limit = 1000;
  alpha_beta(game, -MATE_SCORE, MATE_SCORE, 1, 0);
  EXPECT_FALSE(search_state.search_aborted);
  EXPECT_GT(search_state.nodes_visited, 1u);
  EXPECT_LT(search_state.moves_searched, 1000u);
}

TEST_F(SearchLimits, QuiescenceStopsAtTheNodeLimitToo) {
  set_up(CHESS, MIDDLEGAME);
  game->node_limit = 1000;
  search_state.moves_searched = 1000;
  EXPECT_EQ(quiescence(game, -MATE_SCORE, MATE_SCORE, 0, 0), 0);
  EXPECT_TRUE(search_state.search_aborted);
  EXPECT_EQ(search_state.nodes_visited, 0u);
}

// A root search under a node limit ends soon after it, and still plays a move.
TEST_F(SearchLimits, NodeLimitEndsARootSearch) {
  set_up(CHESS, MIDDLEGAME);
  game->node_limit = 1000;
  EXPECT_EQ(search_root(game, ROOT_DEPTH_CAP), 1);
  EXPECT_TRUE(search_state.search_aborted);
  EXPECT_GE(search_state.moves_searched, 1000u);
  EXPECT_LT(search_state.moves_searched, 2000u);  // the unwinding counts a few more moves
  EXPECT_EQ(game->ply_count, 1u);
}

int time_up_calls;
uint64_t nodes_at_first_call;
bool always_up(game_t*) {
  if (time_up_calls++ == 0) nodes_at_first_call = search_state.nodes_visited;
  return true;
}
bool never_up(game_t*) {
  time_up_calls++;
  return false;
}

// time_up is asked only at node entries where nodes_visited is a multiple of the interval; the
// first entry of a search is one.
TEST_F(SearchLimits, TimeUpIsAskedEveryIntervalOfVisitedNodes) {
  constexpr uint64_t N = CLOCK_TEST_INTERVAL;
  struct poll_case {
    uint64_t visited_before;
    int depth;
    uint64_t stopped_at;  // nodes_visited at the first call and at the end; 0: never asked
  };
  const poll_case cases[] = {
      {0, 4, 0},
      {N - 1, 4, N},  // the root's generation reaches it; its first child stops
      {N - 2, 4, N},  // two generations later
      {2 * N - 1, 4, 2 * N},
      {N + 1, 1, 0},  // a small search between two multiples: never asked
      {1, 1, 0},
  };
  for (const poll_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.visited_before << " visited before");
    set_up(CHESS, MIDDLEGAME);
    game->time_up = always_up;
    time_up_calls = 0;
    search_state.nodes_visited = c.visited_before;
    int score = alpha_beta(game, -MATE_SCORE, MATE_SCORE, c.depth, 0);
    bool asked = c.stopped_at || c.visited_before == 0;
    EXPECT_EQ(search_state.search_aborted, asked);
    if (!asked) {
      EXPECT_EQ(time_up_calls, 0);
      EXPECT_LT(search_state.nodes_visited, 2 * N);
      continue;
    }
    EXPECT_EQ(score, 0);
    EXPECT_EQ(time_up_calls, 1);  // once stopped, later entries on the same count do not ask
    EXPECT_EQ(nodes_at_first_call, c.stopped_at);
    EXPECT_EQ(search_state.nodes_visited, c.stopped_at);
  }
}

// A stopped search stays stopped, and the clock test (which may read input) is not asked.
TEST_F(SearchLimits, StoppedSearchStaysStoppedWithoutAsking) {
  set_up(CHESS, MIDDLEGAME);
  game->time_up = never_up;
  time_up_calls = 0;
  search_state.search_aborted = true;
  EXPECT_TRUE(search_limits_reached(game));
  EXPECT_EQ(alpha_beta(game, -MATE_SCORE, MATE_SCORE, 3, 0), 0);
  EXPECT_EQ(time_up_calls, 0);
  EXPECT_TRUE(search_state.search_aborted);
  EXPECT_EQ(search_state.nodes_visited, 0u);
}

// Without a limit or a clock nothing stops; a false time_up is asked and the search goes on.
TEST_F(SearchLimits, NoLimitNoStop) {
  set_up(CHESS, MIDDLEGAME);
  game->time_up = never_up;
  time_up_calls = 0;
  alpha_beta(game, -MATE_SCORE, MATE_SCORE, 2, 0);
  EXPECT_FALSE(search_state.search_aborted);
  EXPECT_GE(time_up_calls, 1);
  EXPECT_GT(search_state.nodes_visited, 1u);
}

}  // namespace
