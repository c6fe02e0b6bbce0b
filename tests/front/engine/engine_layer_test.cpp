// The engine layer both protocols share: the game record's positions and moves, and the search
// runner's limits.
#include <gtest/gtest.h>

#include <climits>
#include <vector>
#include <cstring>

#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "game/attacks.h"
#include "game/hash_keys.h"
#include "game/variants.h"
#include "search/bookkeeping.h"
#include "search/search_output.h"
#include "search/time_control.h"

namespace {

class EngineLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    init_square_names(8, 8);
    init_hash_keys();
    free_current_game();
    game_constructor = chess_setup;
    memory_entries = 1024;
    ASSERT_TRUE(new_game_record());
    current_game->print_hook = current_game->post_hook = nullptr;
    current_game->input_check = nullptr;
  }
  void TearDown() override {
    free_current_game();
    memory_entries = DEFAULT_TT_ENTRIES;
  }
};

TEST_F(EngineLayer, PlaysOnlyLegalMovesNamedByText) {
  EXPECT_EQ(legal_moves.count, 20);
  EXPECT_EQ(find_legal_move("e2e5"), 0u);
  EXPECT_FALSE(play_move(0));
  EXPECT_EQ(current_game->ply_count, 0u);
  move_t move = find_legal_move("e2e4");
  ASSERT_NE(move, 0u);
  EXPECT_TRUE(play_move(move));
  EXPECT_EQ(current_game->ply_count, 1u);
  EXPECT_EQ(current_game->board.side_to_move, BLACK);
  EXPECT_FALSE(play_move(move));  // White's move is not Black's
  EXPECT_NE(find_legal_move("e7e5"), 0u);
  take_back_moves(5);
  EXPECT_EQ(current_game->ply_count, 0u);
}

TEST_F(EngineLayer, PositionFromFenRefreshesTheLegalMoves) {
  EXPECT_EQ(set_position_fen("7k/8/8/8/8/8/8/K7 w - - 0 1", FEN_FROM_XBOARD), FEN_OK);
  EXPECT_EQ(legal_moves.count, 3);
  EXPECT_NE(find_legal_move("a1b2"), 0u);
}

// A refused FEN keeps the record's board but leaves no position: no legal moves, no move played,
// nothing taken back, until a sound FEN or a new game.
TEST_F(EngineLayer, RefusedFenLeavesNoPosition) {
  EXPECT_EQ(set_position_fen("7k/8/8/8/8/8/8/K7 w - - 0 1", FEN_FROM_XBOARD), FEN_OK);
  move_t move = find_legal_move("a1b2");
  ASSERT_TRUE(play_move(move));
  const board_t before = current_game->board;
  EXPECT_EQ(set_position_fen("7k/8/8/8/8/8/8/KK6 b - - 0 1", FEN_FROM_XBOARD), FEN_ROYAL_PIECES);
  EXPECT_FALSE(has_position());
  EXPECT_EQ(std::memcmp(&current_game->board, &before, sizeof before), 0);
  EXPECT_EQ(legal_moves.count, 0);
  EXPECT_FALSE(play_move(move));
  take_back_moves(1);
  EXPECT_EQ(current_game->ply_count, 1u);
  EXPECT_EQ(set_position_fen("7k/8/8/8/8/8/8/K7 b - - 0 1", FEN_FROM_XBOARD), FEN_OK);
  EXPECT_TRUE(has_position());
  EXPECT_EQ(legal_moves.count, 3);
  EXPECT_EQ(set_position_fen("", FEN_FROM_XBOARD), FEN_BOARD_SHAPE);
  ASSERT_TRUE(new_game_record());
  EXPECT_TRUE(has_position());
}

// A time the GUI counts (a clock, UCI movetime, XBoard st) is flagged once it is used whole, also
// when it is below the overhead: cutechess at st=0.05 flagged every game while movetime 50 was
// searched for all its 50 ms, and a clock just above the overhead left a millisecond to think.
TEST(SearchRunner, UsableTimeKeepsTheOverheadOffButNeverTheWholeTime) {
  const struct { long long ms; int32_t usable; } cases[] = {
      {5000, 4800}, {1000, 800}, {401, 201}, {400, 200}, {201, 101}, {200, 100}, {150, 75}, {50, 25},
      {1, 1}, {0, 0}, {-7, 0}, {LLONG_MAX, INT32_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(usable_ms(c.ms), c.usable) << c.ms;
  for (long long ms = 2; ms <= 1000; ms++) {
    EXPECT_LT(usable_ms(ms), ms) << ms;
    EXPECT_GE(usable_ms(ms), usable_ms(ms - 1)) << ms;
  }
  int32_t saved = move_overhead_ms;
  move_overhead_ms = 0;
  EXPECT_EQ(usable_ms(50), 50);
  move_overhead_ms = 1000;
  EXPECT_EQ(usable_ms(5000), 4000);
  EXPECT_EQ(usable_ms(800), 400);
  move_overhead_ms = 10000;
  EXPECT_EQ(usable_ms(1000), 500);
  move_overhead_ms = saved;
}

TEST_F(EngineLayer, LimitsSetTheTimeModeAndNodes) {
  game_t* game = current_game;
  search_limits_t limits;
  limits.move_time_ms = 1000;
  limits.nodes = 500;
  apply_search_limits(game, limits);
  EXPECT_EQ(game->fixed_time, 800);
  EXPECT_EQ(game->node_limit, 500u);

  limits = {};
  limits.clock = true;
  limits.time_left_ms[WHITE] = 60000;
  limits.time_left_ms[BLACK] = 30000;
  limits.increment_ms[WHITE] = 1000;
  limits.moves_to_go = 20;
  apply_search_limits(game, limits);
  EXPECT_EQ(game->fixed_time, 0);
  EXPECT_EQ(game->time_up, budget_time_up);
  EXPECT_EQ(game->time_left[WHITE], 59800);
  EXPECT_EQ(game->time_left[BLACK], 29800);
  EXPECT_EQ(game->increment[WHITE], 1000);
  EXPECT_EQ(game->moves_to_go, 20);
  EXPECT_EQ(game->node_limit, 0u);

  // Pondering has no time limit until the ponder hit puts the clock budget in force.
  limits.ponder = true;
  apply_search_limits(game, limits);
  EXPECT_EQ(game->fixed_time, INT32_MAX);
  ponder_hit(game);
  EXPECT_EQ(game->fixed_time, 0);
  EXPECT_EQ(game->time_up, budget_time_up);

  limits = {};
  limits.infinite = true;
  limits.move_time_ms = 10;
  apply_search_limits(game, limits);
  EXPECT_EQ(game->fixed_time, INT32_MAX);
}

TEST_F(EngineLayer, SearchPlaysTheBestMoveWithinItsLimits) {
  search_limits_t limits;
  limits.depth = 3;
  search_outcome_t outcome = run_search(current_game, limits);
  ASSERT_TRUE(outcome.played);
  EXPECT_EQ(current_game->ply_count, 1u);
  EXPECT_EQ(outcome.best_move, current_game->move_history[0]);
  EXPECT_EQ(outcome.ponder_move, current_game->ponder_move);
  EXPECT_EQ(current_game->time_up, fixed_time_up);  // the input wrapper is gone again

  limits = {};
  limits.nodes = 2000;
  outcome = run_search(current_game, limits);
  EXPECT_TRUE(outcome.played);
  EXPECT_LT(search_state.moves_searched, 2000u + 100u);

  set_position_fen("k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", FEN_FROM_XBOARD);
  outcome = run_search(current_game, limits);
  EXPECT_FALSE(outcome.played);  // mated: nothing to play
  EXPECT_EQ(outcome.best_move, 0u);
}

// A ponder hit inside the search: the clock budget counts from the hit, the reports from the start.
uint64_t fake_now_us = 1000000;
uint64_t fake_clock() { return fake_now_us; }
std::vector<uint64_t> reported_us;
void capture_time(game_t*, const search_report_t* report) { reported_us.push_back(report->elapsed_us); }
bool hit_after_first_iteration(game_t* game) {
  if (reported_us.size() == 1) {
    fake_now_us += 5000000;
    ponder_hit(game);
  }
  return false;
}

TEST_F(EngineLayer, PonderHitKeepsReportsCountingFromTheStart) {
  set_clock_source(fake_clock);
  reported_us.clear();
  current_game->report_hook = capture_time;
  current_game->input_check = hit_after_first_iteration;
  search_limits_t limits;
  limits.depth = 4;
  limits.ponder = true;
  limits.move_time_ms = 60000;
  search_outcome_t outcome = run_search(current_game, limits);
  set_clock_source(nullptr);
  EXPECT_TRUE(outcome.played);
  ASSERT_GE(reported_us.size(), 2u);
  EXPECT_LT(reported_us[0], 5000000u);
  for (size_t i = 1; i < reported_us.size(); i++) EXPECT_GE(reported_us[i], 5000000u) << i;
  EXPECT_EQ(current_game->search_start, fake_now_us);  // the budget counts from the hit
  EXPECT_EQ(current_game->fixed_time, 59800);
  EXPECT_EQ(current_game->report_hook, capture_time);  // the runner's own hook is gone
}

}  // namespace
