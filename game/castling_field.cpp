// Reading and writing the castling field for castling from any files.
#include "game/castling_field.h"

#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/castling.h"

namespace {

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
char lower(char c) { return is_upper(c) ? char(c - 'A' + 'a') : c; }

// The rook one castling letter names for a king on `king`, or -1 for none there.
int named_rook(const board_t* b, int side, int king, char letter) {
  // Case has already told the caller the side, so only the letter matters here. K and Q accept a
  // rook whether or not it is marked unmoved.
  char c = lower(letter);
  if (c == 'k') return outermost_rook(b, side, king, KING_WING);
  if (c == 'q') return outermost_rook(b, side, king, QUEEN_WING);
  // A file letter counts from a on the side's first rank: C for White is square 2, f for Black 61.
  int square = (side == WHITE ? 0 : 56) + (c - 'a');
  bool rook = (b->by_side[side] & b->by_type[ROOK] & square_bit[square]) != 0;
  return rook ? square : -1;
}

}  // namespace

fen_error_t read_any_file_castling(board_t* b, const char* field, int length) {
  int rook_of[2][2] = {{-1, -1}, {-1, -1}};
  bitboard_t unmoved = 0;
  for (int i = 0; i < length; i++) {
    char c = field[i];
    if (c == '-') continue;
    int side = is_upper(c) ? WHITE : BLACK;
    bitboard_t kings = b->by_side[side] & b->by_type[KING] & FIRST_RANK_OF[side];
    if (!kings) return FEN_CASTLING_KING;
    int king = lowest_square(kings);
    int rook = named_rook(b, side, king, c);
    if (rook < 0) return FEN_CASTLING_ROOK;
    // King and rook share a rank, so comparing square numbers compares files.
    int wing = rook > king ? KING_WING : QUEEN_WING;
    // Naming the same rook twice is accepted, as in KH with the outermost rook on h1.
    if (rook_of[side][wing] >= 0 && rook_of[side][wing] != rook) return FEN_CASTLING_WING;
    rook_of[side][wing] = rook;
    unmoved |= square_bit[king] | square_bit[rook];
  }
  // Written only once the whole field has been accepted. Marks on other ranks survive; "-" clears
  // both first ranks.
  b->unmoved = (b->unmoved & ~(FIRST_RANK_OF[WHITE] | FIRST_RANK_OF[BLACK])) | unmoved;
  return FEN_OK;
}

const char* write_any_file_castling(const board_t* b, char* buffer) {
  constexpr char WING_LETTERS[2][2] = {{'K', 'Q'}, {'k', 'q'}};
  int n = 0;
  for (int side = WHITE; side <= BLACK; side++) {
    for (int wing = KING_WING; wing <= QUEEN_WING; wing++) {
      int rook = castling_rook(b, side, wing);
      if (rook < 0) continue;
      // A rook was found, so this king set is not empty.
      int king = lowest_square(b->by_side[side] & b->by_type[KING] & FIRST_RANK_OF[side]);
      // The comparison includes moved rooks, since the reader's K does too. With White's king on
      // e1, an unmoved rook on f1 and a moved one on h1, F is written because K would name h1.
      bool outermost = outermost_rook(b, side, king, wing) == rook;
      char file = char((side == WHITE ? 'A' : 'a') + square_file(rook));
      buffer[n++] = outermost ? WING_LETTERS[side][wing] : file;
    }
  }
  if (n == 0) buffer[n++] = '-';
  buffer[n] = '\0';
  return buffer;
}
