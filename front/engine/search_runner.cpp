#include "front/engine/search_runner.h"

#include <algorithm>

#include "front/input_poll.h"
#include "search/search_output.h"
#include "search/time_control.h"

int32_t move_overhead_ms = 200;

namespace {

constexpr int32_t UNLIMITED_MS = INT32_MAX;

// The game's own time test while run_search() has its wrapper installed; null otherwise.
game_callback_t clock_time_up = nullptr;
bool search_running = false;
// The limits a pondering search takes up at ponder_hit().
search_limits_t pondered_limits;

// After a ponder hit the search clock restarts, so that the budget counts from the hit; the
// reports still count from the start of the search: the time before the hit is added back by
// a hook in front of the front end's.
report_hook_t front_report_hook = nullptr;
uint64_t pondered_us = 0;

void report_from_search_start(game_t* game, const search_report_t* report) {
  search_report_t shifted = *report;
  shifted.elapsed_us += pondered_us;
  front_report_hook(game, &shifted);
}

bool clock_or_input_up(game_t* game) {
  if (clock_time_up && clock_time_up(game)) return true;
  return input_waiting() && game->input_check && game->input_check(game);
}

void apply_clock(game_t* game, const search_limits_t& limits) {
  for (int side = WHITE; side <= BLACK; side++) {
    game->time_left[side] = usable_ms(limits.time_left_ms[side]);
    game->increment[side] = limits.increment_ms[side] > 0 ? limits.increment_ms[side] : 0;
  }
  game->moves_to_go = limits.moves_to_go > 0 ? limits.moves_to_go : 0;
  set_clock_control(game);
}

void apply_time(game_t* game, const search_limits_t& limits) {
  if (limits.infinite || limits.ponder) set_fixed_time(game, UNLIMITED_MS);
  else if (limits.move_time_ms > 0) set_fixed_time(game, usable_ms(limits.move_time_ms));
  else if (limits.clock) apply_clock(game, limits);
  else set_fixed_time(game, UNLIMITED_MS);
}

}  // namespace

int32_t usable_ms(long long ms) {
  if (ms <= 0) return 0;
  ms -= std::min<long long>(move_overhead_ms, ms / 2);
  return ms > 2147483647LL ? 2147483647 : int32_t(ms);
}

void apply_search_limits(game_t* game, const search_limits_t& limits) {
  game->node_limit = limits.nodes;
  apply_time(game, limits);
  pondered_limits = limits;
}

search_outcome_t run_search(game_t* game, int depth) {
  const bool analysing = game->analysing;
  clock_time_up = game->time_up;
  game->time_up = clock_or_input_up;
  search_running = true;
  int played = search_root(game, depth);
  search_running = false;
  game->time_up = clock_time_up;
  clock_time_up = nullptr;
  if (front_report_hook) game->report_hook = front_report_hook;
  front_report_hook = nullptr;
  search_outcome_t outcome = {played == 1, 0, 0};
  if (!outcome.played) return outcome;
  if (!analysing) outcome.best_move = game->move_history[game->ply_count - 1];
  outcome.ponder_move = game->ponder_move;
  return outcome;
}

search_outcome_t run_search(game_t* game, const search_limits_t& limits) {
  apply_search_limits(game, limits);
  return run_search(game, limits.depth);
}

void ponder_hit(game_t* game) {
  if (!pondered_limits.ponder) return;
  pondered_limits.ponder = false;
  apply_time(game, pondered_limits);
  uint64_t started = game->search_start;
  start_search_clock(game);
  if (!search_running) return;
  clock_time_up = game->time_up;
  game->time_up = clock_or_input_up;
  pondered_us = game->search_start - started;
  if (game->report_hook && !front_report_hook) {
    front_report_hook = game->report_hook;
    game->report_hook = report_from_search_start;
  }
}
