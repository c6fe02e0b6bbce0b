#include "front/engine/marked_san.h"

#include <cstdio>
#include <cstring>

#include "game/make_move.h"
#include "game/notation.h"
#include "movegen/move_lists.h"

namespace {

// "+", "#" or "" for the position after the move, with the replies of the side to move there.
const char* mark_of(game_t* game) {
  if (!game->board.in_check) return "";
  movelist_t replies;
  generate_legal_moves(game, &replies);
  return replies.count ? "+" : "#";
}

}  // namespace

const char* marked_san(game_t* game, const movelist_t* legal, move_t move, char* buffer) {
  move_to_san(game, legal, move, buffer);
  // A pawn's letter is a blank, which the thinking lines keep for alignment.
  if (buffer[0] == ' ') std::memmove(buffer, buffer + 1, std::strlen(buffer));
  if (!game_reserve_history(game)) return buffer;
  make_move(game, move);
  const char* mark = mark_of(game);
  take_back(game);
  size_t length = std::strlen(buffer);
  std::snprintf(buffer + length, MOVE_TEXT_SIZE - length, "%s", mark);
  return buffer;
}
