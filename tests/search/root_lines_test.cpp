// Several best lines at the root: each with its own root move and exact score, reported best
// first at every iteration, the best played; fewer legal moves than lines asked; exclusions.
#include "search/root_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "search/root_exclusion.h"
#include "search/root_search.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

// White takes the queen (Nxa6), the rook (dxe5) or the knight (gxh4); nothing else wins material.
constexpr const char* THREE_CAPTURES = "7k/6pp/4q3/n5r1/1P1N1P2/8/P1P5/1K6 w - - 0 1";

struct posted_line {
  int ply, score;
  std::string moves;
};

std::vector<posted_line> posted_lines() {
  std::vector<posted_line> lines;
  std::istringstream in(posted);
  for (std::string text; std::getline(in, text);) {
    posted_line p{};
    int used = 0;
    long long cs, nodes;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d %d %lld %lld %n", &p.ply, &p.score, &cs, &nodes, &used), 4) << text;
    p.moves = text.substr(size_t(used));
    lines.push_back(p);
  }
  return lines;
}

class RootLines : public SearchPosition {
 protected:
  void SetUp() override {
    noise = opening_noise;
    opening_noise = false;
  }
  void TearDown() override {
    multi_pv = 1;
    include_all_root_moves();
    opening_noise = noise;
    SearchPosition::TearDown();
  }
  board_t* set_up(variant_t variant, const char* fen) {
    board_t* b = SearchPosition::set_up(variant, fen);
    game->post_hook = capture_post;
    return b;
  }
  bool noise = true;
};

// The lines posted at each depth, in order.
std::vector<std::vector<posted_line>> by_depth(const std::vector<posted_line>& lines) {
  std::vector<std::vector<posted_line>> groups;
  for (const posted_line& line : lines) {
    if (groups.empty() || groups.back().back().ply != line.ply) groups.emplace_back();
    groups.back().push_back(line);
  }
  return groups;
}

// The first move of a posted line ("1. Nxe6  Rb5 ..." gives "Nxe6").
std::string first_move(const posted_line& line) {
  std::istringstream in(line.moves);
  std::string number, move;
  in >> number >> move;
  return move;
}

// Every line of the kept lines is made of moves legal where they are played.
void expect_legal_lines(game_t* game, const root_lines_t& lines) {
  for (int k = 0; k < lines.count; k++) {
    const root_line_t& line = lines.lines[k];
    int made = 0;
    for (; made < line.length; made++) {
      movelist_t list = console_test::generated(game);
      bool found = false;
      for (int i = 0; i < list.count && !found; i++) found = list.moves[i] == line.moves[made];
      ASSERT_TRUE(found) << "line " << k << ", move " << made;
      int side = game->board.side_to_move;
      make_move(game, line.moves[made]);
      ASSERT_FALSE(side_in_check(&game->board, side)) << "line " << k << ", move " << made;
    }
    while (made-- > 0) take_back(game);
  }
}

TEST_F(RootLines, ThreeClearlyOrderedCaptures) {
  set_up(CHESS, THREE_CAPTURES);
  multi_pv = 3;
  EXPECT_EQ(search_root(game, 6), 1);
  move_t played = game->move_history[game->ply_count - 1];
  take_back(game);
  EXPECT_EQ(played, move("d4", "e6"));
  std::vector<std::vector<posted_line>> groups = by_depth(posted_lines());
  ASSERT_EQ(groups.size(), 5u) << posted;  // depths 2 to 6
  for (const std::vector<posted_line>& group : groups) {
    SCOPED_TRACE(testing::Message() << "depth " << group[0].ply);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(first_move(group[0]), "Nxe6");
    EXPECT_EQ(first_move(group[1]), "fxg5");
    EXPECT_EQ(first_move(group[2]), "bxa5");
    EXPECT_GT(group[0].score, group[1].score + 200);
    EXPECT_GT(group[1].score, group[2].score + 50);
  }
  const root_lines_t& lines = latest_root_lines();
  EXPECT_EQ(lines.depth, 6);
  ASSERT_EQ(lines.count, 3);
  for (int k = 0; k < 3; k++) EXPECT_EQ(lines.lines[k].score, groups.back()[k].score);
  EXPECT_EQ(lines.lines[0].moves[0], played);
  expect_legal_lines(game, lines);
}

// More lines asked than there are moves to search: one line per move, and a move left out is
// in none of them.
TEST_F(RootLines, AsManyLinesAsMoves) {
  struct count_case {
    int asked;
    bool exclude_best;
    size_t lines;
  };
  // The king on h1 has g1, g2 and h2, and nothing else moves (bare kings: every score is 0).
  for (count_case c : {count_case{16, false, 3}, count_case{3, true, 2}, count_case{0, false, 1}}) {
    SCOPED_TRACE(testing::Message() << c.asked << " lines, best move excluded " << c.exclude_best);
    set_up(CHESS, "k7/8/8/8/8/8/8/7K w - - 0 1");
    include_all_root_moves();
    if (c.exclude_best) exclude_root_move(move("h1", "g2"));
    multi_pv = c.asked;
    game->analysing = 1;
    EXPECT_EQ(search_root(game, 4), 1);
    std::vector<std::vector<posted_line>> groups = by_depth(posted_lines());
    ASSERT_EQ(groups.size(), 3u) << posted;
    std::set<std::string> firsts;
    for (const posted_line& line : groups.back()) firsts.insert(first_move(line));
    EXPECT_EQ(groups.back().size(), c.lines);
    EXPECT_EQ(firsts.size(), c.lines);
    EXPECT_FALSE(c.exclude_best && firsts.count("Kg2")) << posted;
    EXPECT_EQ(latest_root_lines().count, int(c.lines));
  }
}

// A node limit ends an iteration of several lines half way: only whole iterations are posted, and
// the move played is the best line of the last of them.
TEST_F(RootLines, AbortedIterationKeepsTheLastCompleteOne) {
  set_up(CHESS, THREE_CAPTURES);
  multi_pv = 3;
  game->node_limit = 5000;
  EXPECT_EQ(search_root(game, 20), 1);
  EXPECT_TRUE(search_state.search_aborted);
  move_t played = game->move_history[game->ply_count - 1];
  std::vector<std::vector<posted_line>> groups = by_depth(posted_lines());
  ASSERT_FALSE(groups.empty());
  for (const std::vector<posted_line>& group : groups) EXPECT_EQ(group.size(), 3u);
  const root_lines_t& lines = latest_root_lines();
  EXPECT_EQ(lines.depth, groups.back()[0].ply);
  EXPECT_EQ(lines.lines[0].moves[0], played);
  EXPECT_EQ(game->ponder_move, lines.lines[0].length > 1 ? lines.lines[0].moves[1] : 0);
}

// One line: the kept line is the best one, and a forced move is a line of its own.
TEST_F(RootLines, SingleLineIsKeptToo) {
  set_up(CHESS, THREE_CAPTURES);
  EXPECT_EQ(search_root(game, 5), 1);
  const root_lines_t& lines = latest_root_lines();
  ASSERT_EQ(lines.count, 1);
  EXPECT_EQ(lines.depth, 5);
  EXPECT_EQ(lines.lines[0].moves[0], game->move_history[game->ply_count - 1]);
  set_up(CHESS, "7k/8/8/8/8/8/6r1/7K w - - 0 1");
  multi_pv = 3;
  EXPECT_EQ(search_root(game, 5), 1);
  ASSERT_EQ(latest_root_lines().count, 1);
  EXPECT_EQ(latest_root_lines().lines[0].moves[0], game->move_history[game->ply_count - 1]);
}

}  // namespace
