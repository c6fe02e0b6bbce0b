/*
 * Turns moves into coordinate text and turns text back into moves. Reading has no parser of its
 * own: it writes each listed move in turn and compares strings, so any change to the writer also
 * changes what input is accepted.
 */
#include "game/long_algebraic.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/castling.h"
#include "game/notation.h"

namespace {

// The cast matters because std::tolower is undefined for negative char values other than EOF.
char lower_letter(unsigned entry) { return char(std::tolower(static_cast<unsigned char>(letter_of(entry)))); }

const char* write_squares(char* buffer, int from, int to, char letter) {
  int length = std::snprintf(buffer, LONG_ALGEBRAIC_SIZE, "%s%s", square_name(from), square_name(to));
  if (letter) buffer[length++] = letter, buffer[length] = '\0';
  return buffer;
}

// A gated castling: the king's squares when the gate is on the king's square, else the rook's
// square followed by the king's square.
const char* gated_castling(move_t move, char* buffer) {
  int king = move_from_square(move), target = move_to_square(move);
  unsigned gated = move_last_entry(move);
  char letter = lower_letter(gated);
  if (entry_square(gated) == king) return write_squares(buffer, king, target, letter);
  // With target g1, target + 1 is h1 and target - 2 is e1; with target c1, they are a1 and e1. The
  // offsets hold only for a king that castles two files from the e-file.
  bool king_side = target > king;
  return write_squares(buffer, king_side ? target + 1 : target - 2,
                       king_side ? target - 2 : target + 2, letter);
}

}  // namespace

const char* long_algebraic_text(move_t move, char* buffer) {
  if (move == 0) return std::strcpy(buffer, "0000");
  if (move_is_drop(move)) {
    std::snprintf(buffer, LONG_ALGEBRAIC_SIZE, "%c@%s", letter_of(move_drop(move, 0)),
                  square_name(move_to_square(move)));
    return buffer;
  }
  // Tested before plain castling, so that a gated castling keeps its letter.
  if (move_has_holding_change(move)) {
    if (move_is_castling(move)) return gated_castling(move, buffer);
    return write_squares(buffer, move_from_square(move), move_to_square(move),
                         lower_letter(move_last_entry(move)));
  }
  // Where castling goes from any files, the king takes its own rook (e1h1).
  if (castling_any_files && move_is_castling(move))
    return write_squares(buffer, move_from_square(move), entry_square(move_pickup(move, 1)), '\0');
  char letter = move_is_promotion(move) ? lower_letter(move_drop(move, 0)) : '\0';
  return write_squares(buffer, move_from_square(move), move_to_square(move), letter);
}

// Matching is case-sensitive, so "e7e8Q" finds nothing. A result of 0 is also the null move, so
// "0000" looks the same as no match.
move_t find_long_algebraic(const movelist_t* legal, const char* text) {
  if (!text || std::strlen(text) >= LONG_ALGEBRAIC_SIZE) return 0;
  char written[LONG_ALGEBRAIC_SIZE];
  for (int i = 0; i < legal->count; i++)
    if (std::strcmp(long_algebraic_text(legal->moves[i], written), text) == 0) return legal->moves[i];
  return 0;
}
