// A small cache of static evaluations, so that a position met again (by transposition, or by the
// razoring test right after the node's own evaluation) is not evaluated twice.
#pragma once
#include "game/game.h"

// The static evaluation of the side to move, widened from its 16 bits; the same value evaluate
// gives. Entries of an earlier variant set-up do not match: the evaluation tables change then,
// and the tables in use are part of each slot's fingerprint.
int cached_evaluation(const board_t* board);
