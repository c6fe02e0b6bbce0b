// Lenient FEN reader (holdings, two-digit counts, two- and four-character en passant fields)
// and the reset of a game record to its start position.
#include "game/fen.h"

#include <cstdint>
#include <cstring>

#include "front/output.h"
#include "game/fen_fields.h"
#include "game/hash_keys.h"
#include "game/notation.h"
#include "game/pieces.h"
#include "movegen/attack_test.h"
#include "movegen/attacks.h"
#include "movegen/bitboard.h"
#include "search/tt.h"

namespace {

using namespace fen_fields;

constexpr int MAX_FIFTY_COUNTER = 127;  // the counter is signed 8-bit
constexpr const char* CASTLING_FIELD_CHARACTERS = "KQkqABCDEFGHabcdefgh-";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
const char* skip_blanks(const char* p) {
  while (is_blank(*p)) p++;
  return p;
}

// Type of a letter in one letter table, or -1; the blanks of the table stand for no letter.
int letter_type(const char* letters, char c) {
  if (c == ' ') return -1;
  for (int t = 0; t < PIECE_TYPE_COUNT; t++)
    if (letters[t] == c) return t;
  return -1;
}

// Side and type of a piece letter: white letters first. False when the letter is in neither table.
bool piece_of_letter(char c, int* side, int* type) {
  *side = WHITE;
  *type = letter_type(white_letters, c);
  if (*type < 0) {
    *side = BLACK;
    *type = letter_type(black_letters, c);
  }
  return *type >= 0;
}

// Put a piece on a square. A text whose ranks run over can name a square twice: the later piece
// replaces the earlier one, so a square never holds two pieces.
void place_piece(board_t* board, int type, int side, int square) {
  bitboard_t bit = square_bit[square];
  if (board->occupied & bit) {
    int old_type = board->piece_at[square], old_side = (board->by_side[WHITE] & bit) ? WHITE : BLACK;
    board->by_type[old_type] &= ~bit;
    board->by_side[old_side] &= ~bit;
    board->hash_key ^= piece_keys[old_type][old_side][square];
  }
  board->occupied |= bit;
  board->unmoved |= bit;
  board->by_side[side] |= bit;
  board->by_type[type] |= bit;
  board->piece_at[square] = uint8_t(type);
  board->hash_key ^= piece_keys[type][side][square];
}

const char* read_board(board_t* board, const char* p) {
  if (*p == '\0' || is_blank(*p)) return skip_blanks(p);
  if (*p == '[') return p;
  int64_t square = 56;  // wide enough for any run of digits
  for (;;) {
    char c = *p++;
    int side, type;
    if (c == '/') {
      square -= 16;
    } else if (c == '1' && is_digit(*p)) {
      square += 10;
    } else if (is_digit(c)) {
      square += c - '0';
    } else if (piece_of_letter(c, &side, &type)) {
      if (square >= 0 && square < SQUARE_COUNT) place_piece(board, type, side, int(square));
      square++;
    }
    if (*p == '\0' || is_blank(*p)) return skip_blanks(p);
    if (square < 0 || *p == '[') return p;
  }
}

const char* read_holdings(board_t* board, const char* p) {
  if (*p != '[') return p;
  for (p++; *p != '\0' && *p != ']'; p++) {
    int side, type;
    if (piece_of_letter(*p, &side, &type)) board->holdings[side] |= uint16_t(1u << type);
  }
  return *p == ']' ? p + 1 : p;
}

// A field made only of castling characters with at least one file letter among them, as GUIs
// write Seirawan gating rights ("KQBCDFGkqbcdfg"). Anything else, "e3" for one, is no such field.
bool names_files(const char* p) {
  bool file_named = false;
  for (; *p != '\0' && !is_blank(*p); p++) {
    if (!std::strchr(CASTLING_FIELD_CHARACTERS, *p)) return false;
    file_named |= file_letter_square(*p) != 0;
  }
  return file_named;
}

// Without file letters every back-rank piece but the kings and the corner pieces keeps its
// status, and the wing letters give it back to kings and rooks. With file letters only the wings
// and the named squares keep it, on both back ranks: a piece that moved off and came back has no
// letter any more and may not gate.
const char* read_castling(board_t* board, const char* p) {
  if (is_digit(*p)) return p;  // castling and en passant fields absent: every piece stays unmoved
  bool files = names_files(p);
  board->unmoved &= files ? ~BACK_RANKS : ~(board->by_type[KING] | CORNERS);
  for (; *p != '\0' && !is_blank(*p); p++) {
    for (const castle_letter_t& wing : CASTLE_LETTERS)
      if (*p == wing.letter) board->unmoved |= wing.unmoved;
    if (files) board->unmoved |= file_letter_square(*p);
  }
  return is_blank(*p) ? p + 1 : p;
}

// A pawn of `mover` on `victim` that has just double-stepped over the empty `target`: it came
// from the now empty square on the far side of the target, by a double step of its own kind.
bool fits_en_passant(const board_t* board, int mover, int target, int victim) {
  if (target < 0 || victim < 0 || (board->occupied & square_bit[target])) return false;
  if (!(board->by_side[mover] & square_bit[victim])) return false;
  int type = board->piece_at[victim];
  if (type != NORTH_PAWN && type != SOUTH_PAWN) return false;
  int origin = 2 * target - victim;
  if (origin < 0 || origin >= SQUARE_COUNT || (board->occupied & square_bit[origin])) return false;
  int d = type == SOUTH_PAWN;
  bitboard_t double_steps = pawn_double_steps[d][origin] & ~pawn_pushes[d][origin];
  return (double_steps & square_bit[victim]) != 0;
}

// The one pawn of `mover` that fits the target, or -1 when none or several do.
int only_victim(const board_t* board, int mover, int target) {
  if (target < 0) return -1;
  int found = -1;
  for (bitboard_t near = king_steps[target]; near; near &= near - 1) {
    int square = lowest_square(near);
    if (!fits_en_passant(board, mover, target, square)) continue;
    if (found >= 0) return -1;
    found = square;
  }
  return found;
}

// "-", a target square (the victim is the one pawn that fits it), or target and victim squares.
// A field that does not fit the position reads as "-".
const char* read_en_passant(board_t* board, const char* p) {
  p = skip_blanks(p);
  if (*p == '-') return p + 1;
  if (*p == '\0' || is_digit(*p) || p[1] == '\0') return p;
  int target = parse_square(p);
  int mover = other_side[board->side_to_move];
  int victim;
  p += 2;
  if (*p == '\0' || is_blank(*p)) {
    victim = only_victim(board, mover, target);
  } else if (p[1] == '\0') {
    return p + 1;
  } else {
    victim = parse_square(p);
    p += 2;
  }
  if (victim >= 0 && fits_en_passant(board, mover, target, victim)) {
    board->ep_square = uint8_t(target);
    board->ep_victim = uint8_t(victim);
  }
  return p;
}

int read_half_moves(const char* p) {
  int count = 0;
  for (p = skip_blanks(p); is_digit(*p); p++) {
    count = count * 10 + (*p - '0');
    if (count > MAX_FIFTY_COUNTER) count = MAX_FIFTY_COUNTER;
  }
  return count;
}

}  // namespace

void read_fen(game_t* game, const char* text) {
  if (!game || !text) return;
  board_t* board = &game->board;
  game->ply_count = 0;
  clear_board(board);
  std::memset(game->repetition_table, 0, sizeof game->repetition_table);

  const char* p = read_board(board, text);
  p = skip_blanks(read_holdings(board, p));
  if (*p == 'b') {
    board->side_to_move = BLACK;
    board->hash_key ^= side_key;
  }
  if (*p != '\0') p++;
  p = read_castling(board, skip_blanks(p));
  board->unmoved &= board->occupied;
  p = read_en_passant(board, p);
  board->fifty_counter = int8_t(read_half_moves(p));

  game->repetition_table[board->hash_key & 0xFFFF] = 1;
  board->unmoved &= BACK_RANKS;
  board->in_check = side_in_check(board, board->side_to_move);
  if (game->fifty_history) game->fifty_history[0] = uint8_t(board->fifty_counter);
  if (game->check_history) game->check_history[0] = board->in_check;
}

bool game_reset(game_t* game) {
  if (!game_alloc_history(game, INITIAL_HISTORY_PLIES)) return false;
  tt_destroy(game->tt);
  game->tt = nullptr;
  clear_board(&game->board);
  if (game->start_fen) read_fen(game, game->start_fen);
  if (game->tt_entries == 0) game->tt_entries = DEFAULT_TT_ENTRIES;
  uint64_t entries = game->tt_entries;
  game->tt = tt_create_fitting(&entries);
  game->tt_entries = size_t(entries);
  game->pondering = 0;
  game->analysing = 0;
  game->ponder_move = 0;
  game->print_hook = default_print_hook;
  game->post_hook = default_post_hook;
  game->report_hook = default_report_hook;
  return true;
}
