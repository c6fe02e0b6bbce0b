// Console displays of the game: the status in the prompt and the "board" picture.
#pragma once
#include "game/game.h"

// "[-]" without a game, "[<variant>] no position" after a refused FEN, else "[<variant>] <ply>" +
// "w"/"b" + "+" when the side to move is in check.
void print_game_status(const game_t* game);
// The bitboard picture of the position; prints nothing without a game.
void print_board(const game_t* game);
// The position as a person reads it: an 8x8 diagram (rank 8 at the top, a dot for an empty
// square), then side to move, pieces in hand and their gating squares, castling rights, en
// passant, half-move clock and FEN. Prints nothing without a game, and that there is no position
// after a refused FEN.
void print_position(const game_t* game);
