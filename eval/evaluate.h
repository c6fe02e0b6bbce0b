// Static evaluation in centipawns, positive when the position is good for `side`.
#pragma once
#include "game/game.h"

// The fifty-move counter plays a part only above this value, where the score fades toward a draw.
constexpr int FIFTY_FADE_START = 80;

int evaluate(const board_t* board, int side);
// Danger penalty (0 or negative) of a king of `side` (0 or 1) on `square` (0-63), given both
// sides' attack unions by piece type.
int king_danger_score(const board_t* board, int square, int side,
                      const bitboard_t attacked[2][PIECE_TYPE_COUNT]);
