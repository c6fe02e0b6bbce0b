// Attacked squares, check for one or more royal pieces, pins and legality after a move.
#include "game/attack_test.h"

#include "game/attacks.h"
#include "game/bitboard.h"

namespace {

inline bool is_royal_type(int type) { return type == KING || type == SECOND_KING; }

// Pieces of either side on `square`'s leaper and pawn lines (occupancy plays no part).
inline bitboard_t short_range_attackers(const board_t* board, int square) {
  const bitboard_t* t = board->by_type;
  return (knight_movers(board) & knight_steps[square]) |
         ((t[KING] | t[SECOND_KING] | t[GENERAL]) & king_steps[square]) |
         (t[LIEUTENANT] & lieutenant_steps[square]) | (t[CAPTAIN] & captain_steps[square]) |
         (t[NORTH_PAWN] & pawn_attackers[0][square]) | (t[SOUTH_PAWN] & pawn_attackers[1][square]);
}

// Every square of a non-empty royal set is attacked by `attacker` under `occupancy`.
bool all_attacked(const board_t* board, bitboard_t royals, int attacker, bitboard_t occupancy) {
  if (!royals) return false;
  while (royals)
    if (!is_square_attacked(board, pop_lowest(royals), attacker, occupancy)) return false;
  return true;
}

}  // namespace

// Every movement except the pawns' is symmetric: a piece on q attacks s exactly when the same
// piece on s would attack q. So the square looks back along each movement, and pawns are found
// in the table of their attackers.
bitboard_t attackers_of(const board_t* board, int square, bitboard_t occupancy) {
  bitboard_t sliders = (rook_movers(board) & get_attacks_rook(square, occupancy)) |
                       (bishop_movers(board) & get_attacks_bishop(square, occupancy));
  return sliders | short_range_attackers(board, square);
}

bool is_square_attacked(const board_t* board, int square, int attacker, bitboard_t occupancy) {
  bitboard_t pieces = board->by_side[attacker];
  if (pieces & short_range_attackers(board, square)) return true;
  bitboard_t rooks = pieces & rook_movers(board) & rook_reach[square];
  bitboard_t bishops = pieces & bishop_movers(board) & bishop_reach[square];
  return (rooks && (rooks & get_attacks_rook(square, occupancy))) ||
         (bishops && (bishops & get_attacks_bishop(square, occupancy)));
}

bool side_in_check(const board_t* board, int side) {
  return all_attacked(board, royal_pieces(board, side), other_side[side], board->occupied);
}

bitboard_t find_shields(const board_t* board, int king_square, int side) {
  bitboard_t enemy = board->by_side[other_side[side]];
  bitboard_t snipers = enemy & ((rook_movers(board) & rook_reach[king_square]) |
                                (bishop_movers(board) & bishop_reach[king_square]));
  bitboard_t shields = 0;
  while (snipers) {
    int sniper = pop_lowest(snipers);
    bitboard_t between = line_segment[king_square][sniper] & board->occupied &
                         ~(square_bit[king_square] | square_bit[sniper]);
    if (between && !has_several(between)) shields |= between;
  }
  return shields;
}

bitboard_t shields_of(const board_t* board, bitboard_t royals, int side) {
  bitboard_t shields = 0;
  while (royals) shields |= find_shields(board, pop_lowest(royals), side);
  return shields;
}

// The side that just moved is not left in check. A gated piece is ignored (its square counts as
// empty), so a gated move is legal exactly when the same move without its gate is.
bool legal_after_move(const board_t* board, move_t move) {
  int mover = other_side[board->side_to_move], enemy = board->side_to_move;
  bitboard_t royals = royal_pieces(board, mover);
  if (!royals) return true;
  bitboard_t occupancy = board->occupied;
  if (move_has_holding_change(move)) occupancy &= ~square_bit[entry_square(move_last_entry(move))];

  int pickups = move_pickups(move);
  unsigned first = move_entry(move, 0);
  bool full_test = pickups == 0 || is_royal_type(entry_type(first)) ||
                   is_royal_type(entry_type(move_drop(move, 0))) ||
                   (pickups == 2 && entry_square(move_pickup(move, 1)) != move_to_square(move));
  if (full_test) return !all_attacked(board, royals, enemy, occupancy);

  // A royal piece can only have been exposed along a line through the vacated square.
  int from = entry_square(first);
  bitboard_t on_rank_or_file = royals & rook_reach[from], on_diagonal = royals & bishop_reach[from];
  if (!(on_rank_or_file | on_diagonal)) return true;
  bitboard_t rook_snipers = board->by_side[enemy] & rook_movers(board);
  bitboard_t bishop_snipers = board->by_side[enemy] & bishop_movers(board);
  bool exposed = false;
  while (on_rank_or_file && !exposed)
    exposed = (get_attacks_rook(pop_lowest(on_rank_or_file), occupancy) & rook_snipers) != 0;
  while (on_diagonal && !exposed)
    exposed = (get_attacks_bishop(pop_lowest(on_diagonal), occupancy) & bishop_snipers) != 0;
  if (!exposed) return true;
  return has_several(royals) && !all_attacked(board, royals, enemy, occupancy);
}
