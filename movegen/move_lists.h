// The move lists the rest of the engine asks for: all moves, captures, check evasions, and the
// filter that keeps only the legal ones.
#pragma once
#include "movegen/generator.h"

// Every pseudo-legal move of `side` (the side to move); the evasions when it is in check.
void generate_all_moves(movelist_t* list, const board_t* board, int side);
// Captures and promotions (strong promotion choice), with gating variants; no castling, no en passant.
void generate_captures(movelist_t* list, const board_t* board, int side);
// Whether generate_all_moves would list `move` for `side`, found among the moves from its first
// pickup's square to its first drop's square alone (in check, among the evasions). For a move
// from elsewhere, such as the table's move of another position with the same key. `scratch` is
// overwritten.
bool generates_move(const board_t* board, int side, move_t move, movelist_t* scratch);
// Legal answers to a check of `side`.
void generate_evasions(movelist_t* list, const board_t* board, int side);
// Drop the moves that leave the mover's royal pieces in check (none when the side to move is in
// check: the evasions are legal). Makes and takes back each move, so the history must have room.
void keep_legal_moves(game_t* game, movelist_t* list);
// The legal moves of the game's side to move into `list`; empty when the history has no room to
// try them.
void generate_legal_moves(game_t* game, movelist_t* list);
