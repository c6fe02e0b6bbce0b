// Whether a set-up board is a sound position of its variant, judged against the variant's start
// position: the royal pieces and hand pieces a side may have are those its start gives it.
#pragma once
#include "game/fen.h"

// Each side has at least one royal piece and no more than its start position has; no pawn stands
// on the first or last rank; a hand holds only pieces the start position's hand holds; the side
// not to move is not in check (all its royal pieces attacked). FEN_OK when all hold.
fen_error_t check_position(const board_t* board, const board_t* start);
