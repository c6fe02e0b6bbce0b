// The game commands: the rows that create, change and show the current game record.
#pragma once
#include "front/engine/game_record.h"
#include "game/game.h"

void send_highlight(game_t* game, int square);
// The FEN of a "setboard" line: after the first blank, further blanks skipped.
const char* setboard_fen(const char* line);
// Set up a FEN on the current game (which must exist). A text that is no sound position of the
// variant is answered "tellusererror Illegal position" and leaves the game without a position
// (see has_position); false then.
bool set_up_fen(const char* fen);

bool command_variant(const char* line);
bool command_new(const char* line);
// "chess960 N": a new Fischer random game from start position N.
bool command_chess960(const char* line);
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
// Play the move the line names; "Illegal move: LINE" (or "Illegal move (ambiguous): LINE") when
// there is none. True when played (or the line is empty).
bool play_typed_move(game_t* game, const char* line);
// Row 42: a move with a game, "Illegal move" without one.
bool command_move_or_illegal(const char* line);
