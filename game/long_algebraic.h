// Moves in long algebraic form, as UCI front ends write them: from-square, to-square and a
// lowercase letter for a promotion or a Seirawan gate ("e7e8q", "g1f3h"); castling is the king's
// move ("e1g1"). A castling with a gate on the king's square is the king's move with the letter
// ("e1g1h"); with the gate on the rook's square it is the rook "taking" the king ("h1e1h").
// Spartan promotions to a second king end in "k". Where castling goes from any files (Fischer
// random chess) it is the king taking its own rook ("e1h1", "g1h1"). The null move is "0000".
#pragma once
#include "game/move_list.h"
#include "game/types.h"

constexpr int LONG_ALGEBRAIC_SIZE = 16;

// The text of the move in `buffer` (at least LONG_ALGEBRAIC_SIZE), which is returned.
const char* long_algebraic_text(move_t move, char* buffer);

// The move of the list whose text is exactly `text`, or 0 when none is. Give it the legal moves:
// the text is only matched, nothing is made on trust.
move_t find_long_algebraic(const movelist_t* legal, const char* text);
