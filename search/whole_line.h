// Whole lines: a principal variation that a table cutoff cut short, lengthened from the
// transposition table for showing. Each added move is the move of the deepest exact result the
// table keeps for the position the line has reached, else the move in the position's slot (a
// later bound may have taken the slot of an exact result), taken only when it is generated there
// and legal; the line stops before a position that repeats one of the line or of the game, and
// at `max_length` moves.
#pragma once
#include "game/game.h"

// Lengthen the `length` moves of `line` (room for MAX_PLY) and return the new length. The line's
// own moves are checked the same way: it is cut where one is not legal. The game is back at its
// position at the end, and the table is only read (the search keeps what it kept).
int lengthen_line(game_t* game, move_t* line, int length, int max_length);
// A legal move the table holds for the position, found as a line's next move is (0 when there is
// none); the game and the table are as they were.
move_t table_reply(game_t* game);
