// Leaf counts of the legal move tree, the standard check of a move generator.
#include "movegen/perft.h"

#include "game/make_move.h"
#include "movegen/attack_test.h"
#include "movegen/attacks.h"
#include "movegen/bitboard.h"
#include "movegen/move_lists.h"

namespace {

inline bool is_en_passant(move_t m) {
  return move_pickups(m) == 2 && entry_square(move_pickup(m, 1)) != move_to_square(m);
}

// Pawns of the side that could take en passant.
inline bitboard_t en_passant_capturers(const board_t* b, int side) {
  if (!b->ep_square) return 0;
  bitboard_t pawns = b->by_side[side];
  return (pawns & b->by_type[NORTH_PAWN] & pawn_attackers[0][b->ep_square]) |
         (pawns & b->by_type[SOUTH_PAWN] & pawn_attackers[1][b->ep_square]);
}

// Whether a move made outside check keeps the side out of it, the move being made and tested only
// where no shortcut is exact. The side has one royal piece, `king` (-1 with two), and `pinned`
// holds its pieces that shield a royal piece from a slider. A king step is safe when its target is
// not attacked once the king has left its square; a pinned piece must stay on the line of its pin.
bool legal_outside_check(game_t* game, move_t m, int king, bitboard_t pinned) {
  board_t* board = &game->board;
  int from = move_from_square(m), to = move_to_square(m);
  bool safe_kind = !is_en_passant(m) && !move_is_castling(m);
  if (safe_kind && king >= 0) {
    if (from == king)
      return !is_square_attacked(board, to, other_side[board->side_to_move],
                                 (board->occupied ^ square_bit[from]) | square_bit[to]);
    if (!(pinned & square_bit[from])) return true;
    return (line_segment[king][to] & square_bit[from]) || (line_segment[king][from] & square_bit[to]);
  }
  make_move(game, m);
  bool legal = legal_after_move(board, m);
  take_back(game);
  return legal;
}

// The moves of the pieces on `from_mask`, as generate_all_moves lists them outside check.
void generate_moves_from(movelist_t* list, const board_t* board, bitboard_t from_mask, int side) {
  movelist_clear(list);
  generate_moves(list, board, from_mask, ~0ull, side, PROMOTE_ALL);
  if (board->holdings[side]) add_gating_moves(list, board, side);
}

// Legal moves of the position, most of them counted without being made. Evasions are legal as
// generated. Outside check a royal piece of the side is safe, and only a move of a royal piece, of
// a piece shielding one from a slider, or en passant (two squares emptied) can expose it; the
// other pieces' moves are all legal. A gated copy gets its plain move's verdict.
uint64_t count_legal_moves(game_t* game) {
  movelist_t list;
  board_t* board = &game->board;
  int side = board->side_to_move;
  if (board->in_check) {
    generate_all_moves(&list, board, side);
    return uint64_t(list.count);
  }
  bitboard_t royals = royal_pieces(board, side);
  bitboard_t pinned = shields_of(board, royals, side) & board->by_side[side];
  bitboard_t doubtful = royals | pinned | en_passant_capturers(board, side);
  uint64_t legal = count_moves(board, ~doubtful, ~0ull, side, PROMOTE_ALL);
  generate_moves_from(&list, board, doubtful, side);
  int king = royals && !has_several(royals) ? lowest_square(royals) : -1;
  for (int i = 0; i < list.count; ++i) legal += legal_outside_check(game, list.moves[i], king, pinned);
  return legal;
}

uint64_t count_leaves(game_t* game, int depth) {
  if (depth == 1) return count_legal_moves(game);
  movelist_t list;
  board_t* board = &game->board;
  generate_all_moves(&list, board, board->side_to_move);
  // Evasions are legal as generated; other moves are tested after they are made.
  bool evading = board->in_check;
  uint64_t leaves = 0;
  for (int i = 0; i < list.count; ++i) {
    make_move(game, list.moves[i]);
    if (evading || legal_after_move(board, list.moves[i])) leaves += count_leaves(game, depth - 1);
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
