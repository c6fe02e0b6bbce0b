// Letters and names of the piece types; each variant set-up writes its own.
#pragma once

#include "game/types.h"

// Position n of each string belongs to piece type n; a blank marks a type the variant does not use.
extern char white_letters[PIECE_TYPE_COUNT + 1];
extern char black_letters[PIECE_TYPE_COUNT + 1];
extern char notation_letters[PIECE_TYPE_COUNT + 1];  // blank for the pawn kinds
extern const char* piece_names[PIECE_TYPE_COUNT];

// Restore the default letters and names.
void reset_piece_letters();
// Write one variant's letters (each exactly 13 characters, shorter strings are padded with blanks).
void set_piece_letters(const char* white, const char* black, const char* notation);
