// The text of a move as the engine sends it to the GUI after "move ".
#pragma once
#include "game/types.h"

constexpr int MOVE_REPLY_SIZE = 256;

// The long algebraic text (game/long_algebraic.h), except that a castling without a gate is
// "O-O"/"O-O-O" and a drop is the coordinate text. Written into `buffer` (at least MOVE_REPLY_SIZE), which is returned.
const char* move_reply_text(move_t move, char* buffer);
