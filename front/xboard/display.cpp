/*
 * Prints a game as console text in three forms: the short status inside the prompt, the raw
 * bitboards, and a readable diagram with the FEN fields. Each form only reads the game and writes
 * through plain_printf. Squares are numbered rank * 8 + file from a1, and the pictures run from
 * rank 8 down to rank 1, so White's side is at the bottom. The helpers take a board and leave the
 * test for a null game to the public functions.
 */
#include "front/xboard/display.h"

#include <algorithm>
#include <cstdio>

#include "front/engine/game_record.h"
#include "front/output.h"
#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/fen_fields.h"
#include "game/fen_write.h"
#include "game/notation.h"
#include "game/pieces.h"

// Ends without a newline, because the command loop puts ">" after it. In check with White to move
// after 12 plies, a normal game shows "[normal] 12w+". Without a position the board is not read at
// all.
void print_game_status(const game_t* game) {
  if (!game) {
    plain_printf("[-]");
    return;
  }
  if (!has_position()) {
    plain_printf("[%s] no position", game->variant_name ? game->variant_name : "");
    return;
  }
  const board_t& board = game->board;
  plain_printf("[%s] %zu%c%s", game->variant_name ? game->variant_name : "", game->ply_count,
               board.side_to_move ? 'b' : 'w',
               side_in_check(&board, board.side_to_move) ? "+" : "");
}

namespace {

// Files a to h of one rank: "1" for a square in the set, "." for one outside it.
void rank_picture(char picture[9], bitboard_t set, int rank) {
  // The square e4, file 4 and rank 3, is bit 3 * 8 + 4 = 28.
  for (int file = 0; file < 8; file++) picture[file] = (set >> (rank * 8 + file)) & 1 ? '1' : '.';
  picture[8] = '\0';
}

void print_overview(const board_t& board) {
  // Zero means that there is no en passant square, which is possible because a1 can never be one.
  // The mask keeps the shift below 64.
  bitboard_t ep = board.ep_square ? bitboard_t(1) << (board.ep_square & 63) : 0;
  const bitboard_t sets[5] = {board.by_side[0], board.by_side[1], board.unmoved,
                              board.by_type[KING] | board.by_type[SECOND_KING], ep};
  // The sets above must follow these headings in order. "Royal" takes two tabs because it ends
  // before the next tab stop, while the eight-character picture under it ends on one.
  plain_printf("White pieces\tBlack pieces\tUnmoved pieces\tRoyal\t\tep\n");
  for (int rank = 7; rank >= 0; rank--) {
    char pictures[5][9];
    for (int i = 0; i < 5; i++) rank_picture(pictures[i], sets[i], rank);
    plain_printf("%s\t%s\t%s\t%s\t%s\n", pictures[0], pictures[1], pictures[2], pictures[3],
                 pictures[4]);
  }
}

// Six columns of 13 make at most 78 characters, within an 80-column console.
constexpr int TYPES_PER_BLOCK = 6;
constexpr int TYPE_COLUMN_WIDTH = 13;  // "Lieutenant l" and a blank

// A type's heading: its name in this variant and the letters of the sides that use it.
void type_heading(char heading[TYPE_COLUMN_WIDTH + 1], int type) {
  // Zeroed, so the text is terminated whether none, one or both sides have a letter. A blank in a
  // letter table means that the side does not use the type.
  char letters[3] = {};
  int n = 0;
  if (white_letters[type] != ' ') letters[n++] = white_letters[type];
  if (black_letters[type] != ' ') letters[n++] = black_letters[type];
  std::snprintf(heading, TYPE_COLUMN_WIDTH + 1, "%s %s", piece_names[type], letters);
}

// One block of piece types: their headings, then their squares rank by rank.
void print_type_block(const board_t& board, const int* types, int count) {
  plain_printf("\n");
  for (int i = 0; i < count; i++) {
    char heading[TYPE_COLUMN_WIDTH + 1];
    type_heading(heading, types[i]);
    // The last column has width 0, so lines do not end in padding.
    plain_printf("%-*s", i + 1 < count ? TYPE_COLUMN_WIDTH : 0, heading);
  }
  plain_printf("\n");
  for (int rank = 7; rank >= 0; rank--) {
    for (int i = 0; i < count; i++) {
      char picture[9];
      rank_picture(picture, board.by_type[types[i]], rank);
      plain_printf("%-*s", i + 1 < count ? TYPE_COLUMN_WIDTH : 0, picture);
    }
    plain_printf("\n");
  }
}

// The piece types the variant in play uses (those with a letter for either side), in blocks.
void print_type_blocks(const board_t& board) {
  int types[PIECE_TYPE_COUNT];
  int count = 0;
  for (int t = 0; t < PIECE_TYPE_COUNT; t++)
    if (white_letters[t] != ' ' || black_letters[t] != ' ') types[count++] = t;
  // With eight types in use the blocks hold 6 and min(6, 8 - 6) = 2.
  for (int first = 0; first < count; first += TYPES_PER_BLOCK)
    print_type_block(board, types + first, std::min(TYPES_PER_BLOCK, count - first));
}

void print_holdings(const board_t& board) {
  if (!board.holdings[0] && !board.holdings[1]) return;
  // Room for each type held by both sides, the two brackets and the terminator.
  char text[2 * PIECE_TYPE_COUNT + 3];
  int n = 0;
  text[n++] = '[';
  for (int side = 0; side < 2; side++) {
    const char* letters = side ? black_letters : white_letters;
    for (int t = 0; t < PIECE_TYPE_COUNT; t++)
      if ((board.holdings[side] >> t) & 1) text[n++] = letters[t];
  }
  text[n++] = ']';
  text[n] = '\0';
  plain_printf("%s\n", text);
}

void print_diagram(const board_t& board) {
  const char* files = "  a b c d e f g h\n";
  plain_printf("%s", files);
  for (int rank = 7; rank >= 0; rank--) {
    char row[2 * 8 + 1];
    for (int file = 0; file < 8; file++) {
      int square = make_square(file, rank);
      row[2 * file] = (board.occupied >> square) & 1 ? fen_letter_at(&board, square) : '.';
      row[2 * file + 1] = ' ';
    }
    // Overwrites the blank after the h-file, so that just one blank stands before the rank number
    // on the right.
    row[2 * 8 - 1] = '\0';
    plain_printf("%d %s %d\n", rank + 1, row, rank + 1);
  }
  plain_printf("%s", files);
}

// The pieces in hand, and the squares they may enter from: the unmoved back-rank pieces of
// each side that holds something.
void print_hand(const board_t& board) {
  if (!board.holdings[WHITE] && !board.holdings[BLACK]) return;
  char hand[HAND_TEXT_SIZE];
  plain_printf("In hand: %s\nGating squares:", write_hand(&board, hand));
  bitboard_t gates = 0;
  // A side with nothing in hand adds no squares, even if its back-rank pieces are unmoved.
  for (int side = WHITE; side <= BLACK; side++)
    if (board.holdings[side])
      gates |= board.unmoved & board.by_side[side] & fen_fields::HOME_RANK[side];
  // Pieces may be in hand with no square left to enter from.
  if (!gates) plain_printf(" -");
  while (gates) plain_printf(" %s", square_name(pop_lowest(gates)));
  plain_printf("\n");
}

void print_en_passant(const board_t& board) {
  plain_printf("En passant: ");
  if (!board.ep_square) {
    plain_printf("-\n");
    return;
  }
  plain_printf("%s", square_name(board.ep_square));
  if (en_passant_names_victim(&board))
    plain_printf(" (takes the pawn on %s)", square_name(board.ep_victim));
  plain_printf("\n");
}

}  // namespace

void print_position(const game_t* game) {
  if (!game) return;
  if (!has_position()) {
    plain_printf("No position: the last one set up was refused\n");
    return;
  }
  const board_t& board = game->board;
  print_diagram(board);
  plain_printf("%s to move\n", board.side_to_move ? "Black" : "White");
  print_hand(board);
  char rights[5];
  plain_printf("Castling: %s\n", write_castling_rights(&board, rights));
  print_en_passant(board);
  plain_printf("Half-move clock: %d\n", int(board.fifty_counter));
  char fen[FEN_TEXT_SIZE];
  write_fen(game, fen, sizeof fen);
  plain_printf("FEN: %s\n", fen);
}

void print_board(const game_t* game) {
  if (!game) return;
  const board_t& board = game->board;
  plain_printf("%s to move\n", board.side_to_move ? "Black" : "White");
  print_overview(board);
  print_type_blocks(board);
  print_holdings(board);
}
