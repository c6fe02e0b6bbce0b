// The FEN writer. Every field is written so that read_fen gives the same position back: pieces,
// side, holdings, the unmoved pieces that castling and gating depend on, en passant and clock.
#include "game/fen_write.h"

#include <cstdio>

#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/castling.h"
#include "game/castling_field.h"
#include "game/fen_fields.h"
#include "game/pieces.h"

using namespace fen_fields;

namespace {

// Appends to a fixed buffer; whatever does not fit is counted but not written.
struct text_builder_t {
  char* buffer;
  size_t size;
  size_t length = 0;

  void put(char c) {
    if (length + 1 < size) buffer[length] = c;
    length++;
  }
  void put(const char* text) {
    while (*text) put(*text++);
  }
  void finish() {
    if (size) buffer[length < size ? length : size - 1] = '\0';
  }
};

void write_board(text_builder_t& text, const board_t& board) {
  for (int rank = 7; rank >= 0; rank--) {
    int empty = 0;
    for (int file = 0; file < 8; file++) {
      int square = make_square(file, rank);
      if (!(board.occupied & square_bit[square])) {
        empty++;
        continue;
      }
      if (empty) text.put(char('0' + empty)), empty = 0;
      text.put(fen_letter_at(&board, square));
    }
    if (empty) text.put(char('0' + empty));
    if (rank) text.put('/');
  }
}

void write_holdings(text_builder_t& text, const board_t& board) {
  if (!board.holdings[WHITE] && !board.holdings[BLACK]) return;
  char hand[HAND_TEXT_SIZE];
  text.put('[');
  text.put(write_hand(&board, hand));
  text.put(']');
}

bitboard_t unmoved_back_rank(const board_t& board) {
  return board.unmoved & board.occupied & BACK_RANKS;
}

// The wings whose king and rook are at home and unmoved.
bitboard_t castling_wings(const board_t& board) {
  bitboard_t unmoved = unmoved_back_rank(board), wings = 0;
  for (const castle_letter_t& wing : CASTLE_LETTERS)
    if ((unmoved & wing.unmoved) == wing.unmoved && wing_at_home(&board, wing)) wings |= wing.unmoved;
  return wings;
}

// What the reader marks unmoved from a field of wing letters alone.
bitboard_t read_without_files(const board_t& board, bitboard_t wings) {
  bitboard_t kept = board.occupied & ~(board.by_type[KING] | CORNERS);
  return (kept | wings) & board.occupied & BACK_RANKS;
}

// The file letters of the field. Only with pieces in hand do they matter: then every unmoved
// back-rank square outside the wings is named. When none is, but the reader would otherwise mark
// pieces that have moved, one letter that changes nothing (a wing square or an empty back-rank
// square) tells it to read the field strictly.
bitboard_t named_files(const board_t& board, bitboard_t wings) {
  if (!board.holdings[WHITE] && !board.holdings[BLACK]) return 0;
  bitboard_t unmoved = unmoved_back_rank(board);
  bitboard_t files = unmoved & ~wings;
  if (files || read_without_files(board, wings) == unmoved) return files;
  bitboard_t harmless = wings | (BACK_RANKS & ~board.occupied);
  return harmless & (0 - harmless);
}

void write_side_rights(text_builder_t& text, int side, bitboard_t wings, bitboard_t files) {
  for (int i = 2 * side; i < 2 * side + 2; i++)
    if ((wings & CASTLE_LETTERS[i].unmoved) == CASTLE_LETTERS[i].unmoved)
      text.put(CASTLE_LETTERS[i].letter);
  for (bitboard_t rank = files & HOME_RANK[side]; rank;)
    text.put(square_file_letter(pop_lowest(rank)));
}

void write_castling(text_builder_t& text, const board_t& board) {
  if (castling_any_files) {
    char field[CASTLING_FIELD_SIZE];
    text.put(write_any_file_castling(&board, field));
    return;
  }
  bitboard_t wings = castling_wings(board);
  bitboard_t files = named_files(board, wings);
  size_t start = text.length;
  write_side_rights(text, WHITE, wings, files);
  write_side_rights(text, BLACK, wings, files);
  if (text.length == start) text.put('-');
}

void write_square(text_builder_t& text, int square) {
  text.put(char('a' + square_file(square)));
  text.put(char('1' + square_rank_of(square)));
}

void write_en_passant(text_builder_t& text, const board_t& board) {
  if (!board.ep_square) {
    text.put('-');
    return;
  }
  write_square(text, board.ep_square);
  if (en_passant_names_victim(&board)) write_square(text, board.ep_victim);
}

}  // namespace

size_t write_fen(const game_t* game, char* buffer, size_t size) {
  text_builder_t text{buffer, size};
  const board_t& board = game->board;
  write_board(text, board);
  write_holdings(text, board);
  text.put(board.side_to_move == BLACK ? " b " : " w ");
  write_castling(text, board);
  text.put(' ');
  write_en_passant(text, board);
  // The side that moved first since the set-up decides when the move number goes up.
  size_t black_began = size_t(board.side_to_move) ^ (game->ply_count & 1);
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, " %d %zu", int(board.fifty_counter),
                1 + (game->ply_count + black_began) / 2);
  text.put(numbers);
  text.finish();
  return text.length;
}

char fen_letter_at(const board_t* board, int square) {
  const char* letters = board->by_side[BLACK] & square_bit[square] ? black_letters : white_letters;
  int type = board->piece_at[square];
  char letter = type < PIECE_TYPE_COUNT ? letters[type] : ' ';
  return letter == ' ' ? '?' : letter;
}

const char* write_hand(const board_t* board, char* buffer) {
  int n = 0;
  for (int side = WHITE; side <= BLACK; side++) {
    const char* letters = side ? black_letters : white_letters;
    for (int type = 0; type < PIECE_TYPE_COUNT; type++)
      if ((board->holdings[side] >> type) & 1) buffer[n++] = letters[type];
  }
  buffer[n] = '\0';
  return buffer;
}

bool en_passant_names_victim(const board_t* board) {
  int distance = board->ep_victim - board->ep_square;
  return distance != 8 && distance != -8;
}

const char* write_castling_rights(const board_t* board, char* buffer) {
  if (castling_any_files) return write_any_file_castling(board, buffer);
  text_builder_t text{buffer, 5};
  bitboard_t wings = castling_wings(*board);
  write_side_rights(text, WHITE, wings, 0);
  write_side_rights(text, BLACK, wings, 0);
  if (text.length == 0) text.put('-');
  text.finish();
  return buffer;
}
