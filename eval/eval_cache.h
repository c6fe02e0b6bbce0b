// A small cache of static evaluations, so that a position met again (by transposition, or by the
// razoring test right after the node's own evaluation) is not evaluated twice.
#pragma once
#include "game/game.h"

// The static evaluation of the side to move, widened from its 16 bits; the same value evaluate
// gives. Entries of an earlier variant set-up are never used: the evaluation tables change then.
int cached_evaluation(const board_t* board);
