/*
 * Routes each move to one of two text writers by its kind.
 */
#include "front/xboard/move_reply.h"

#include "game/long_algebraic.h"
#include "game/notation.h"

const char* move_reply_text(move_t move, char* buffer) {
  // Castling that also changes a holding takes the long form.
  bool plain_castling = move_is_castling(move) && !move_has_holding_change(move);
  if (plain_castling || move_is_drop(move)) return move_to_text(move, buffer);
  return long_algebraic_text(move, buffer);
}
