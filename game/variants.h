// The variant set-ups: each returns a new game record and configures the process-wide tables.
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

// Fischer random chess: orthodox chess from one of the 960 start positions, castling from any
// files. The set-up starts from position fischerandom_start (0-959, standard numbering; 518 is
// the orthodox array).
constexpr int FISCHERANDOM_POSITIONS = 960;
constexpr int ORTHODOX_ARRAY_NUMBER = 518;
extern int fischerandom_start;
game_t* fischerandom_setup();
// The FEN of start position `number` (0-959) in `buffer` (at least 64 characters).
void fischerandom_start_fen(int number, char* buffer);
// A start number drawn from the process-wide generator.
int draw_fischerandom_start();
