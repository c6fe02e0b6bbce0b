// Counting the leaves of the legal move tree, for testing the rules and measuring their speed.
#pragma once
#include <cstdint>

#include "game/game.h"

// Leaves of the legal move tree of `depth` plies from the current position.
uint64_t perft(game_t* game, int depth);
