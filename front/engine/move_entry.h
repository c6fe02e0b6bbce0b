// Console and GUI move entry: typed text matched against the legal moves and played.
#pragma once
#include "game/game.h"
#include "movegen/generator.h"

// Play the move the text names, in any form typed_move.h reads. True when a move was played or
// the text holds only blanks. A move that does not exist (or is illegal) lists the legal moves on
// standard error; a text that fits several lists them there and sets *ambiguous when given.
bool enter_move(game_t* game, const char* text, bool* ambiguous = nullptr);
