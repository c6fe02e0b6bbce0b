// Non-blocking test for waiting input on standard input.
#pragma once
#include "game/game.h"

// True when a whole line waits in the reader's buffer, after taking in what standard input holds,
// or when standard input is closed or failing (so the reader reaches its end-of-input path);
// never blocks. The game parameter is
// unused; it lets the test serve directly as a game's time_up or input_check callback.
bool input_waiting(game_t* game = nullptr);

// Block until a line waits or standard input is readable, closed or failing.
void wait_for_input();
