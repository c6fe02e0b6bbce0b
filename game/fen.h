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
};

// Replace the position of the game with the one in the text when the text is a sound position of
// the variant in force (its letter tables, and the royal pieces and hand pieces its start
// position gives each side); otherwise leave the game untouched and say why. Castling rights whose
// king or rook is not at home are dropped; missing castling, en passant and counter fields take
// their defaults (every piece unmoved, no en passant, clocks 0).
// How a castling field without file letters is read while pieces are in hand (Seirawan).
enum gate_naming_t {
  GATES_UNNAMED,  // the engine's own texts (start positions, bench, tests): every back-rank piece
                  // but the kings and corner pieces may gate
  GATES_NAMED,    // as GUIs write it (XBoard, cutechess, Fairy-Stockfish): the field names every
                  // piece that may gate, so without file letters only its wings' kings and rooks may
};
// How an en passant field of the target square alone is read when the double step it names was
// diagonal (Berolina).
enum diagonal_ep_t {
  DIAGONAL_EP_TAKEN,  // the capture is there (the engine's own texts; cutechess writes four characters)
  DIAGONAL_EP_VOID,   // as XBoard plays it: it writes the target alone and, with its pawns from the
                      // engine's piece command, allows no en passant capture in a loaded position
};
fen_error_t read_fen(game_t* game, const char* text, gate_naming_t gates = GATES_UNNAMED,
                     diagonal_ep_t diagonal_ep = DIAGONAL_EP_TAKEN);
// A short description of the error, for the user ("" for FEN_OK).
const char* fen_error_text(fen_error_t error);
// The output hooks a reset gives a record; the front end sets them (front/output.h).
extern output_hook_t default_print_hook;   // [null]
extern output_hook_t default_post_hook;    // [null; out_printf once the front end is part of the program]
extern report_hook_t default_report_hook;  // [null]
// Per-ply arrays, start position, transposition table, flags and output hooks for a new game.
// False when memory ran out (the record is then still safe to free).
bool game_reset(game_t* game);
