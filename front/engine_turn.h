// The engine's turn after every command: think and send the move, announce a finished game,
// ponder on the expected reply, or analyse. Also the state the search commands set.
#pragma once
#include "game/game.h"

struct engine_settings_t {
  int engine_side;         // the side the engine plays [black]
  bool engine_active;      // false in force mode and in analysis [true]
  int search_depth_limit;  // "sd" [60]
  int nps_setting;         // "nps"; negative when not set [-1]
  int st_seconds;          // "st"; 0 when not set [0]
  bool ponder_enabled;     // think on the opponent's time [false]
};
extern engine_settings_t engine;

// Start-up defaults of the settings.
void reset_engine_settings();

// After-command steps: the engine turn (think, or ponder), then the analysis step.
void engine_turn();
void analysis_step();

// True when the loop should ponder instead of waiting for a line: pondering is on, the engine
// plays and waits for the opponent, and it has a reply to think on.
bool ponder_pending();

// The "move" line of a move the engine played.
void send_move_line(move_t move);
