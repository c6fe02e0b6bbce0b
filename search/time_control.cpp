/*
 * Turns a game's clock state into a millisecond budget and tells a running search when that budget
 * is spent. A search is stamped first, then polls the game's time_up callback, which compares
 * elapsed time with the limit. Both setters swap that callback together with fixed_time, so the
 * two stay consistent.
 */
#include "search/time_control.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

constexpr int32_t UNLIMITED_MS = INT32_MAX;

uint64_t (*clock_source)() = monotonic_clock_us;

// The share of the clock for one move before increment and extension.
int64_t clock_share(const game_t* game, int64_t left) {
  int32_t to_go = game->moves_to_go;
  if (to_go > 0) {
    int64_t share = left / to_go;
    return to_go <= 4 ? share * 95 / 100 : share;
  }
  if (to_go < 0) return left / 10;
  int64_t divisor = game->root_ply > 19 ? 20 : std::max(game->root_ply, 0) + 15;
  return left / divisor;
}

}  // namespace

uint64_t read_clock_us() { return clock_source(); }

void set_clock_source(uint64_t (*source)()) { clock_source = source ? source : monotonic_clock_us; }

uint64_t start_search_clock(game_t* game) { return game->search_start = read_clock_us(); }

int32_t elapsed_ms(const game_t* game) {
  uint64_t now = read_clock_us();
  // Without this test the unsigned subtraction would wrap to a huge elapsed time and stop the
  // search at once.
  if (now < game->search_start) return 0;
  uint64_t elapsed = (now - game->search_start) / 1000u;
  return elapsed > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(elapsed);
}

int32_t time_budget_ms(const game_t* game) {
  if (game->pondering) return UNLIMITED_MS;
  if (game->fixed_time) return game->fixed_time;
  int64_t left = game->time_left[game->root_side];
  int64_t increment = game->increment[game->root_side];
  int64_t budget = clock_share(game, left);
  if (increment / 2 < left) budget += increment / 2;
  if (left > budget + game->extra_time) budget += game->extra_time;
  // Near the end of the clock this replaces the share and extension: 1000 ms left with a 2000 ms
  // increment gives 1500, which the cap below cuts to 750.
  if (left < 5 * increment) budget = 3 * increment / 4;
  // An increment larger than the clock must not make the move overstep the clock itself.
  return int32_t(std::max<int64_t>(std::min(budget, 3 * left / 4), 0));
}

bool fixed_time_up(game_t* game) { return elapsed_ms(game) >= game->fixed_time; }

// The budget is worked out afresh on each call, so a change to pondering or extra_time takes
// effect mid-search.
bool budget_time_up(game_t* game) { return elapsed_ms(game) >= time_budget_ms(game); }

// New game records start with a fixed time per move.
[[maybe_unused]] static const bool fixed_time_hook_installed = (search_hooks.fixed_time_up = fixed_time_up, true);

void set_fixed_time(game_t* game, int32_t ms) {
  game->fixed_time = ms;
  game->time_up = fixed_time_up;
}

void set_clock_control(game_t* game) {
  // Zero lets time_budget_ms go on to the clock.
  game->fixed_time = 0;
  game->time_up = budget_time_up;
}

