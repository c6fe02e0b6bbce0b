// Reading positions from (extended) FEN, and resetting a game record to its start position.
#pragma once
#include "game/game.h"

// Why a text is not a position of the variant in force; FEN_OK when it is one.
enum fen_error_t {
  FEN_OK,
  FEN_NO_TEXT,
  FEN_BOARD_SHAPE,
  FEN_PIECE_LETTER,
  FEN_HAND,
  FEN_SIDE_FIELD,
  FEN_CASTLING_FIELD,
  FEN_EN_PASSANT,
  FEN_COUNTERS,
  FEN_ROYAL_PIECES,
  FEN_PAWN_RANK,
  FEN_OPPONENT_IN_CHECK,
  FEN_CASTLING_ROOK,
  FEN_CASTLING_KING,
  FEN_CASTLING_WING,
};

// Who wrote a FEN text, which decides two readings the GUIs make their own way:
// - a Seirawan castling field without file letters while pieces are in hand: in the engine's own
//   texts (start positions, bench, tests) every back-rank piece but the kings and corner pieces
//   may gate; GUIs (XBoard, cutechess, Fairy-Stockfish) name every piece that may gate, so there
//   only the kings and rooks of its castling letters may;
// - a Berolina en passant field of the target square alone after a diagonal double step: XBoard
//   writes that form and, with its pawns from the engine's piece command, allows no en passant
//   capture in a loaded position; elsewhere the capture is there (cutechess writes four characters).
enum fen_source_t { FEN_OWN_TEXT, FEN_FROM_XBOARD, FEN_FROM_UCI };

// Replace the position of the game with the one in the text when the text is a sound position of
// the variant in force (its letter tables, and the royal pieces and hand pieces its start
// position gives each side); otherwise leave the game untouched and say why. Castling rights whose
// king or rook is not at home are dropped; missing castling, en passant and counter fields take
// their defaults (every piece unmoved, no en passant, clocks 0).
fen_error_t read_fen(game_t* game, const char* text, fen_source_t source = FEN_OWN_TEXT);
// A short description of the error, for the user ("" for FEN_OK).
const char* fen_error_text(fen_error_t error);
// The output hooks a reset gives a record; the front end sets them (front/output.h).
extern output_hook_t default_print_hook;   // [null]
extern output_hook_t default_post_hook;    // [null; out_printf once the front end is part of the program]
extern report_hook_t default_report_hook;  // [null]
// Per-ply arrays, start position, transposition table, flags and output hooks for a new game.
// False when memory ran out (the record is then still safe to free).
bool game_reset(game_t* game);
