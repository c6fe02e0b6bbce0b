// The "move" line and the rows that set the engine's limits and clocks.
#include "front/xboard/search_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "front/xboard/engine_turn.h"
#include "front/xboard/game_commands.h"
#include "search/time_control.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

struct move_line_case : move_case {
  const char* line;
};

class MoveLine : public ::testing::TestWithParam<move_line_case> {};

// A plain move keeps a blank where a promotion letter would stand; castling, promotions and
// gating moves end at their text.
TEST_P(MoveLine, AsTheEngineSendsIt) {
  const move_line_case& c = GetParam();
  game_ptr game;
  move_t move = pick_case(c, game);
  ASSERT_NE(move, 0u) << c.line;
  ::testing::internal::CaptureStdout();
  send_move_line(move);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
}

constexpr const char* CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
constexpr const char* SEIRAWAN_CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] w KQkq -";

INSTANTIATE_TEST_SUITE_P(
    MoveLine, MoveLine,
    ::testing::Values(
        move_line_case{chess_setup, nullptr, "e2", "e4", -1, -1, nullptr, "move e2e4 \n"},
        move_line_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7", "e8", QUEEN, -1, nullptr, "move e7e8q\n"},
        move_line_case{chess_setup, "k2q4/4P3/8/8/8/8/8/4K3 w - -", "e7", "d8", QUEEN, -1, nullptr, "move e7d8q\n"},
        move_line_case{chess_setup, CASTLE, "e1", "c1", -1, -1, nullptr, "move O-O-O\n"},
        move_line_case{spartan_setup, "4k3/8/8/8/8/8/4h3/K7 b - -", "e2", "d1", SECOND_KING, -1, nullptr, "move e2d1k\n"},
        move_line_case{seirawan_setup, nullptr, "g1", "f3", -1, WARLORD, nullptr, "move g1f3h\n"},
        move_line_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, WARLORD, "e1", "move e1g1h\n"},
        move_line_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, ROOK_KNIGHT, "h1", "move h1e1e\n"}));

// The clock rows: what a GUI sends and what the engine then holds.
class ClockCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    init_square_names(8, 8);
    init_hash_keys();
    free_current_game();
    game_constructor = chess_setup;
    memory_entries = 1024;
    reset_engine_settings();
    command_new("new");
  }
  void TearDown() override {
    reset_engine_settings();  // no control carried into other suites' games
    free_current_game();
    memory_entries = DEFAULT_TT_ENTRIES;
  }
  game_t* game() { return current_game; }
};

TEST_F(ClockCommands, LevelReadsMovesBaseAndIncrement) {
  const struct {
    const char* line;
    int32_t time_left, increment, moves;
  } cases[] = {
      {"level 40 5 0", 299800, 0, 40},
      {"level 0 2 12", 120000, 12000, 0},
      {"level 0 0:10 0.1", 10000, 100, 0},
      {"level x", 0, 100, 0},  // unreadable: nothing changes (the clocks were emptied above)
      {"level 40 5", 0, 100, 0},
      {"level 0 0:30 0", 29800, 0, 0},
  };
  for (const auto& c : cases) {
    game()->time_left[0] = game()->time_left[1] = 0;
    command_level(c.line);
    EXPECT_EQ(game()->time_left[WHITE], c.time_left) << c.line;
    EXPECT_EQ(game()->time_left[BLACK], c.time_left) << c.line;
    EXPECT_EQ(game()->increment[WHITE], c.increment) << c.line;
    EXPECT_EQ(game()->moves_per_control, c.moves) << c.line;
    EXPECT_EQ(game()->moves_to_go, c.moves) << c.line;
  }
  command_level("level 40 5 0");
  EXPECT_EQ(game()->time_up, budget_time_up);
  EXPECT_EQ(game()->fixed_time, 0);
}

TEST_F(ClockCommands, TimeKeepsTheSafetyMargin) {
  const struct {
    const char* line;
    int32_t ms;
  } cases[] = {{"time 150", 1300}, {"time 25", 125}, {"time 15", 75}, {"time 10", 50}, {"time 6000", 59800}};
  for (const auto& c : cases) {
    command_time(c.line);
    EXPECT_EQ(game()->time_left[WHITE], c.ms) << c.line;
    EXPECT_EQ(game()->time_up, budget_time_up) << c.line;
  }
}

// XBoard sends "time" before every move under "st" too: the clock is kept, the fixed time stays.
TEST_F(ClockCommands, TimeUnderStKeepsTheFixedTime) {
  command_st("st 60");
  command_time("time 6000");
  EXPECT_EQ(game()->fixed_time, 59800);  // the same safety margin as the clock's
  EXPECT_EQ(game()->time_up, fixed_time_up);
  EXPECT_EQ(game()->time_left[WHITE], 59800);
  EXPECT_EQ(time_budget_ms(game()), 59800);
}

TEST_F(ClockCommands, NodeBudgets) {
  command_nps("nps 5000");
  EXPECT_EQ(game()->node_limit, 0u);
  // The nodes of the fixed time less its margin: 2800 ms of st 3.
  command_st("st 3");
  EXPECT_EQ(game()->node_limit, 14000u);
  command_nps("nps 2000");
  EXPECT_EQ(game()->node_limit, 5600u);
  command_maxnodes("maxnodes 123456");
  EXPECT_EQ(game()->node_limit, 123456u);
  command_maxnodes("maxnodes 0");  // no limit
  EXPECT_EQ(game()->node_limit, 0u);
}

// "go" counts the moves to the next control from the engine's side's moves so far.
TEST_F(ClockCommands, GoCountsMovesToTheControl) {
  command_level("level 40 5 0");
  for (const char* move : {"e2e4", "e7e5", "g1f3"}) command_move_or_illegal(move);
  command_force("force");
  command_go("go");  // black to move, one black move made
  EXPECT_EQ(engine.engine_side, BLACK);
  EXPECT_EQ(game()->moves_to_go, 39);
}

// "new" keeps the time control in force and fills the clocks again.
TEST_F(ClockCommands, NewGameKeepsTheControl) {
  command_level("level 0 2 12");
  game()->time_left[0] = game()->time_left[1] = 5;
  command_new("new");
  EXPECT_EQ(game()->time_left[WHITE], 120000);
  EXPECT_EQ(game()->increment[BLACK], 12000);
  command_st("st 5");
  command_new("new");
  EXPECT_EQ(game()->fixed_time, 4800);
}

}  // namespace
