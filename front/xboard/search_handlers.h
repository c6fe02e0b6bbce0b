// What the engine does with input that arrives while it searches. Each handler reads at most one
// waiting line and tells the search whether to stop.
#pragma once
#include "front/line_reader.h"
#include "game/game.h"

extern char in_search_line[LINE_BUFFER_SIZE];

// While the engine thinks on its own move. Lines that need the command loop (a move, "force",
// "new", "setboard", ...) are kept for it and stop the search, so the engine moves at once and
// then handles them; "ping" is kept and answered right after the move, without stopping.
bool search_input_handler(game_t* game);
// In analysis mode: moves, "undo", "new", "setboard", "exit", "hint", "ping", ".".
bool analysis_input_handler(game_t* game);

// The next line a handler kept for the command loop, if any (the line is copied into `line`).
bool take_kept_line(char* line, size_t size);
bool kept_line_waiting();
// Input ended while a handler read: the program ends once the command loop sees it.
bool input_has_ended();
