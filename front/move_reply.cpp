/*
 * Turns a move into reply text by sorting it into kinds: gated moves first, then drops and
 * castlings, which move_to_text writes, then plain moves and promotions. All but the move_to_text
 * kinds end in write_squares, where a nul letter means that none is written.
 */
#include "front/move_reply.h"

#include <cctype>
#include <cstdio>

#include "game/notation.h"

namespace {

char lower_letter(unsigned entry) { return char(std::tolower(letter_of(entry))); }

const char* write_squares(char* buffer, int from, int to, char letter) {
  if (letter)
    std::snprintf(buffer, MOVE_REPLY_SIZE, "%s%s%c", square_name(from), square_name(to), letter);
  else
    std::snprintf(buffer, MOVE_REPLY_SIZE, "%s%s", square_name(from), square_name(to));
  return buffer;
}

// A gated castling: the king's squares when the gate is on the king's square, else the rook's
// square followed by the king's square.
const char* gated_castling(move_t move, char* buffer) {
  int king = move_from_square(move), target = move_to_square(move);
  unsigned gated = move_last_entry(move);
  char letter = lower_letter(gated);
  // The gate's square tells which of the two castling forms to send.
  if (entry_square(gated) == king) return write_squares(buffer, king, target, letter);
  bool king_side = target > king;
  // Both squares are counted from the king's target: g1 gives h1 and e1, c1 gives a1 and e1.
  return write_squares(buffer, king_side ? target + 1 : target - 2,
                       king_side ? target - 2 : target + 2, letter);
}

}  // namespace

const char* move_reply_text(move_t move, char* buffer) {
  // Must come before the castling test below, which would also catch a gated castling and bypass
  // gated_castling.
  if (move_has_holding_change(move)) {
    if (move_is_castling(move)) return gated_castling(move, buffer);
    return write_squares(buffer, move_from_square(move), move_to_square(move),
                         lower_letter(move_last_entry(move)));
  }
  if (move_is_drop(move) || move_is_castling(move)) return move_to_text(move, buffer);
  char letter = move_is_promotion(move) ? lower_letter(move_drop(move, 0)) : '\0';
  return write_squares(buffer, move_from_square(move), move_to_square(move), letter);
}
