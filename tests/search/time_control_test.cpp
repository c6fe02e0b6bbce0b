/*
 * Checks how much time a search gets under each time control and that the installed callback stops
 * it at that very microsecond. The tests replace the clock with a variable they set themselves, so
 * no test waits and each limit can be probed from both sides. The budget cases install a mode on a
 * fresh game record, compare the budget, start the search clock and then move the time. The
 * remaining tests cover clocks that jump and the return to the real clock, which each teardown
 * restores because the source is shared by the whole program.
 */
#include "search/time_control.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/front/stdin_pipe.h"

namespace {

// Time stands still until a test writes here.
uint64_t fake_now_us;
uint64_t fake_clock() { return fake_now_us; }

constexpr uint64_t START_US = 1000000000;  // where every search of these tests starts

struct game_deleter {
  void operator()(game_t* game) const { game_free(game); }
};
using game_ptr = std::unique_ptr<game_t, game_deleter>;

// How a case installs its mode on a fresh record.
enum control_t { NEW_RECORD, FIXED, CLOCK, PONDER };

struct budget_case {
  const char* name;
  control_t mode;
  int32_t time_left;  // or the fixed time
  int32_t increment;
  int32_t moves_to_go;
  int32_t root_ply;
  int32_t extra_time;
  bool input_sent;
  int32_t budget;
};

// The budget of each control, and the installed callback stopping the search exactly there.
class TimeBudget : public stdin_test::StdinPipe, public ::testing::WithParamInterface<budget_case> {
 protected:
  void SetUp() override {
    StdinPipe::SetUp();
    set_clock_source(fake_clock);
    fake_now_us = START_US;
  }
  void TearDown() override {
    set_clock_source(nullptr);
    StdinPipe::TearDown();
  }
};

// The callback must say no one microsecond before the budget ends and yes exactly at its end.
TEST_P(TimeBudget, BudgetAndCallback) {
  const budget_case& c = GetParam();
  game_ptr game(game_new());
  ASSERT_NE(game, nullptr);
  if (c.mode == FIXED) set_fixed_time(game.get(), c.time_left);
  if (c.mode == CLOCK || c.mode == PONDER) {
    // Both sides get the same figures, so the budget does not depend on which one is at the root.
    for (int side : {WHITE, BLACK}) game->time_left[side] = c.time_left, game->increment[side] = c.increment;
    game->moves_to_go = c.moves_to_go;
    game->root_ply = c.root_ply;
    game->root_side = c.root_ply & 1;
    game->extra_time = c.extra_time;
    game->pondering = c.mode == PONDER;
    set_clock_control(game.get());
  }
  if (c.input_sent) send("usermove e2e4\n");
  EXPECT_EQ(time_budget_ms(game.get()), c.budget);
  EXPECT_EQ(game->time_up, c.mode == FIXED || c.mode == NEW_RECORD ? fixed_time_up : budget_time_up);

  EXPECT_EQ(start_search_clock(game.get()), START_US);
  // Widened before multiplying: the pondering budget of 2147483647 ms would overflow 32 bits as
  // microseconds.
  uint64_t cut_us = START_US + uint64_t(c.budget) * 1000;
  // With a budget of zero the end is the start itself, and the search must stop at once.
  if (c.budget > 0) {
    fake_now_us = cut_us - 1;
    EXPECT_FALSE(game->time_up(game.get()));
  }
  fake_now_us = cut_us;
  EXPECT_TRUE(game->time_up(game.get()));
}

// With moves to go the share is the clock divided by them: 299800 / 40 = 7495, and 10000 / 4 =
// 2500 less 5% is 2375. In sudden death, half the increment (6000) is added to a share of 120000 /
// 15 = 8000 at ply 0, 120000 / 34 = 3529 at ply 19 and 120000 / 20 = 6000 at ply 20. With under
// five increments left the budget is three quarters of the increment, 9000. The capped cases get
// three quarters of the clock: 1350 of 1800.
INSTANTIATE_TEST_SUITE_P(
    TimeControl, TimeBudget,
    ::testing::Values(
        budget_case{"new_record_fixed_100_ms", NEW_RECORD, 0, 0, 0, 0, 0, false, 100},
        budget_case{"st_5", FIXED, 5000, 0, 0, 0, 0, false, 5000},
        budget_case{"level_40_5_0_first_move", CLOCK, 299800, 0, 40, 0, 0, false, 7495},
        budget_case{"fail_low_extension", CLOCK, 299800, 0, 40, 0, 2000, false, 9495},
        budget_case{"four_to_go_takes_95_percent", CLOCK, 10000, 0, 4, 0, 0, false, 2375},
        budget_case{"five_to_go_takes_the_whole_share", CLOCK, 10000, 0, 5, 0, 0, false, 2000},
        budget_case{"past_the_control_a_tenth", CLOCK, 10000, 0, -1, 0, 0, false, 1000},
        budget_case{"sudden_death_ply_0", CLOCK, 120000, 12000, 0, 0, 0, false, 14000},
        budget_case{"sudden_death_ply_19", CLOCK, 120000, 12000, 0, 19, 0, false, 9529},
        budget_case{"sudden_death_ply_20", CLOCK, 120000, 12000, 0, 20, 0, false, 12000},
        budget_case{"under_five_increments", CLOCK, 50000, 12000, 0, 0, 0, false, 9000},
        // Three quarters of the increment, or the share plus half of it, would overstep the clock.
        budget_case{"increment_above_clock_capped", CLOCK, 1800, 5000, 0, 0, 0, false, 1350},
        budget_case{"last_move_big_increment_capped", CLOCK, 10000, 2000, 1, 0, 0, false, 7500},
        budget_case{"clock_overdrawn", CLOCK, -500, 0, 40, 0, 0, false, 0},
        budget_case{"pondering_without_input", PONDER, 10000, 0, 40, 0, 0, false, 2147483647},
        // Waiting input does not cut the budget: the input check decides what stops the search.
        budget_case{"pondering_with_input", PONDER, 10000, 0, 40, 0, 0, true, 2147483647}),
    [](const auto& info) { return std::string(info.param.name); });

// The fake time is not reset between tests, so each test sets it before reading the clock.
class ClockSteps : public ::testing::Test {
 protected:
  void SetUp() override { set_clock_source(fake_clock); }
  void TearDown() override { set_clock_source(nullptr); }
};

// Part milliseconds are dropped, a time before the start counts as zero, and long times stay at
// the largest 32-bit value.
TEST_F(ClockSteps, ElapsedNeverNegative) {
  struct {
    uint64_t now_us;
    int32_t elapsed_ms;
  } const steps[] = {
      {START_US + 1999, 1},
      {START_US - 1, 0},                                // the clock went back
      {0, 0},
      {START_US + 2147483647000ull, 2147483647},
      {START_US + 2147483648000ull, 2147483647},        // would wrap to a negative 32-bit value
      {START_US + (1ull << 52), 2147483647},
  };
  game_t game = {};
  game.search_start = START_US;
  for (const auto& step : steps) {
    fake_now_us = step.now_us;
    EXPECT_EQ(elapsed_ms(&game), step.elapsed_ms) << step.now_us;
  }
}

// A clock set back during a search neither stops it at once nor keeps it running for ever.
TEST_F(ClockSteps, BackwardsClockStillStopsAfterTheBudget) {
  game_t game = {};
  set_fixed_time(&game, 100);
  fake_now_us = START_US;
  start_search_clock(&game);
  fake_now_us = START_US / 2;
  EXPECT_FALSE(fixed_time_up(&game));
  // Exactly 100 ms after the original start, which the step back has not moved.
  fake_now_us = START_US + 100000;
  EXPECT_TRUE(fixed_time_up(&game));
}

TEST(Clock, ReadsTheMonotonicClockInMicroseconds) {
  auto monotonic_us = [] {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000 + uint64_t(now.tv_nsec) / 1000;
  };
  // Installing the fake first shows that null really brings the system clock back.
  set_clock_source(fake_clock);
  set_clock_source(nullptr);
  // The reading must lie between two direct readings of the system clock, so no tolerance is
  // needed.
  uint64_t before = monotonic_us();
  uint64_t read = read_clock_us();
  EXPECT_LE(before, read);
  EXPECT_LE(read, monotonic_us());
}

}  // namespace
