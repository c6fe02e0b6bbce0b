// Console and GUI move entry: typed text matched against the legal moves and played.
#pragma once
#include "game/game.h"
#include "movegen/generator.h"

// Drop the moves that leave the mover's royal pieces in check (none when the side to move is in
// check: the evasions are legal). Makes and takes back each move, so the history must have room.
void keep_legal_moves(game_t* game, movelist_t* list);

// Play the move the text names, in any form typed_move.h reads. True when a move was played or
// the text holds only blanks. A move that does not exist (or is illegal) lists the legal moves on
// standard error; a text that fits several lists them there and sets *ambiguous when given.
bool enter_move(game_t* game, const char* text, bool* ambiguous = nullptr);
