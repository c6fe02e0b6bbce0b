// The engine's clock, the budget of one search and the time_up callbacks that stop it.
#pragma once
#include <cstdint>

#include "game/game.h"

// Microseconds of the monotonic clock (or of the source installed for a test).
uint64_t read_clock_us();
// Read the clock through `source` instead; null goes back to the monotonic clock.
void set_clock_source(uint64_t (*source)());

// Stamp the start of a search; returns the stamp.
uint64_t start_search_clock(game_t* game);
// Whole milliseconds since the start: 0 while the clock reads below the start (it went back),
// at most INT32_MAX.
int32_t elapsed_ms(const game_t* game);

// Milliseconds this search may use: unlimited while pondering or analysing (input stops those),
// the fixed time when one is set, else a share of the clock with half the increment and the
// fail-low extension, never above three quarters of the clock nor below 0.
int32_t time_budget_ms(const game_t* game);

// The time_up callbacks of fixed time per move and of clock control.
bool fixed_time_up(game_t* game);
bool budget_time_up(game_t* game);

// Install a mode: fixed time of `ms` per move, or the clock control.
void set_fixed_time(game_t* game, int32_t ms);
void set_clock_control(game_t* game);
