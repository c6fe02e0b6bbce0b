// SAN with the marks a GUI shows: "+" after a move that gives check, "#" after one that mates.
#pragma once
#include "game/game.h"
#include "movegen/generator.h"

// The SAN of `move`, one of `legal` (the legal moves of the game's side to move), without the
// blank a pawn move starts with, and its mark, into `buffer` (at least MOVE_TEXT_SIZE
// characters). The move is made and taken back to see the replies; without room in the history
// the mark is left out.
const char* marked_san(game_t* game, const movelist_t* legal, move_t move, char* buffer);
