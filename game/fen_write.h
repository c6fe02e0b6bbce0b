// Writing the position of a game as one FEN line, in the form the FEN reader takes back.
#pragma once
#include <cstddef>

#include "game/game.h"

constexpr size_t FEN_TEXT_SIZE = 256;  // room for the longest line write_fen produces

// Board, holdings in brackets (when a side has pieces in hand), side to move, castling field,
// en passant field, half-move clock and move number, counted from 1 at the last set-up. The
// castling field names the gating squares by file letters while pieces are in hand. The text is
// cut to fit `size` and always terminated when size > 0; returns the length of the whole line.
size_t write_fen(const game_t* game, char* buffer, size_t size);

// The FEN letter of the piece on an occupied square (upper case for white), in the letters of the
// variant set up last; "?" for a piece the variant has no letter for.
char fen_letter_at(const board_t* board, int square);

constexpr size_t HAND_TEXT_SIZE = 2 * PIECE_TYPE_COUNT + 1;
// The letters of the pieces in hand, White's then Black's, each in type order ("HEhe");
// `buffer` holds HAND_TEXT_SIZE characters.
const char* write_hand(const board_t* board, char* buffer);

// Whether the en passant field names the captured pawn's square after the target: when the pawn
// does not stand straight beyond the target, as after a Berolina double step.
bool en_passant_names_victim(const board_t* board);

// The castling rights alone: "K", "Q", "k", "q" for each wing whose king and rook are unmoved,
// "-" when there are none; with castling from any files an inner rook's file letter stands for
// its wing (X-FEN). `buffer` holds at least 5 characters.
const char* write_castling_rights(const board_t* board, char* buffer);
