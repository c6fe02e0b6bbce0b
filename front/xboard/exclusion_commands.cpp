#include "front/xboard/exclusion_commands.h"

#include <cstring>

#include "front/engine/game_record.h"
#include "front/engine/typed_move.h"
#include "front/output.h"
#include "movegen/move_lists.h"
#include "search/root_exclusion.h"

namespace {

// The text after the command word and its blanks.
const char* argument_of(const char* line) {
  const char* text = line + std::strcspn(line, " ");
  while (*text == ' ') text++;
  return text;
}

// Apply "exclude ..." (out = true) or "include ..." to the current position; a text that names
// no one legal move there is answered and changes nothing.
void change_set(const char* line, bool out) {
  const char* text = argument_of(line);
  if (std::strcmp(text, "all") == 0) {
    out ? exclude_all_root_moves() : include_all_root_moves();
    return;
  }
  game_t* game = current_game;
  if (!has_position()) {
    out_printf("Error (command not legal now): %s\n", line);
    return;
  }
  if (!game_reserve_history(game)) return;
  movelist_t legal, fitting;
  generate_legal_moves(game, &legal);
  if (match_typed_move(&legal, text, &fitting) != TYPED_FOUND) {
    out_printf("Error (bad argument): %s\n", line);
    return;
  }
  out ? exclude_root_move(fitting.moves[0]) : include_root_move(fitting.moves[0]);
}

}  // namespace

bool command_exclude(const char* line) {
  change_set(line, true);
  return true;
}

bool command_include(const char* line) {
  change_set(line, false);
  return true;
}
