#include "game/notation.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/castling.h"
#include "game/make_move.h"
#include "game/pieces.h"

const char* const file_letters[16] = {"a", "b", "c", "d", "e", "f", "g", "h",
                                      "i", "j", "k", "l", "m", "n", "o", "p"};
const char* const rank_texts[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                    "9", "10", "11", "12", "13", "14", "15", "16"};

const char* square_name(int square) {
  const char* name = square_names[square & 63];
  return name ? name : "??";
}

char letter_of(unsigned entry) {
  int type = entry_type(entry);
  return type < PIECE_TYPE_COUNT ? notation_letters[type] : '?';
}

namespace {

// The mover: the first pickup of the same side as the first drop; -1 when there is none.
int mover_index(move_t move) {
  int side = entry_side(move_drop(move, 0));
  for (int i = 0; i < move_pickups(move); i++)
    if (entry_side(move_pickup(move, i)) == side) return i;
  return -1;
}

// The piece type of the mover; -1 for a move without one.
int mover_type(move_t move) {
  int mover = mover_index(move);
  return mover < 0 ? -1 : entry_type(move_pickup(move, mover));
}

// Castling, a drop, or the null move: the texts shared by both notations; null otherwise.
const char* special_text(move_t move, char* out) {
  if (move == 0) return "(null)";
  if (move_is_castling(move)) return (move_to_square(move) & 4) ? "O-O" : "O-O-O";
  if (move_is_drop(move)) {
    unsigned drop = move_drop(move, 0);
    std::snprintf(out, MOVE_TEXT_SIZE, "%c@%s", letter_of(drop), square_name(entry_square(drop)));
    return out;
  }
  return nullptr;
}

// Bring the body into the output when it lies elsewhere, then append the gating suffix
// "/<letter><square>".
const char* finish_text(move_t move, const char* body, char* out) {
  if (body != out) std::snprintf(out, MOVE_TEXT_SIZE, "%s", body);
  int length = int(std::strlen(out));
  if (move_has_holding_change(move)) {
    unsigned gated = move_last_entry(move);
    std::snprintf(out + length, MOVE_TEXT_SIZE - length, "/%c%s", letter_of(gated),
                  square_name(entry_square(gated)));
  }
  return out;
}

// A rival is legal when it leaves its own side out of check. Without room in the game's history
// it counts as legal: a needless origin is better than a missing one.
bool rival_is_legal(game_t* game, move_t rival) {
  if (!game_reserve_history(game)) return true;
  int side = game->board.side_to_move;
  make_move(game, rival);
  bool legal = !side_in_check(&game->board, side);
  take_back(game);
  return legal;
}

// The other legal moves of the same piece type to the same square, and how many of them start
// on the mover's file and on its rank.
struct rivals_t {
  int count, same_file, same_rank;
};

rivals_t find_rivals(game_t* game, const movelist_t* moves, move_t move, int mover_square) {
  rivals_t rivals = {0, 0, 0};
  int type = mover_type(move);
  int from = move_from_square(move), to = move_to_square(move);
  for (int i = 0; i < moves->count; i++) {
    move_t other = moves->moves[i];
    if (move_has_holding_change(other) || move_pickups(other) == 0) continue;
    if (mover_type(other) != type || move_to_square(other) != to) continue;
    int square = move_from_square(other);
    if (square == from || !rival_is_legal(game, other)) continue;  // promotion choices are no rivals
    rivals.count++;
    rivals.same_file += square_file(square) == square_file(mover_square);
    rivals.same_rank += square_rank_of(square) == square_rank_of(mover_square);
  }
  return rivals;
}

// The origin of the mover as the SAN names it, into `out` (at least 8 characters): the file when
// no rival shares it, else the rank when no rival shares that, else both; nothing without rivals.
// A pawn capture always names its file. Without a game or its moves no rivals are known.
const char* origin_text(game_t* game, const movelist_t* moves, move_t move, int mover_square,
                        bool pawn_capture, char* out) {
  rivals_t rivals = game && moves ? find_rivals(game, moves, move, mover_square) : rivals_t{0, 0, 0};
  bool file = pawn_capture || (rivals.count > 0 && (rivals.same_file == 0 || rivals.same_rank > 0));
  bool rank = rivals.same_file > 0;
  std::snprintf(out, 8, "%s%s", file ? file_letters[square_file(mover_square)] : "",
                rank ? rank_texts[square_rank_of(mover_square)] : "");
  return out;
}

}  // namespace

int parse_square(const char* text) {
  int file = text[0] - 'a';
  if (file < 0 || file > 7) return -1;
  int rank = text[1] - '1';
  if (rank < 0 || rank > 7) return -1;
  return make_square(file, rank);
}

const char* move_to_text(move_t move, char* buffer) {
  static char own_text[MOVE_TEXT_SIZE];
  char* out = buffer ? buffer : own_text;
  if (const char* special = special_text(move, out)) return finish_text(move, special, out);
  int mover = mover_index(move);
  unsigned piece = move_pickup(move, mover < 0 ? 0 : mover);
  int length = std::snprintf(out, MOVE_TEXT_SIZE, "%c%s%c%s", letter_of(piece),
                             square_name(entry_square(piece)), move_is_capture(move) ? 'x' : '-',
                             square_name(move_to_square(move)));
  if (move_is_promotion(move)) out[length++] = letter_of(move_drop(move, 0)), out[length] = '\0';
  return finish_text(move, out, out);
}

const char* move_to_san(game_t* game, const movelist_t* moves, move_t move, char* buffer) {
  static char own_text[MOVE_TEXT_SIZE];
  char* out = buffer ? buffer : own_text;
  if (const char* special = special_text(move, out)) return finish_text(move, special, out);
  int mover = mover_index(move);
  bool capture = move_is_capture(move);
  char piece[2] = {0, 0};
  char origin[8] = "";
  if (mover >= 0) {
    int mover_square = entry_square(move_pickup(move, mover));
    piece[0] = letter_of(move_pickup(move, mover));
    bool pawn = piece[0] == ' ';
    origin_text(game, moves, move, mover_square, pawn && capture, origin);
    if (pawn && origin[0]) piece[0] = '\0';  // a pawn's origin stands in for its blank
  }
  int length = std::snprintf(out, MOVE_TEXT_SIZE, "%s%s%s%s", piece, origin, capture ? "x" : "",
                             square_name(move_to_square(move)));
  if (move_is_promotion(move))
    out[length++] = char(std::toupper(letter_of(move_drop(move, 0)))), out[length] = '\0';
  return finish_text(move, out, out);
}

namespace {

// Piece type of a notation letter, retried in upper case; -1 when no type has it.
int type_of_letter(char c) {
  for (char letter : {c, char(std::toupper(static_cast<unsigned char>(c)))})
    for (int t = 0; t < PIECE_TYPE_COUNT; t++)
      if (notation_letters[t] != ' ' && notation_letters[t] == letter) return t;
  return -1;
}

constexpr parse_result_t NOT_FOUND = {PARSE_NOT_FOUND, 0};
constexpr parse_result_t BAD_LETTER = {PARSE_BAD_LETTER, 0};
parse_result_t found(move_t move) { return {PARSE_FOUND, move}; }

parse_result_t parse_drop(const movelist_t* list, const char* text) {
  int type = type_of_letter(text[0]);
  int square = parse_square(text + 2);
  if (type < 0 || square < 0) return NOT_FOUND;
  for (int i = 0; i < list->count; i++) {
    unsigned drop = move_drop(list->moves[i], 0);
    if (move_drops(list->moves[i]) > 0 && entry_type(drop) == type && entry_square(drop) == square)
      return found(list->moves[i]);
  }
  return NOT_FOUND;
}

// "O-O-O" is the queen side; any other text starting with "O-O" (such as "O-O+") the king side.
parse_result_t parse_castling(const movelist_t* list, const char* text) {
  bool queen_side = text[3] == '-' && text[4] == 'O' && text[5] == '\0';
  for (int i = 0; i < list->count; i++) {
    move_t move = list->moves[i];
    if (move_is_castling(move) && ((move_to_square(move) & 4) == 0) == queen_side) return found(move);
  }
  return NOT_FOUND;
}

parse_result_t parse_promotion(const movelist_t* list, int index, char letter) {
  int type = letter == 'K' || letter == 'k' ? SECOND_KING : type_of_letter(letter);
  move_t chosen = list->moves[index];
  int from = move_from_square(chosen), to = move_to_square(chosen);
  for (int i = index; i < list->count && type >= 0; i++) {
    move_t move = list->moves[i];
    if (move_pickups(move) > 0 && move_from_square(move) == from && move_to_square(move) == to &&
        entry_type(move_drop(move, 0)) == type)
      return found(move);
  }
  return BAD_LETTER;
}

parse_result_t parse_gating(const movelist_t* list, int from, int to, int gate, char letter) {
  int type = type_of_letter(letter);
  for (int i = 0; i < list->count && type >= 0; i++) {
    move_t move = list->moves[i];
    unsigned gated = move_last_entry(move);
    if (move_has_holding_change(move) && entry_type(gated) == type && entry_square(gated) == gate &&
        move_pickups(move) > 0 && move_from_square(move) == from && move_to_square(move) == to)
      return found(move);
  }
  return BAD_LETTER;
}

// Castling written as the king taking its own rook (e1h1), where castling goes from any files.
int find_castling_onto_rook(const movelist_t* list, int king, int rook) {
  for (int i = 0; castling_any_files && i < list->count; i++) {
    move_t move = list->moves[i];
    if (move_is_castling(move) && move_from_square(move) == king &&
        entry_square(move_pickup(move, 1)) == rook)
      return i;
  }
  return -1;
}

parse_result_t parse_coordinates(const movelist_t* list, const char* text) {
  int from = parse_square(text);
  int to = from < 0 ? -1 : parse_square(text + 2);
  if (to < 0) return NOT_FOUND;
  int index = find_move(list, from, to);
  if (index < 0) index = find_castling_onto_rook(list, from, to);
  char letter = text[4];
  if (letter == '\0' || std::isspace(static_cast<unsigned char>(letter))) {
    if (index < 0) return NOT_FOUND;
    return move_is_promotion(list->moves[index]) ? BAD_LETTER : found(list->moves[index]);
  }
  int gate = from;
  if (index < 0) {
    // Castling with a gate on the rook's square: rook square, king square, letter.
    int king_to = from <= to ? from + 2 : from - 1;
    index = find_move(list, to, king_to);
    if (index < 0) return NOT_FOUND;
    from = to, to = king_to;
  }
  if (move_is_promotion(list->moves[index])) return parse_promotion(list, index, letter);
  return parse_gating(list, from, to, gate, letter);
}

}  // namespace

parse_result_t parse_move(const movelist_t* list, const char* text) {
  if (!text) return NOT_FOUND;
  while (*text == ' ') text++;
  if (text[0] == '\0') return NOT_FOUND;
  if (text[1] == '@') return parse_drop(list, text);
  if (text[0] == 'O' && text[1] == '-' && text[2] == 'O') return parse_castling(list, text);
  return parse_coordinates(list, text);
}
