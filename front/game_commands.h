// The game commands: the one current game record and the rows that create, change and show it.
#pragma once
#include <cstddef>

#include "game/game.h"
#include "movegen/generator.h"

extern game_t* current_game;               // null until a command creates one
extern game_t* (*game_constructor)();      // the chosen variant's set-up
extern size_t memory_entries;              // table entries requested by "memory"
extern movelist_t legal_moves;             // moves of the side to move, refreshed after every command

// Round down to a power of two (0 becomes 1), within half the machine's memory, and recreate the
// table; keeps a working table when the size cannot be had and returns false then (the table is
// smaller than asked). Does nothing without a game.
bool set_tt_size(game_t* game, size_t entries);
void send_highlight(game_t* game, int square);
// After-command step: regenerate legal_moves for the current game (empty without one).
void refresh_legal_moves();
// Free the current game (at exit and on "quit").
void free_current_game();
// "quit": free the game and the format buffer, end the program with status 0.
[[noreturn]] void quit_program();
// The FEN of a "setboard" line: after the first blank, further blanks skipped.
const char* setboard_fen(const char* line);

bool command_variant(const char* line);
bool command_new(const char* line);
bool command_memory(const char* line);
bool command_undo(const char* line);
bool command_remove(const char* line);
bool command_setboard(const char* line);
bool command_eval(const char* line);
bool command_readfen(const char* line);
bool command_lift(const char* line);
bool command_board(const char* line);
bool command_moves(const char* line);
bool command_show(const char* line);
bool command_fen(const char* line);
bool command_perft(const char* line);
bool command_divide(const char* line);
// Row 42: a move with a game, "Illegal move" without one.
bool command_move_or_illegal(const char* line);
