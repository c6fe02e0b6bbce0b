// The FEN reader (holdings, two- and four-character en passant fields), which refuses texts that
// are no sound position of the variant in force, and the reset of a game record.
#include "game/fen.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/castling.h"
#include "game/castling_field.h"
#include "game/fen_fields.h"
#include "game/hash_keys.h"
#include "game/notation.h"
#include "game/pieces.h"
#include "game/position_check.h"

namespace {

using namespace fen_fields;

constexpr int MAX_FIFTY_COUNTER = 127;  // the counter is signed 8-bit
constexpr int FILES = 8, RANKS = 8;
constexpr const char* CASTLING_FIELD_CHARACTERS = "KQkqABCDEFGHabcdefgh-";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_field_end(char c) { return c == '\0' || is_blank(c); }
const char* skip_blanks(const char* p) {
  while (is_blank(*p)) p++;
  return p;
}

// One blank-separated field of the text; empty at the end.
struct field_t {
  const char* text;
  int length;
  bool empty() const { return length == 0; }
  bool is(const char* word) const {
    return std::strlen(word) == size_t(length) && std::strncmp(text, word, size_t(length)) == 0;
  }
};

field_t next_field(const char** p) {
  const char* start = skip_blanks(*p);
  const char* end = start;
  while (!is_field_end(*end)) end++;
  *p = end;
  return {start, int(end - start)};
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

void place_piece(board_t* board, int type, int side, int square) {
  bitboard_t bit = square_bit[square];
  board->occupied |= bit;
  board->unmoved |= bit;
  board->by_side[side] |= bit;
  board->by_type[type] |= bit;
  board->piece_at[square] = uint8_t(type);
  board->hash_key ^= piece_keys[type][side][square];
}

// Ranks 8 to 1 separated by "/", each of exactly eight squares: piece letters and counts of empty
// squares (a run of digits is one count, never starting with 0).
fen_error_t read_board(board_t* board, const char** text) {
  const char* p = *text;
  int rank = RANKS - 1, file = 0;
  for (; !is_field_end(*p) && *p != '['; p++) {
    int side, type;
    if (*p == '/') {
      if (file != FILES || rank == 0) return FEN_BOARD_SHAPE;
      rank--;
      file = 0;
    } else if (is_digit(*p)) {
      if (*p == '0') return FEN_BOARD_SHAPE;
      int count = 0;
      for (; is_digit(*p) && count <= FILES; p++) count = count * 10 + (*p - '0');
      p--;
      if (file + count > FILES) return FEN_BOARD_SHAPE;
      file += count;
    } else if (!piece_of_letter(*p, &side, &type)) {
      return FEN_PIECE_LETTER;
    } else {
      if (file == FILES) return FEN_BOARD_SHAPE;
      place_piece(board, type, side, make_square(file++, rank));
    }
  }
  *text = p;
  return rank == 0 && file == FILES ? FEN_OK : FEN_BOARD_SHAPE;
}

// "[letters]" directly after the board or after blanks; "-" alone stands for empty hands. A hand
// holds each piece at most once.
fen_error_t read_holdings(board_t* board, const char** text) {
  const char* p = skip_blanks(*text);
  if (*p != '[') return FEN_OK;
  p++;
  if (p[0] == '-' && p[1] == ']') p++;
  for (; *p != ']'; p++) {
    int side, type;
    if (*p == '\0') return FEN_HAND;
    if (!piece_of_letter(*p, &side, &type)) return FEN_PIECE_LETTER;
    uint16_t bit = uint16_t(1u << type);
    if (board->holdings[side] & bit) return FEN_HAND;
    board->holdings[side] |= bit;
  }
  *text = p + 1;
  return FEN_OK;
}

// "w" or "b"; a missing field means white.
fen_error_t read_side(board_t* board, field_t field) {
  if (field.empty() || field.is("w")) return FEN_OK;
  if (!field.is("b")) return FEN_SIDE_FIELD;
  board->side_to_move = BLACK;
  board->hash_key ^= side_key;
  return FEN_OK;
}

// A castling field with a file letter among its characters, as GUIs write Seirawan gating rights
// ("KQBCDFGkqbcdfg").
bool names_files(field_t field) {
  for (int i = 0; i < field.length; i++)
    if (file_letter_square(field.text[i])) return true;
  return false;
}

// Without file letters every back-rank piece but the kings and the corner pieces keeps its
// status, and the wing letters give it back to kings and rooks at home. With file letters (or
// with pieces in hand in a GUI's text, which names every gate) only the wings and the named squares keep
// it, on both back ranks: a piece that moved off and came back has no letter any more and may
// not gate.
fen_error_t read_castling(board_t* board, field_t field, fen_source_t source) {
  for (int i = 0; i < field.length; i++)
    if (!std::strchr(CASTLING_FIELD_CHARACTERS, field.text[i])) return FEN_CASTLING_FIELD;
  if (castling_any_files) return read_any_file_castling(board, field.text, field.length);
  bool in_hand = board->holdings[WHITE] || board->holdings[BLACK];
  bool files = names_files(field) || (source != FEN_OWN_TEXT && in_hand);
  bitboard_t kept = board->unmoved & (files ? ~BACK_RANKS : ~(board->by_type[KING] | CORNERS));
  for (int i = 0; i < field.length; i++) {
    char c = field.text[i];
    for (const castle_letter_t& wing : CASTLE_LETTERS)
      if (c == wing.letter && wing_at_home(board, wing)) kept |= wing.unmoved;
    if (files) kept |= file_letter_square(c);
  }
  board->unmoved = kept & board->occupied;
  return FEN_OK;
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

// The pawns of `mover` that fit the target.
bitboard_t fitting_victims(const board_t* board, int mover, int target) {
  bitboard_t found = 0;
  if (target < 0) return 0;
  for (bitboard_t near = king_steps[target]; near; near &= near - 1)
    if (fits_en_passant(board, mover, target, lowest_square(near))) found |= near & (0 - near);
  return found;
}

// "-", a target square, or the target and victim squares in either order (some tools write the
// two in board order, so after c7-a5 "a5b6"; the target is empty and the victim holds the pawn,
// so at most one order fits). A target alone that two pawns fit (a Berolina double step can pass
// one square from two sides) names a double step but not which: it gives no en passant capture;
// nor does a target alone of a diagonal double step when such fields come from XBoard.
fen_error_t read_en_passant(board_t* board, field_t field, fen_source_t source) {
  if (field.is("-")) return FEN_OK;
  if (field.length != 2 && field.length != 4) return FEN_EN_PASSANT;
  int mover = other_side[board->side_to_move];
  int target = parse_square(field.text);
  int victim;
  if (field.length == 4) {
    victim = parse_square(field.text + 2);
    if (!fits_en_passant(board, mover, target, victim)) std::swap(target, victim);
    if (!fits_en_passant(board, mover, target, victim)) return FEN_EN_PASSANT;
  } else {
    bitboard_t victims = fitting_victims(board, mover, target);
    if (!victims) return FEN_EN_PASSANT;
    if (has_several(victims)) return FEN_OK;
    victim = lowest_square(victims);
    bool diagonal = square_file(victim) != square_file(target);
    if (diagonal && source == FEN_FROM_XBOARD) return FEN_OK;
  }
  board->ep_square = uint8_t(target);
  board->ep_victim = uint8_t(victim);
  return FEN_OK;
}

bool all_digits(field_t field) {
  for (int i = 0; i < field.length; i++)
    if (!is_digit(field.text[i])) return false;
  return true;
}

// The half-move clock (saturating at the counter's range) and the move number, each a plain
// decimal; nothing may follow them.
fen_error_t read_counters(board_t* board, field_t half_moves, const char* rest) {
  field_t move_number = next_field(&rest);
  if (!all_digits(half_moves) || !all_digits(move_number) || !next_field(&rest).empty())
    return FEN_COUNTERS;
  int count = 0;
  for (int i = 0; i < half_moves.length; i++)
    count = std::min(count * 10 + (half_moves.text[i] - '0'), MAX_FIFTY_COUNTER);
  board->fifty_counter = int8_t(count);
  return FEN_OK;
}

// Castling, en passant and the counters. A field that starts with a digit is the half-move clock
// and the fields before it are absent: with no castling field every piece keeps its unmoved
// status. A text that ends before the castling field gives no rights.
fen_error_t read_trailing_fields(board_t* board, const char* p, fen_source_t source) {
  field_t field = next_field(&p);
  if (field.empty()) return read_castling(board, field, source);
  if (is_digit(field.text[0])) return read_counters(board, field, p);
  if (fen_error_t error = read_castling(board, field, source)) return error;
  field = next_field(&p);
  if (field.empty() || is_digit(field.text[0])) return read_counters(board, field, p);
  if (fen_error_t error = read_en_passant(board, field, source)) return error;
  field = next_field(&p);
  return read_counters(board, field, p);
}

// The whole text into a cleared board, without judging the position.
fen_error_t parse_fen(board_t* board, const char* text, fen_source_t source = FEN_OWN_TEXT) {
  clear_board(board);
  const char* p = skip_blanks(text);
  if (fen_error_t error = read_board(board, &p)) return error;
  if (fen_error_t error = read_holdings(board, &p)) return error;
  if (fen_error_t error = read_side(board, next_field(&p))) return error;
  if (fen_error_t error = read_trailing_fields(board, p, source)) return error;
  board->unmoved &= BACK_RANKS;
  if (castling_any_files) keep_castling_pieces(board);
  return FEN_OK;
}

// The position the variant starts from, the measure of what a side may have.
board_t start_board(const game_t* game) {
  board_t start;
  if (!game->start_fen || parse_fen(&start, game->start_fen) != FEN_OK) clear_board(&start);
  return start;
}

constexpr const char* FEN_ERROR_TEXTS[] = {
    "",
    "no text",
    "the board is not eight ranks of eight squares",
    "a letter that is no piece of this variant",
    "a hand holds a piece this variant has in no hand, or one piece twice",
    "the side to move is neither w nor b",
    "the castling field holds a character that is no castling right",
    "the en passant field names no double step just made",
    "the half-move clock and move number are not plain numbers, or text follows them",
    "a side has no king, or more than this variant allows",
    "a pawn stands on its first or last rank",
    "the side not to move is in check",
    "a castling right has no rook of its side on that wing or file of its first rank",
    "a castling right has no king of its side on its first rank between the rooks",
    "two castling rights of one side name rooks on the same wing",
};

}  // namespace

fen_error_t read_fen(game_t* game, const char* text, fen_source_t source) {
  if (!game || !text) return FEN_NO_TEXT;
  board_t board;
  if (fen_error_t error = parse_fen(&board, text, source)) return error;
  board_t start = start_board(game);
  if (fen_error_t error = check_position(&board, &start)) return error;

  board.in_check = side_in_check(&board, board.side_to_move);
  game->board = board;
  game->ply_count = 0;
  std::memset(game->repetition_table, 0, sizeof game->repetition_table);
  game->repetition_table[board.hash_key & 0xFFFF] = 1;
  if (game->fifty_history) game->fifty_history[0] = uint8_t(board.fifty_counter);
  if (game->check_history) game->check_history[0] = board.in_check;
  return FEN_OK;
}

const char* fen_error_text(fen_error_t error) { return FEN_ERROR_TEXTS[error]; }

output_hook_t default_print_hook = nullptr;
output_hook_t default_post_hook = nullptr;
report_hook_t default_report_hook = nullptr;

bool game_reset(game_t* game) {
  if (!game_alloc_history(game, INITIAL_HISTORY_PLIES)) return false;
  if (game->tt) search_hooks.release_table(game->tt);
  game->tt = nullptr;
  clear_board(&game->board);
  if (game->start_fen) read_fen(game, game->start_fen);
  if (game->tt_entries == 0) game->tt_entries = DEFAULT_TT_ENTRIES;
  if (search_hooks.make_table) {
    uint64_t entries = game->tt_entries;
    game->tt = search_hooks.make_table(&entries);
    game->tt_entries = size_t(entries);
  }
  game->pondering = 0;
  game->analysing = 0;
  game->ponder_move = 0;
  game->print_hook = default_print_hook;
  game->post_hook = default_post_hook;
  game->report_hook = default_report_hook;
  return true;
}
