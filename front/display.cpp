/*
 * Prints the console status, "[-]" when the game is null.
 */
#include "front/display.h"

#include "front/output.h"

void print_game_status(const game_t* game) {
  if (!game) plain_printf("[-]");
}

void print_board(const game_t*) {}
