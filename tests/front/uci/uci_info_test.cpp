/*
 * Checks the text of the UCI info line and the conversion of a search score into a mate distance.
 * The score table feeds uci_mate_moves with scores in and around the mate range. The line tests
 * build a search_report_t through report_of with fixed figures, vary score, bound and moves, and
 * look at the finished text.
 */
#include "front/uci/uci_info.h"

#include <gtest/gtest.h>

#include "search/bookkeeping.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

struct score_case {
  int score;
  bool mate;
  int moves;
};

class UciScore : public ::testing::TestWithParam<score_case> {};

// Mates count in moves of the side that mates, negative when the side to move is mated.
TEST_P(UciScore, InMovesOrCentipawns) {
  const score_case& c = GetParam();
  // No case expects 99, so a function that left moves alone would fail even where 0 is wanted.
  int moves = 99;
  EXPECT_EQ(uci_mate_moves(c.score, &moves), c.mate) << c.score;
  EXPECT_EQ(moves, c.moves) << c.score;
}

// The threshold itself is no mate on either side. A score of MATE_SCORE - n means n + 1 plies, so
// MATE_SCORE - 4 is five plies, three of them by the mating side. 3 - MATE_SCORE is four plies
// against the side to move, hence -2.
INSTANTIATE_TEST_SUITE_P(
    Scores, UciScore,
    ::testing::Values(score_case{0, false, 0}, score_case{-35, false, 0},
                      score_case{MATE_THRESHOLD, false, 0}, score_case{-MATE_THRESHOLD, false, 0},
                      score_case{MATE_SCORE, true, 1},       // the move mates
                      score_case{MATE_SCORE - 2, true, 2},   // three plies
                      score_case{MATE_SCORE - 4, true, 3},
                      score_case{1 - MATE_SCORE, true, -1},  // the reply mates
                      score_case{3 - MATE_SCORE, true, -2}));

search_report_t report_of(int score, bound_t bound, std::initializer_list<move_t> line) {
  search_report_t report{};
  report.moment = REPORT_ITERATION;
  report.depth = 5;
  report.seldepth = 7;
  report.score = score;
  report.bound = bound;
  report.nodes = 12345;
  // These microseconds print as time 2500, and 12345 nodes in 2.5 seconds give nps 4938.
  report.elapsed_us = 2500000;
  for (move_t m : line) report.line[report.line_length++] = m;
  return report;
}

TEST(UciInfo, FiguresBoundAndLine) {
  game_ptr game = make_game(chess_setup);
  movelist_t list = generated(game.get());
  move_t e4 = pick(list, "e2", "e4"), nf3 = pick(list, "g1", "f3");
  char text[UCI_INFO_SIZE];
  search_report_t report = report_of(-17, BOUND_EXACT, {e4, nf3});
  EXPECT_STREQ(uci_info_text(&report, text),
               "info depth 5 seldepth 7 score cp -17 nodes 12345 nps 4938 time 2500 pv e2e4 g1f3\n");
  report = report_of(40, BOUND_LOWER, {nf3});
  EXPECT_STREQ(uci_info_text(&report, text),
               "info depth 5 seldepth 7 score cp 40 lowerbound nodes 12345 nps 4938 time 2500 pv g1f3\n");
  report = report_of(MATE_SCORE - 2, BOUND_UPPER, {});
  // With no time elapsed the rate is printed as 0 instead of dividing by zero. The empty line of
  // moves leaves out the word pv.
  report.elapsed_us = 0;
  EXPECT_STREQ(uci_info_text(&report, text),
               "info depth 5 seldepth 7 score mate 2 upperbound nodes 12345 nps 0 time 0\n");
}

// The longest line the search can report fits, with its newline.
TEST(UciInfo, LongestLineFits) {
  game_ptr game = make_game(seirawan_setup, "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] w KQkq -");
  movelist_t list = generated(game.get());
  move_t gated = pick(list, "e1", "g1", -1, WARLORD, "h1");
  search_report_t report = report_of(MATE_SCORE, BOUND_EXACT, {});
  for (int k = 0; k < MAX_PLY; k++) report.line[report.line_length++] = gated;
  char text[UCI_INFO_SIZE];
  std::string info = uci_info_text(&report, text);
  // A gated move takes five characters and one more, a space or at the end the newline, hence 6
  // for each of the MAX_PLY moves behind the four of " pv ". A cut text would come out shorter.
  EXPECT_EQ(info.size(), info.find(" pv ") + 4 + MAX_PLY * 6) << info;
  EXPECT_EQ(info.back(), '\n');
}

}  // namespace
