// Placeholder until the game commands land: every row behaves as if there were no game.
#include "front/game_commands.h"

#include "front/output.h"

// While this is null, engine_turn and analysis_step return at once and ponder_pending is false, so
// the engine neither thinks nor ponders.
game_t* current_game = nullptr;
game_t* (*game_constructor)() = nullptr;
size_t memory_entries = 0x100000;
movelist_t legal_moves;

bool set_tt_size(game_t*, size_t) { return true; }
void send_highlight(game_t*, int) {}
void refresh_legal_moves() { movelist_clear(&legal_moves); }
void free_current_game() {}
bool command_variant(const char*) { return true; }
bool command_new(const char*) { return true; }
bool command_memory(const char*) { return true; }
bool command_undo(const char*) { return true; }
bool command_remove(const char*) { return true; }
bool command_setboard(const char*) { return true; }
bool command_eval(const char*) { return false; }
bool command_readfen(const char*) { return true; }
bool command_lift(const char*) { return true; }
bool command_board(const char*) { return true; }
bool command_moves(const char*) { plain_printf("\n"); return true; }
// The whole line is passed on, command word included, so the reply echoes it as typed.
bool command_perft(const char* line) { return command_move_or_illegal(line); }
bool command_divide(const char* line) { return command_move_or_illegal(line); }
bool command_move_or_illegal(const char* line) {
  // The line goes in as an argument, not as the format, so a "%" typed by the user is printed
  // rather than interpreted.
  out_printf("Illegal move: %s\n", line);
  return true;
}
