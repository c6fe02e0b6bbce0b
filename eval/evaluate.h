// Static evaluation in centipawns for a given side.
#pragma once
#include "game/game.h"

int evaluate(const board_t* board, int side);
// Danger penalty (0 or negative) of a king of `side` on `square`, given both sides' attack unions.
int king_danger_score(const board_t* board, int square, int side,
                      const bitboard_t attacked[2][PIECE_TYPE_COUNT]);
