// The full-width search below the root: a fail-soft principal-variation search with the
// transposition table, check extension, null move, razoring, futility pruning, a one-ply late-move
// reduction and draw detection.
#pragma once
#include "game/game.h"

// Score of the position for the side to move, searched `depth` plies deep (0 or less goes to
// quiescence); ply counts the moves below the root move. The game is unchanged on return. Once
// the search is aborted the result is 0 and meaningless.
int alpha_beta(game_t* game, int alpha, int beta, int depth, int ply);

// Mate scores as the table keeps them, counted from the stored position rather than the root.
int score_to_table(int score, int ply);
int score_from_table(int score, int ply);
