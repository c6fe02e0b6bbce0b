// Reading positions from (extended) FEN, and resetting a game record to its start position.
#pragma once
#include "game/game.h"

// Replace the position of the game with the one in the text; lenient, never fails. Null is ignored.
void read_fen(game_t* game, const char* text);
// Per-ply arrays, start position, transposition table, flags and output hooks for a new game.
// False when memory ran out (the record is then still safe to free).
bool game_reset(game_t* game);
