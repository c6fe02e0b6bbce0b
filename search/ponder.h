// Searching while it is not the engine's turn to move: pondering on the expected reply, and
// analysis of the current position. Both search until the game's input_check stops them: it is
// asked between iterations and, whenever the caller's input_waiting test says input waits,
// below the root (that test is asked often, so it must be cheap and must not read input). It must not change the
// position; a line that would is for the caller to handle once the search has returned.
#pragma once
#include "game/game.h"

// Think on the position after the game's ponder move; plays nothing and leaves the game as it
// found it. The ponder move stays when input stopped the search, for the next ponder; it is
// dropped when it is not a legal move of the position (after "undo" or "setboard"), and when the
// search ended by itself.
int ponder(game_t* game, game_callback_t input_waiting);

// The move the running ponder search expects; 0 when none runs.
move_t pondered_move();

// One search of the position for analysis, with no limit. False when there is nothing to
// search (no legal move, a drawn position).
bool analyse(game_t* game, game_callback_t input_waiting);
