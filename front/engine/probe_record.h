// A second game record for questions about a position other than the game's own: a FEN to check
// without setting it up, or the root of a search while the game's board is deep in its tree.
#pragma once
#include "game/game.h"

// The probe record, made once, measuring sound positions by the start position of `game` (the
// current game, which must exist); it holds no table. Null when out of memory.
game_t* probe_record(const game_t* game);

// Put `board` on the probe as a position without history.
void set_probe_board(game_t* probe, const board_t* board);
