// Iterative deepening at the root: the one entry point into the search. Scores and orders the
// root moves, deepens with aspiration windows until depth, time, a mate, the node limit or input
// stop it, then plays the chosen move and keeps the expected reply as the ponder move.
#pragma once
#include "game/game.h"
#include "search/game_end.h"

constexpr int ROOT_DEPTH_CAP = 60;

// Random noise on the order of the first moves of a game ("random" reseeds it); the bench
// switches it off so that its node count is a fixed signature.
extern bool opening_noise;

// 1 when a move was chosen (and made on the game unless it was analysing when the search
// started), 0 when there is nothing to play: no legal move (search_state.root_checkmated tells
// mate from stalemate), a fifty-move or a repetition draw, or every legal move excluded
// (search_state.root_all_excluded; see root_exclusion.h).
int search_root(game_t* game, int max_depth);
