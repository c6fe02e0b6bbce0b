// What the XBoard dialogue keeps between searches: the engine's side, force mode and the limits
// its commands set.
#pragma once
#include <cstdint>

struct engine_settings_t {
  int engine_side;         // the side the engine plays [black]
  bool engine_active;      // false in force mode and in analysis [true]
  int search_depth_limit;  // "sd" [60]
  int nps_setting;         // "nps"; negative when not set [-1]
  int st_seconds;          // "st"; 0 when not set [0]
  bool ponder_enabled;     // think on the opponent's time [false]
};
extern engine_settings_t engine;

// The latest "level": "new" starts the next game with the same control and full clocks.
struct level_t {
  bool set;
  int moves;
  int32_t base_ms;
  int32_t increment_ms;
};
extern level_t last_level;

// Start-up defaults of the settings; no "level" seen yet.
void reset_engine_settings();
// No "level" seen yet.
void forget_time_control();
