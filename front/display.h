// Console displays of the game: the status in the prompt and the "board" picture.
#pragma once
#include "game/game.h"

// "[-]" without a game, else "[<variant>] <ply>" + "w"/"b" + "+" when the side to move is in check.
void print_game_status(const game_t* game);
// The bitboard picture of the position; prints nothing without a game.
void print_board(const game_t* game);
