// The command rows that decide whether, for which side, how deep and how long the engine
// thinks, whether it shows its thinking and ponders, and the rows that start analysis and give a
// hint.
#pragma once
#include "game/game.h"

// The engine's additions to "new": default limits, the engine plays black and is active.
void reset_engine_for_new_game();
// A new game record gets the time control in force ("st" or the latest "level"), clocks full.
void carry_time_control(game_t* game);

bool command_force(const char* line);
bool command_sd(const char* line);
bool command_go(const char* line);
bool command_st(const char* line);
bool command_random(const char* line);
bool command_easy(const char* line);
bool command_hard(const char* line);
bool command_nopost(const char* line);
bool command_post(const char* line);
bool command_time(const char* line);
bool command_otim(const char* line);
bool command_nps(const char* line);
bool command_maxnodes(const char* line);
bool command_level(const char* line);
bool command_analyze(const char* line);
// "result": the game is over; the engine plays no more in it, as in force mode.
bool command_result(const char* line);
bool command_hint(const char* line);
bool command_bench(const char* line);

// Thinking output on or off, for the defaults and the game in play.
void set_thinking_output(bool on);
// "Hint: <move>" when the game has a ponder move.
void send_hint();
