/*
 * Holds the letter and name tables indexed by piece type, shared by the whole program and
 * overwritten in place when a variant sets its own letters.
 */
#include "game/pieces.h"

#include <cstring>

// These defaults are spelled out again in reset_piece_letters; keep both in step.
char white_letters[PIECE_TYPE_COUNT + 1] = "PNBRQKHLCGWKM";
char black_letters[PIECE_TYPE_COUNT + 1] = "pnbrqkhlcgwkm";
char notation_letters[PIECE_TYPE_COUNT + 1] = " NBRQK LCGWKM";
const char* piece_names[PIECE_TYPE_COUNT] = {
    "Pawn", "Knight", "Bishop",  "Rook",    "Queen", "King", "Hoplite",
    "Lieutenant", "Captain", "General", "Warlord", "King", "R+N"};

static void copy_letters(char* target, const char* source) {
  size_t length = std::strlen(source);
  // Characters past the thirteenth are ignored.
  for (int t = 0; t < PIECE_TYPE_COUNT; t++) target[t] = size_t(t) < length ? source[t] : ' ';
  target[PIECE_TYPE_COUNT] = '\0';
}

void set_piece_letters(const char* white, const char* black, const char* notation) {
  copy_letters(white_letters, white);
  copy_letters(black_letters, black);
  copy_letters(notation_letters, notation);
}

void reset_piece_letters() {
  set_piece_letters("PNBRQKHLCGWKM", "pnbrqkhlcgwkm", " NBRQK LCGWKM");
  // Only these three names are put back; a change to another entry outlasts the reset.
  piece_names[SOUTH_PAWN] = "Hoplite";
  piece_names[WARLORD] = "Warlord";
  piece_names[ROOK_KNIGHT] = "R+N";
}
