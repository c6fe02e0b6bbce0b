#include "front/engine/typed_move.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/pieces.h"
#include "movegen/move_lists.h"

namespace {

constexpr int WORD_SIZE = 64;

// What a SAN or listing text says about its move; -1 or 0 where it says nothing.
struct san_parts_t {
  bool castling, queen_side;
  char piece;           // capital letter, or ' ' for a pawn
  int from_file, from_rank;
  int to;               // square
  bool capture;
  char promotion;       // capital letter, or 0
  char gate;            // capital letter, or 0
  int gate_square;
};

bool is_file(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank(char c) { return c >= '1' && c <= '8'; }
char capital(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
char small(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

// A capital that is the notation letter of one of the variant's pieces.
bool is_piece_letter(char c) {
  if (c < 'A' || c > 'Z') return false;
  for (int t = 0; t < PIECE_TYPE_COUNT; t++)
    if (notation_letters[t] == c) return true;
  return false;
}

// The first word of the text, without the marks that may end it.
void first_word(const char* text, char* word) {
  while (*text == ' ' || *text == '\t') text++;
  int n = 0;
  while (text[n] && !std::isspace(static_cast<unsigned char>(text[n])) && n < WORD_SIZE - 1) word[n] = text[n], n++;
  while (n > 0 && std::strchr("+#!?", word[n - 1])) n--;
  if (n > 4 && std::strncmp(word + n - 4, "e.p.", 4) == 0) n -= 4;
  word[n] = '\0';
}

// "/X" or "/Xsq" at the end: the gated piece and, when given, its square.
bool read_gate(char* word, san_parts_t* parts) {
  char* slash = std::strchr(word, '/');
  if (!slash) return true;
  *slash = '\0';
  const char* gate = slash + 1;
  parts->gate = capital(gate[0]);
  if (!is_piece_letter(parts->gate)) return false;
  if (gate[1] == '\0') return true;
  parts->gate_square = parse_square(gate + 1);
  return parts->gate_square >= 0 && gate[3] == '\0';
}

bool read_castling(const char* word, san_parts_t* parts) {
  char o = capital(word[0]);
  if ((o != 'O' && o != '0') || word[1] != '-' || capital(word[2]) != o) return false;
  parts->castling = true;
  parts->queen_side = word[3] == '-';
  return parts->queen_side ? capital(word[4]) == o && word[5] == '\0' : word[3] == '\0';
}

// [piece] [from file] [from rank] [- x :] to-square [=] [promotion]
bool read_piece_move(char* word, san_parts_t* parts) {
  char* p = word;
  parts->piece = ' ';
  if (is_piece_letter(p[0])) parts->piece = *p++;
  else p[0] = small(p[0]);  // "E4", "E2-E4": a capital that names no piece is a file
  int n = int(std::strlen(p));
  // The promotion: a letter after the last rank digit, with or without "=".
  if (n > 0 && std::isalpha(static_cast<unsigned char>(p[n - 1])) && n >= 3 &&
      (is_rank(p[n - 2]) || (p[n - 2] == '=' && is_rank(p[n - 3])))) {
    parts->promotion = capital(p[n - 1]);
    n -= p[n - 2] == '=' ? 2 : 1;
  }
  p[n] = '\0';
  if (n < 2 || !is_rank(p[n - 1])) return false;
  parts->to = parse_square(p + n - 2);
  if (parts->to < 0) return false;
  n -= 2;
  if (n > 0 && (p[n - 1] == 'x' || p[n - 1] == '-' || p[n - 1] == ':')) parts->capture = p[--n] == 'x';
  if (n > 0 && is_rank(p[n - 1])) parts->from_rank = p[--n] - '1';
  if (n > 0 && is_file(p[n - 1])) parts->from_file = p[--n] - 'a';
  return n == 0;
}

bool read_san(const char* text, san_parts_t* parts) {
  char word[WORD_SIZE];
  first_word(text, word);
  *parts = san_parts_t{false, false, ' ', -1, -1, -1, false, 0, 0, -1};
  if (word[0] == '\0' || !read_gate(word, parts)) return false;
  return read_castling(word, parts) || read_piece_move(word, parts);
}

// The moving piece's entry: the first pickup of the side that drops first.
unsigned mover_entry(move_t move) {
  int side = entry_side(move_drop(move, 0));
  for (int i = 0; i < move_pickups(move); i++)
    if (entry_side(move_pickup(move, i)) == side) return move_pickup(move, i);
  return move_pickup(move, 0);
}

bool gate_fits(move_t move, const san_parts_t& parts) {
  if (!parts.gate) return !move_has_holding_change(move);
  unsigned gated = move_last_entry(move);
  return move_has_holding_change(move) && letter_of(gated) == parts.gate &&
         (parts.gate_square < 0 || entry_square(gated) == parts.gate_square);
}

bool castling_fits(move_t move, const san_parts_t& parts) {
  return move_is_castling(move) && ((move_to_square(move) & 4) == 0) == parts.queen_side;
}

bool piece_move_fits(move_t move, const san_parts_t& parts) {
  if (move_is_castling(move) || move_is_drop(move) || move_to_square(move) != parts.to) return false;
  unsigned mover = mover_entry(move);
  int from = entry_square(mover);
  if (letter_of(mover) != parts.piece) return false;
  if (parts.from_file >= 0 && square_file(from) != parts.from_file) return false;
  if (parts.from_rank >= 0 && square_rank_of(from) != parts.from_rank) return false;
  if (parts.capture && !move_is_capture(move)) return false;
  if (!move_is_promotion(move)) return parts.promotion == 0;
  return !parts.promotion || capital(letter_of(move_drop(move, 0))) == parts.promotion;
}

// The coordinate form, also in capitals, with a dash between the squares and "=" before a
// promotion letter ("E7-E8=Q").
parse_result_t parse_coordinates_any_case(const movelist_t* legal, const char* text) {
  char word[WORD_SIZE];
  std::snprintf(word, sizeof word, "%s", text);
  if (std::strlen(word) >= 5 && word[2] == '-') std::memmove(word + 2, word + 3, std::strlen(word + 2));
  if (std::strlen(word) == 6 && word[4] == '=') std::memmove(word + 4, word + 5, 2);
  for (int i = 0; i < 4 && word[i]; i++) word[i] = small(word[i]);
  return parse_move(legal, word);
}

typed_status_t found_one(movelist_t* fitting, move_t move) {
  fitting->moves[0] = move;
  fitting->count = 1;
  return TYPED_FOUND;
}

// Two squares at the start (either letter case, a dash between them allowed), or a drop.
bool coordinate_shaped(const char* word) {
  char text[WORD_SIZE];
  std::snprintf(text, sizeof text, "%s", word);
  if (std::strlen(text) >= 5 && text[2] == '-') std::memmove(text + 2, text + 3, std::strlen(text + 2));
  for (int i = 0; i < 4 && text[i]; i++) text[i] = small(text[i]);
  if (text[1] == '@') return parse_square(text + 2) >= 0;
  return std::strlen(text) >= 4 && parse_square(text) >= 0 && parse_square(text + 2) >= 0;
}

}  // namespace

bool move_shaped(const char* text) {
  if (!text) return false;
  char word[WORD_SIZE];
  first_word(text, word);
  san_parts_t parts;
  return coordinate_shaped(word) || read_san(word, &parts);
}

typed_status_t match_typed_move(const movelist_t* legal, const char* text, movelist_t* fitting) {
  movelist_clear(fitting);
  if (!text) return TYPED_NOT_FOUND;
  char word[WORD_SIZE];
  first_word(text, word);
  // Castling and gating suffixes are SAN's; the coordinate reader would take "O-O/Eh1" for "O-O".
  bool san_only = (word[0] && std::strchr("Oo0", word[0])) || std::strchr(word, '/');
  bool bad_letter = false;
  for (int pass = 0; pass < 2 && !san_only; pass++) {
    parse_result_t parsed = pass == 0 ? parse_move(legal, word) : parse_coordinates_any_case(legal, word);
    if (parsed.status == PARSE_FOUND) return found_one(fitting, parsed.move);
    bad_letter = bad_letter || parsed.status == PARSE_BAD_LETTER;
  }
  if (bad_letter) return TYPED_BAD_LETTER;
  san_parts_t parts;
  if (!read_san(word, &parts)) return TYPED_NOT_FOUND;
  for (int i = 0; i < legal->count; i++) {
    move_t move = legal->moves[i];
    bool fits = parts.castling ? castling_fits(move, parts) : piece_move_fits(move, parts);
    if (fits && gate_fits(move, parts)) movelist_add(fitting, move);
  }
  return fitting->count == 0 ? TYPED_NOT_FOUND : fitting->count == 1 ? TYPED_FOUND : TYPED_AMBIGUOUS;
}
