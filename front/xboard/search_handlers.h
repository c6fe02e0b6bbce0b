// What the engine does with XBoard input that arrives while it searches: on its own move, while
// pondering and while analysing. Each handler reads at most one waiting line and tells the search
// whether to stop. Handlers never change the position: a line that would is kept, the search
// stops, and the line is handled once the search has returned (by the command loop, or by the
// analysis step). The end of input and "quit" end the program at once.
#pragma once
#include "game/game.h"

bool search_input_handler(game_t* game);
bool ponder_input_handler(game_t* game);
bool analysis_input_handler(game_t* game);

// The engine's own search was stopped by a line after which its move is not wanted ("force",
// "new", "setboard", "undo", "remove", "variant", "readfen", "result"); reading clears it.
bool take_move_withdrawn();

// Limits set by lines handled while a ponder or analysis search ran ("time", "level", "st",
// "maxnodes", ...) are held back from the running search; this puts them on the game.
void apply_held_limits(game_t* game);

// Analysis between two searches: handle a kept line, else a waiting one, with its full effect
// (a move, "undo", "remove", "new", "setboard"; "exit", "force" and "result" end analysis, and
// "variant" and "readfen" too, before their new game; "go" is refused; any other command runs as
// between searches, and the analysis then starts again).
void analysis_line_step(game_t* game);
