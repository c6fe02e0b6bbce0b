// Quiescence search: captures that win material and promotions below the horizon, every evasion in
// check, standing pat on the static evaluation.
#pragma once
#include "game/game.h"

// Score for the side to move; qdepth is 0 at the first node below alpha-beta and one less at each
// level. In check without an evasion it returns alpha: mates are scored by alpha-beta only.
int quiescence(game_t* game, int alpha, int beta, int qdepth, int ply);
// Static evaluation of the side to move, widened from its 16 bits.
int static_score(const game_t* game);
