// Static exchange evaluation: what a capture wins once the recaptures on its square are played out.
#pragma once
#include "game/game.h"

// Material balance for the side to move of `move` and the best sequence of recaptures on its
// destination, least valuable attacker first. The attackers are those of the position after the
// move; pieces uncovered behind a capturer do not join (no x-rays). Kings take part like any piece.
int static_exchange(const game_t* game, move_t move);
