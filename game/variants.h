// The four variant set-ups: each returns a new game record and configures the process-wide tables.
#pragma once
#include "game/game.h"

// Run at the end of every set-up, once the move tables follow the variant: the evaluation
// installs the rebuild of its measured tables here as the program starts (eval/eval_tables.cpp),
// since the set-up may not call up into it. Null in a program without the evaluation.
extern void (*variant_tables_hook)();

game_t* chess_setup();
game_t* seirawan_setup();
game_t* berolina_setup();
game_t* spartan_setup();
