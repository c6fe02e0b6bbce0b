/*
 * Checks, character for character, the text the search writes to its log and to the XBoard
 * thinking line, and the structured reports it hands to a front end. The fixture provides a chess
 * game whose print and post hooks append to two strings. A test stores the root side, ply count,
 * best line and counters by hand, calls a report function and compares what was captured. No
 * search runs, so the expected text follows from the stored values alone. The strings and the
 * search counters are globals, which is why the fixture clears them before each test.
 */
#include "search/search_output.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "front/xboard/thinking_line.h"
#include "game/make_move.h"
#include "search/bookkeeping.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

std::string printed, posted;

// Text beyond 1023 characters is cut, but the length returned is that of the whole text, as
// vsnprintf counts it. The caller owns args and must end it.
int append(std::string* to, const char* format, va_list args) {
  char text[1024];
  int length = std::vsnprintf(text, sizeof text, format, args);
  *to += text;
  return length;
}
int capture_print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = append(&printed, format, args);
  va_end(args);
  return length;
}
int capture_post(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int length = append(&posted, format, args);
  va_end(args);
  return length;
}

// Builds a quiet move by hand, with the piece's entry at its origin in place 0 and at its target
// in place 1. No move generator is involved, so a move of either side can be named whatever the
// board's side to move.
move_t step(int type, int side, const char* from, const char* to) {
  return 1 | 1 << 2 | entry_at(make_entry(type, side, sq(from)), 0) | entry_at(make_entry(type, side, sq(to)), 1);
}
const move_t E4 = step(NORTH_PAWN, WHITE, "e2", "e4");
const move_t E5 = step(SOUTH_PAWN, BLACK, "e7", "e5");
const move_t NF3 = step(KNIGHT, WHITE, "g1", "f3");
const move_t NC6 = step(KNIGHT, BLACK, "b8", "c6");

// A chess game at the root, both hooks capturing, the counters cleared.
class SearchOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    game = make_game(chess_setup);
    game->print_hook = capture_print;
    game->post_hook = capture_post;
    game->report_hook = post_thinking_line;
    printed.clear();
    posted.clear();
    reset_search_state();
  }
  // Overwrites the side to move, the ply count and the line in column 0 of the PV table, one row
  // per ply. The pieces stay where they are: with Black and 11 plies the board is still the one
  // the game was made with.
  void set_root(int side, size_t ply_count, std::initializer_list<move_t> line) {
    game->board.side_to_move = side;
    game->ply_count = ply_count;
    game->pv_length[0] = 0;
    for (move_t m : line) game->pv_table[game->pv_length[0]++][0] = m;
  }
  game_ptr game;
};

struct numbering_case {
  int side;
  size_t ply_count;
  // The list does not own its moves; they live as long as the array of cases it is initialised in.
  std::initializer_list<move_t> line;
  const char* text;
};

// The first number is half the ply count, rounded down, plus one: 11 plies give move 6. A line
// that starts with Black shows "..." in White's place, and the number goes up before the next
// white move. An empty line still gets its opening number.
TEST_F(SearchOutput, MoveNumbersCountFromTheRoot) {
  const numbering_case cases[] = {
      {WHITE, 0, {E4, E5, NF3}, "   1.  e4    e5   2. Nf3   "},
      {BLACK, 11, {E5, NF3, NC6}, "   6. ...  e5   7. Nf3   Nc6   "},
      {BLACK, 11, {}, "   6. ... "},
  };
  for (const numbering_case& c : cases) {
    printed.clear();
    set_root(c.side, c.ply_count, c.line);
    print_pv_line(game.get());
    EXPECT_EQ(printed, c.text);
  }
}

// Each move of the line is written in the position it is played from: in Berolina the pawn on a2
// can reach c4 only once the knight has left b3, so the last move needs its origin there, and
// the game is back at the root afterwards.
TEST_F(SearchOutput, LineMovesAreWrittenWhereTheyArePlayed) {
  // This game replaces the one from the fixture, so the print hook has to be attached again.
  game = make_game(berolina_setup, "4k3/8/8/8/8/1n6/P3P3/4K3 w - - 0 1");
  game->print_hook = capture_print;
  const char* const steps[][2] = {{"e1", "f1"}, {"b3", "d4"}, {"e2", "c4"}};
  move_t line[3];
  // Each move is generated in the position the previous ones led to, so all three have to be
  // played here to be found.
  for (int k = 0; k < 3; k++) {
    line[k] = pick(generated(game.get()), steps[k][0], steps[k][1]);
    ASSERT_NE(line[k], 0u) << k;
    make_move(game.get(), line[k]);
  }
  // The line must be printed from the root, so the moves are taken back before the key to compare
  // with is read.
  for (int k = 0; k < 3; k++) take_back(game.get());
  uint64_t root_key = game->board.hash_key;
  set_root(WHITE, 0, {line[0], line[1], line[2]});
  print_pv_line(game.get());
  EXPECT_EQ(printed, "   1. Kf1   Nd4   2. ec4   ");
  EXPECT_EQ(game->board.hash_key, root_key);
  EXPECT_EQ(game->ply_count, 0u);
}

struct report_case {
  const char* name;
  uint64_t nodes_visited;
  // Divided by the visited nodes this gives the EBR column: 23456 / 12345 = 1.90. With no nodes
  // the column shows 0.00 instead of dividing by zero.
  uint64_t moves_searched;
  // The final report counts hits on top of the visited nodes: 12345 + 655 = 13000, so the share is
  // 655 / 13000 = 5.04% and two seconds give 6500 nodes/s.
  int32_t tt_hits;
  int32_t branches_pruned;
  bool hash_cut;
  // A plain function pointer, so the lambdas below cannot capture; their scores, depths and times
  // are written out in each.
  void (*report)(game_t*);
  const char* printed;
  const char* posted;
};

// In microseconds: the log shows it as 1.50 seconds, the thinking line as 150 hundredths.
constexpr uint64_t SECOND_AND_A_HALF = 1500000;

// Root line 1. e4 e5 with one quiescence ply at its end, white to move at the start.
TEST_F(SearchOutput, ReportLines) {
  // Root move reports reach only the log, a single move only the thinking line, and an iteration
  // both, with the <H> mark left to the log. In the case past 32 bits, 0x180000000 keeps
  // 0x80000000, which prints as -2147483648. A mate at 5 plies is mate in (5 + 1) / 2 = 3.
  const report_case cases[] = {
      {"fail low", 12345, 23456, 0, 0, false,
       [](game_t* g) { report_root_move(g, REPORT_FAIL_LOW, 5, SECOND_AND_A_HALF, 35, -20); },
       "< 5>   ---      1.50    12345    +0.35 ->   -0.20  2 / 1    1.  e4    e5   \n", ""},
      {"fail high at a table cutoff", 12345, 23456, 0, 0, true,
       [](game_t* g) { report_root_move(g, REPORT_FAIL_HIGH, 12, SECOND_AND_A_HALF, -35, 120); },
       "<12>   !!!      1.50    12345    -0.35 ->   +1.20  2 / 1    1.  e4    e5   <H>\n", ""},
      {"new best", 12345, 23456, 0, 0, false,
       [](game_t* g) { report_root_move(g, REPORT_NEW_BEST, 5, SECOND_AND_A_HALF, 0, 30); },
       "< 5>            1.50    12345    +0.00 ->   +0.30  2 / 1    1.  e4    e5   \n", ""},
      {"iteration", 12345, 23456, 0, 0, false,
       [](game_t* g) { report_iteration(g, 5, 35, SECOND_AND_A_HALF, 1); },
       "[ 5]   +0.35    1.50    12345     (EBR= 1.90)      2 / 1    1.  e4    e5   \n",
       "  5   35   150     23456    1.  e4    e5   \n"},
      // The log keeps only the low 32 bits of the visited nodes; the thinking line all 64.
      {"iteration at a table cutoff with counters past 32 bits", 0x180000000ull, 0x300000000ull, 0, 0, true,
       [](game_t* g) { report_iteration(g, 9, -20, 123456789, 1); },
       "[ 9]   -0.20  123.46 -2147483648     (EBR= 2.00)      2 / 1    1.  e4    e5   <H>\n",
       "  9  -20 12345 12884901888    1.  e4    e5   \n"},
      {"iteration before any node", 0, 0, 0, 0, false,
       [](game_t* g) { report_iteration(g, 2, 0, 0, 1); },
       "[ 2]   +0.00    0.00        0     (EBR= 0.00)      2 / 1    1.  e4    e5   \n",
       "  2    0     0         0    1.  e4    e5   \n"},
      {"single move", 0, 0, 0, 0, false, [](game_t* g) { report_single_move(g, NF3, -15, 20000); }, "",
       "  1  -15     2         0 Ng1-f3\n"},
      {"mate", 0, 0, 0, 0, false, [](game_t* g) { report_mate(g, 5); }, "Mate in 3 (5 ply)\n", ""},
      {"final", 12345, 23456, 655, 77, false, [](game_t* g) { report_final(g, E4, 35, 2000000); },
       " -->  e2-e4 0.35\n     \n"
       "12345 nodes visited (655 [5.04%] in transposition table), 6500 nodes/s\n"
       "77 branches pruned\n23456 moves searched\n",
       ""},
      {"final without nodes or time", 0, 0, 0, 0, false, [](game_t* g) { report_final(g, NF3, -120, 0); },
       " --> Ng1-f3 -1.20\n     \n"
       "0 nodes visited (0 [0.00%] in transposition table), 0 nodes/s\n"
       "0 branches pruned\n0 moves searched\n",
       ""},
  };
  for (const report_case& c : cases) {
    SCOPED_TRACE(c.name);
    printed.clear();
    posted.clear();
    set_root(WHITE, 0, {E4, E5});
    // Together with the two moves of the line this gives the "2 / 1" column.
    game->pv_qs_plies[0] = 1;
    game->pv_hash_cut[0] = c.hash_cut;
    search_state.nodes_visited = c.nodes_visited;
    search_state.moves_searched = c.moves_searched;
    search_state.tt_hits = c.tt_hits;
    search_state.branches_pruned = c.branches_pruned;
    c.report(game.get());
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(posted, c.posted);
  }
}

// The two hooks are independent: without the print hook an iteration still posts its thinking
// line. Once both are null, every report must return without a call through either, and the
// strings stay as they were.
TEST_F(SearchOutput, NullHooksSkipTheirLines) {
  set_root(BLACK, 11, {E5, NF3});
  game->print_hook = nullptr;
  report_iteration(game.get(), 3, 10, 1000, 1);
  EXPECT_EQ(posted, "  3   10     0         0    6. ...  e5   7. Nf3   \n");
  game->post_hook = nullptr;
  print_pv_line(game.get());
  report_root_move(game.get(), REPORT_FAIL_LOW, 3, 1000, 0, -100);
  report_iteration(game.get(), 3, 10, 1000, 1);
  report_single_move(game.get(), NF3, 0, 0);
  report_mate(game.get(), 1);
  report_final(game.get(), NF3, 0, 0);
  EXPECT_EQ(printed, "");
  EXPECT_EQ(posted, "  3   10     0         0    6. ...  e5   7. Nf3   \n");
}

// The structured reports a front end formats: the moment, the bound of a root move that left the
// window, the line as moves, the counters.
std::vector<search_report_t> reports;
// Copies the record, because the checks run only after all the reports have been made.
void capture_report(game_t*, const search_report_t* report) { reports.push_back(*report); }

TEST_F(SearchOutput, StructuredReportsCarryBoundLineAndCounters) {
  // Takes the place of the thinking line formatter. The post hook stays attached, so the empty
  // posted string at the end shows that thinking text comes from the report hook alone.
  game->report_hook = capture_report;
  reports.clear();
  set_root(BLACK, 11, {E5, NF3, NC6});
  search_state.moves_searched = 1234;
  report_root_move(game.get(), REPORT_FAIL_LOW, 4, 5000, 20, -80);
  report_root_move(game.get(), REPORT_FAIL_HIGH, 4, 6000, 20, 90);
  report_root_move(game.get(), REPORT_NEW_BEST, 4, 7000, 20, 30);
  report_iteration(game.get(), 4, 30, 8000, 1);
  // The line of three moves is longer than depth 2, so seldepth is expected to be 3; in the depth
  // 4 reports the depth is the larger and stands. The last argument comes back as the rank.
  report_iteration(game.get(), 2, 30, 8000, 3);
  report_single_move(game.get(), NF3, 15, 9000);
  // A fail low proves only that the score is at most the value found, hence an upper bound, and a
  // fail high the reverse. The score expected is the new one, -80 in the first report, not the
  // earlier 20.
  const struct {
    report_moment_t moment;
    bound_t bound;
    int depth, seldepth, score;
    uint64_t elapsed_us;
    int line_length;
  } expected[] = {
      {REPORT_ROOT_MOVE, BOUND_UPPER, 4, 4, -80, 5000, 3}, {REPORT_ROOT_MOVE, BOUND_LOWER, 4, 4, 90, 6000, 3},
      {REPORT_ROOT_MOVE, BOUND_EXACT, 4, 4, 30, 7000, 3},  {REPORT_ITERATION, BOUND_EXACT, 4, 4, 30, 8000, 3},
      {REPORT_ITERATION, BOUND_EXACT, 2, 3, 30, 8000, 3},  {REPORT_SINGLE_MOVE, BOUND_EXACT, 1, 1, 15, 9000, 1},
  };
  // Stops the test on a wrong count, since the loop indexes both arrays by the same i.
  ASSERT_EQ(reports.size(), std::size(expected));
  for (size_t i = 0; i < reports.size(); i++) {
    const search_report_t& r = reports[i];
    EXPECT_EQ(r.moment, expected[i].moment) << i;
    EXPECT_EQ(r.bound, expected[i].bound) << i;
    EXPECT_EQ(r.depth, expected[i].depth) << i;
    EXPECT_EQ(r.seldepth, expected[i].seldepth) << i;
    EXPECT_EQ(r.score, expected[i].score) << i;
    EXPECT_EQ(r.elapsed_us, expected[i].elapsed_us) << i;
    // The node count of a report is the moves searched, not the visited nodes, which are zero
    // here.
    EXPECT_EQ(r.nodes, 1234u) << i;
    EXPECT_EQ(r.rank, i == 4 ? 3 : 1) << i;
    ASSERT_EQ(r.line_length, expected[i].line_length) << i;
  }
  EXPECT_EQ(reports[0].line[0], E5);
  EXPECT_EQ(reports[0].line[2], NC6);
  EXPECT_EQ(reports[5].line[0], NF3);
  EXPECT_EQ(posted, "");
}

// The thinking line writes a mate as the protocol asks: 100000 + N for a mate in N moves, -100000
// - N when mated in N; the score of a single legal move too. The log keeps its own form.
TEST_F(SearchOutput, MateScoresInTheThinkingLine) {
  // The distance from MATE_SCORE is in plies. The winner moves at plies 0, 2 and 4, so a distance
  // of 4 is mate in 4 / 2 + 1 = 3; the loser is mated at plies 1, 3 and 5, so 5 is mated in (5 +
  // 1) / 2 = 3. A score just under MATE_THRESHOLD passes through unchanged.
  const struct {
    int score;
    const char* posted;
  } cases[] = {
      {MATE_SCORE, "  3  100001     0         0    6. ...  e5   7. Nf3   \n"},  // mates with its move
      {MATE_SCORE - 4, "  3  100003     0         0    6. ...  e5   7. Nf3   \n"},  // its third move mates
      {1 - MATE_SCORE, "  3 -100001     0         0    6. ...  e5   7. Nf3   \n"},  // mated by the reply
      {5 - MATE_SCORE, "  3 -100003     0         0    6. ...  e5   7. Nf3   \n"},
      {MATE_THRESHOLD - 1, "  3  14999     0         0    6. ...  e5   7. Nf3   \n"},  // no mate score
  };
  for (const auto& c : cases) {
    posted.clear();
    set_root(BLACK, 11, {E5, NF3});
    report_iteration(game.get(), 3, c.score, 1000, 1);
    EXPECT_EQ(posted, c.posted) << c.score;
  }
  posted.clear();
  report_single_move(game.get(), NF3, MATE_SCORE, 0);
  EXPECT_EQ(posted, "  1  100001     0         0 Ng1-f3\n");
}

}  // namespace
