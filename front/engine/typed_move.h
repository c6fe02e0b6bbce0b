// Moves typed as people write them, found among the legal moves: the coordinate form the GUIs
// send ("e2e4", "e7e8q", "g1f3h", "P@e4"), the same in capitals, with a dash or with "=" before
// a promotion letter ("E2E4", "e2-e4", "e7-e8=Q"),
// the engine's own listing form ("Ng1-f3", "Nb8xc6", "e7-e8Q", "Ng1-f3/Hg1") and SAN ("Nf3",
// "exd5", "bc4", "Nbd7", "R1e2", "e8=Q", "O-O", "0-0-0", Seirawan gating "Nc3/H" and "O-O/Eh1").
// In SAN a piece letter is a capital and a file letter is small, so "bc4" is a pawn taking on c4
// and "Bc4" a bishop's move. Check and annotation marks at the end ("+", "#", "!", "?") are
// ignored; a missing capture sign is forgiven. Nothing is made: the text is only matched.
#pragma once
#include "game/notation.h"
#include "movegen/generator.h"

enum typed_status_t {
  TYPED_FOUND,      // one legal move fits
  TYPED_NOT_FOUND,  // none does
  TYPED_BAD_LETTER, // the squares name a legal move, but not with this promotion or gate letter
  TYPED_AMBIGUOUS,  // several fit (SAN without enough of the origin, or a promotion without its piece)
};

// The status, and in `fitting` the legal moves that fit the text (one when found, every
// candidate when ambiguous).
typed_status_t match_typed_move(const movelist_t* legal, const char* text, movelist_t* fitting);

// Whether the text's first word is written like a move in one of the forms above, legal or not
// ("e2e5", "Nf9" is not: no such square; "Qxh7+", "O-O/Eh1", "P@e4" are): a line to answer as an
// illegal move rather than an unknown command.
bool move_shaped(const char* text);
