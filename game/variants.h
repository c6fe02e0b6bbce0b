// The four variant set-ups: each returns a new game record and configures the process-wide tables.
#pragma once
#include "game/game.h"

game_t* chess_setup();
game_t* seirawan_setup();
game_t* berolina_setup();
game_t* spartan_setup();
