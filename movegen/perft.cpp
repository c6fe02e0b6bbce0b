// Leaf counts of the legal move tree, the standard check of a move generator.
#include "movegen/perft.h"

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/legality.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"

namespace {

// Castling is generated only when the king's squares are safe as the move leaves the board (on the
// orthodox squares the squares king and rook leave open no line to the king's target: one lies
// behind the rook's new square, the other at the board's edge), so it is always legal.
inline bool is_sure_move(move_t m) { return move_is_castling(m); }

// Whether a doubtful move made outside check is legal: told before it is made where the legality
// test can tell, else made and tested.
bool doubtful_move_legal(game_t* game, move_t m, const legality_t& doubtful) {
  if (is_sure_move(m)) return true;
  move_legality_t told = watched_move_legality(doubtful, &game->board, m);
  if (told != NOT_TOLD) return told == TOLD_LEGAL;
  make_move(game, m);
  bool legal = legal_after_move(&game->board, m);
  take_back(game);
  return legal;
}

// The moves of the pieces on `from_mask`, as generate_all_moves lists them outside check.
void generate_moves_from(movelist_t* list, const board_t* board, bitboard_t from_mask, int side) {
  movelist_clear(list);
  generate_moves(list, board, from_mask, ~0ull, side, PROMOTE_ALL);
  if (board->holdings[side]) add_gating_moves(list, board, side);
}

// Pieces of the side to move whose moves may leave it in check, outside check: a royal piece, a
// piece shielding one from a slider, a pawn that could take en passant (two squares emptied). The
// other pieces' moves are all legal, since they leave every safe royal piece safe.
bitboard_t doubtful_pieces(const board_t* board, int side) {
  bitboard_t royals = royal_pieces(board, side);
  bitboard_t pinned = shields_of(board, royals, side) & board->by_side[side];
  return royals | pinned | en_passant_capturers(board, side);
}

// The doubtful pieces as the legality test reads them, with the side's royal pieces.
legality_t doubtful_set_up(const board_t* board, int side) {
  bitboard_t royals = royal_pieces(board, side);
  int king = !royals ? NO_ROYAL : has_several(royals) ? SEVERAL_ROYALS : lowest_square(royals);
  return {doubtful_pieces(board, side), king};
}

// Legal moves of the position, most of them counted without being made. Evasions are legal as
// generated; outside check only the doubtful pieces' moves are looked at one by one. A gated copy
// gets its plain move's verdict, since the gated piece counts as absent.
uint64_t count_legal_moves(game_t* game) {
  movelist_t list;
  board_t* board = &game->board;
  int side = board->side_to_move;
  if (board->in_check) {
    generate_all_moves(&list, board, side);
    return uint64_t(list.count);
  }
  legality_t doubtful = doubtful_set_up(board, side);
  uint64_t legal = count_moves(board, ~doubtful.watched, ~0ull, side, PROMOTE_ALL);
  generate_moves_from(&list, board, doubtful.watched, side);
  for (int i = 0; i < list.count; ++i) legal += doubtful_move_legal(game, list.moves[i], doubtful);
  return legal;
}

uint64_t count_leaves(game_t* game, int depth) {
  if (depth == 1) return count_legal_moves(game);
  movelist_t list;
  board_t* board = &game->board;
  int side = board->side_to_move;
  generate_all_moves(&list, board, side);
  // Evasions and the sure pieces' moves are legal; the others are tested once made.
  bitboard_t doubtful = board->in_check ? 0 : doubtful_pieces(board, side);
  uint64_t leaves = 0;
  for (int i = 0; i < list.count; ++i) {
    move_t m = list.moves[i];
    bool sure = !(doubtful & square_bit[move_from_square(m)]) || is_sure_move(m);
    make_move(game, m);
    if (sure || legal_after_move(board, m)) leaves += count_leaves(game, depth - 1);
    take_back(game);
  }
  return leaves;
}

}  // namespace

uint64_t perft(game_t* game, int depth) {
  if (depth <= 0) return 1;
  // The history must hold every ply of the walk; deeper walks than the search reserve are refused.
  if (size_t(depth) > HISTORY_SEARCH_RESERVE || !game_reserve_history(game)) return 0;
  return count_leaves(game, depth);
}
