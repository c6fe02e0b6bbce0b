// Leaf counts of the legal move tree, the standard check of a move generator.
#include "movegen/perft.h"

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/legality.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"

namespace {

inline bool drops_royal_piece(move_t m) {
  int type = entry_type(move_drop(m, 0));
  return type == KING || type == SECOND_KING;
}

// Castling is generated only when the king's squares are safe as the move leaves the board (on the
// orthodox squares the squares king and rook leave open no line to the king's target: one lies
// behind the rook's new square, the other at the board's edge), so it is always legal.
inline bool is_sure_move(move_t m) { return move_is_castling(m); }

// Whether a doubtful move made outside check is legal. With one royal piece, on `king` (-1 with
// two): a king step when its target is not attacked once the king has left its square, another
// move when no enemy slider reaches the king through the new occupancy. The rest (en passant, a
// second king made, two royal pieces) is made and tested.
bool doubtful_move_legal(game_t* game, move_t m, int king) {
  board_t* board = &game->board;
  if (is_sure_move(m)) return true;
  if (king >= 0 && !move_is_en_passant(m)) {
    int from = move_from_square(m), to = move_to_square(m);
    int enemy = other_side[board->side_to_move];
    bitboard_t occupancy = (board->occupied ^ square_bit[from]) | square_bit[to];
    if (from == king) return !is_square_attacked(board, to, enemy, occupancy);
    if (!drops_royal_piece(m)) {
      bitboard_t snipers = board->by_side[enemy] & ~square_bit[to];
      return !(get_attacks_rook(king, occupancy) & snipers & rook_movers(board)) &&
             !(get_attacks_bishop(king, occupancy) & snipers & bishop_movers(board));
    }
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

// Pieces of the side to move whose moves may leave it in check, outside check: a royal piece, a
// piece shielding one from a slider, a pawn that could take en passant (two squares emptied). The
// other pieces' moves are all legal, since they leave every safe royal piece safe.
bitboard_t doubtful_pieces(const board_t* board, int side) {
  bitboard_t royals = royal_pieces(board, side);
  bitboard_t pinned = shields_of(board, royals, side) & board->by_side[side];
  return royals | pinned | en_passant_capturers(board, side);
}

// The lone royal piece of the side, or -1 (none or two).
int lone_king(const board_t* board, int side) {
  bitboard_t royals = royal_pieces(board, side);
  return royals && !has_several(royals) ? lowest_square(royals) : -1;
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
  bitboard_t doubtful = doubtful_pieces(board, side);
  uint64_t legal = count_moves(board, ~doubtful, ~0ull, side, PROMOTE_ALL);
  generate_moves_from(&list, board, doubtful, side);
  int king = lone_king(board, side);
  for (int i = 0; i < list.count; ++i) legal += doubtful_move_legal(game, list.moves[i], king);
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
