// Making and taking back moves in place, with history, repetition table and in-check flag.
#pragma once
#include "game/game.h"

void make_move(game_t* game, move_t move);
void make_null_move(game_t* game);
// Undo move_history[ply_count - 1]; the caller guarantees ply_count > 0.
void take_back(game_t* game);
// Earlier positions on the path since the last irreversible move with the current key.
unsigned count_repetitions(const game_t* game);
