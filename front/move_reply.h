// The text of a move as the engine sends it to the GUI after "move ".
#pragma once
#include "game/types.h"

constexpr int MOVE_REPLY_SIZE = 256;

// From-square, to-square and a lower-case promotion or gating letter (nothing when there is none);
// "O-O"/"O-O-O" for castling without a gate; a gated castling names the king's squares when the
// gate is on the king's square, else the rook's square and the king's square. Drops as the
// coordinate text. Written into `buffer` (at least MOVE_REPLY_SIZE), which is returned.
const char* move_reply_text(move_t move, char* buffer);
