// Searching while it is not the engine's turn to move: pondering on the expected reply, and
// analysis of the current position until the user leaves it.
#pragma once
#include "game/game.h"

// Think on the position after the game's ponder move until input arrives; plays nothing and
// leaves the game as it found it. The ponder move is dropped when it is not a legal move of the
// position (after "undo" or "setboard"), and when the search ended by itself before any input.
int ponder(game_t* game);

// Search the position again and again, handling input between searches through the game's
// input_check, until analysis ends. Waits for input, taking no processor time, while there is
// nothing to search (a settled result, a finished position). Returns 1.
int run_analysis(game_t* game);
