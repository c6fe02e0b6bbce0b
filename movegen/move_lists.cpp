// The move lists the engine asks for: all moves, captures and promotions for quiescence, and the
// legal answers to a check.
#include "movegen/move_lists.h"

#include <algorithm>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/make_move.h"

namespace {

constexpr bitboard_t ALL_SQUARES = ~0ull;
constexpr bitboard_t FIRST_RANK = 0xFFull;
constexpr bitboard_t SECOND_RANK = 0xFFull << 8;
constexpr bitboard_t PROMOTION_RANKS = 0xFFull | 0xFFull << 56;

inline bool is_sliding_type(int type) {
  return type == BISHOP || type == ROOK || type == QUEEN || type == GENERAL || type == WARLORD ||
         type == ROOK_KNIGHT;
}

// Enemy pieces that attack the royal piece on `king`.
bitboard_t find_checkers(const board_t* b, int king, int side) {
  return attackers_of(b, king, b->occupied) & b->by_side[other_side[side]];
}

// Squares the king may step to: not attacked, with the king itself taken off the checking lines.
bitboard_t safe_king_steps(const board_t* b, int king, int side, bitboard_t checkers) {
  bitboard_t without_king = b->occupied & ~square_bit[king];
  bitboard_t covered = 0;
  for (bitboard_t c = checkers; c;) {
    int x = pop_lowest(c);
    covered |= attack_getters[b->piece_at[x]](x, without_king);
  }
  bitboard_t safe = 0;
  for (bitboard_t steps = king_steps[king] & ~b->by_side[side] & ~covered; steps;) {
    int t = pop_lowest(steps);
    if (!is_square_attacked(b, t, other_side[side], b->occupied | square_bit[t]))
      safe |= square_bit[t];
  }
  return safe;
}

// The side is still in check once `move` is played on a copy of the board.
bool in_check_after(const board_t* board, move_t move, int side) {
  board_t after = *board;
  int pickups = move_pickups(move), entries = pickups + move_drops(move);
  for (int k = 0; k < entries; ++k) {
    unsigned entry = move_entry(move, k);
    int square = entry_square(entry);
    if (k >= pickups) after.piece_at[square] = uint8_t(entry_type(entry));
    after.by_type[entry_type(entry)] ^= square_bit[square];
    after.by_side[entry_side(entry)] ^= square_bit[square];
    after.occupied ^= square_bit[square];
  }
  return side_in_check(&after, side);
}

// En passant captures that leave the side out of check: taking a pawn that has just given check
// by its double step, or landing on a square that blocks a sliding check. Each is tested on the
// board, since taking the victim away can open a line to the king.
void add_en_passant_evasions(movelist_t* list, const board_t* b, int side) {
  int ep = b->ep_square;
  bitboard_t capturers = b->by_side[side] & ((b->by_type[NORTH_PAWN] & pawn_attackers[0][ep]) |
                                             (b->by_type[SOUTH_PAWN] & pawn_attackers[1][ep]));
  if (!capturers) return;
  int first = list->count;
  generate_moves(list, b, capturers, square_bit[ep], side, 0);
  int kept = first;
  for (int i = first; i < list->count; ++i)
    if (!in_check_after(b, list->moves[i], side)) list->moves[kept++] = list->moves[i];
  list->count = kept;
}

inline move_t second_king_promotion(const board_t* b, int side, int from, int to) {
  bool capture = (b->by_side[other_side[side]] & square_bit[to]) != 0;
  int pickups = capture ? 2 : 1;
  move_t word = move_t(pickups | 1 << 2) | MOVE_CLOCK_RESET |
                entry_at(make_entry(b->piece_at[from], side, from), 0) |
                entry_at(make_entry(SECOND_KING, side, to), pickups);
  if (capture) word |= entry_at(make_entry(b->piece_at[to], other_side[side], to), 1);
  return word;
}

// A lone Spartan king can be saved by promoting a hoplite to a second king on a safe square. The
// general answers already make kings on the blocking squares, except for pinned hoplites, which
// may do it too: their king is attacked already, and the new king is safe.
void add_second_king_promotions(movelist_t* list, const board_t* b, int side, bitboard_t pinned,
                                bitboard_t blocks) {
  bitboard_t enemy = b->by_side[other_side[side]];
  for (bitboard_t hoplites = b->by_side[side] & b->by_type[SOUTH_PAWN] & SECOND_RANK; hoplites;) {
    int from = pop_lowest(hoplites);
    bitboard_t landing = FIRST_RANK & ~b->by_side[side] & ((pinned >> from & 1) ? ~0ull : ~blocks);
    bitboard_t targets =
        (pawn_pushes[1][from] & ~enemy & landing) | (pawn_captures[1][from] & enemy & landing);
    while (targets) {
      int to = pop_lowest(targets);
      bitboard_t occupancy = (b->occupied | square_bit[to]) & ~square_bit[from];
      if (!is_square_attacked(b, to, other_side[side], occupancy))
        movelist_add(list, second_king_promotion(b, side, from, to));
    }
  }
}

}  // namespace

void generate_all_moves(movelist_t* list, const board_t* board, int side) {
  if (board->in_check) return generate_evasions(list, board, side);
  movelist_clear(list);
  generate_moves(list, board, ALL_SQUARES, ALL_SQUARES, side, PROMOTE_ALL);
  if (board->holdings[side]) add_gating_moves(list, board, side);
}

bool generates_move(const board_t* board, int side, move_t move, movelist_t* scratch) {
  if (board->in_check) {
    generate_evasions(scratch, board, side);
  } else {
    movelist_clear(scratch);
    bitboard_t from = square_bit[move_from_square(move)], to = square_bit[move_to_square(move)];
    generate_moves(scratch, board, from, to, side, PROMOTE_ALL);
    if (board->holdings[side]) add_gating_moves(scratch, board, side);
  }
  move_t* end = scratch->moves + scratch->count;
  return std::find(scratch->moves, end, move) != end;
}

void generate_captures(movelist_t* list, const board_t* board, int side) {
  movelist_clear(list);
  bitboard_t enemy = board->by_side[other_side[side]];
  generate_moves(list, board, ALL_SQUARES, enemy, side, PROMOTE_STRONG);
  // Only pawns one move from a promotion rank can add a quiet promotion.
  bitboard_t promoting = (board->by_type[NORTH_PAWN] & pawn_promotion_origins[0]) |
                         (board->by_type[SOUTH_PAWN] & pawn_promotion_origins[1]);
  if (promoting & board->by_side[side])
    generate_moves(list, board, promoting, ~enemy & PROMOTION_RANKS, side, PROMOTE_STRONG);
  if (board->holdings[side]) add_gating_moves(list, board, side);
}

void generate_evasions(movelist_t* list, const board_t* board, int side) {
  movelist_clear(list);
  // En passant captures are added on their own, legality-tested, after the general answers; the
  // other steps run on a copy without the en passant square so they never produce one.
  board_t without_ep;
  const board_t* b = board;
  if (board->ep_square) {
    without_ep = *board;
    without_ep.ep_square = without_ep.ep_victim = 0;
    b = &without_ep;
  }
  bitboard_t royals = royal_pieces(b, side);
  bitboard_t pinned = 0, blocks = 0;
  // Targets already listed for each royal piece: with two kings the same king move can both
  // answer the other king's check and be a safe step of its own; it is listed once, first time.
  bitboard_t listed[SQUARE_COUNT];
  for (bitboard_t each = royals; each;) listed[pop_lowest(each)] = 0;

  for (bitboard_t each = royals; each;) {
    int king = pop_lowest(each);
    bitboard_t checkers = find_checkers(b, king, side);
    bitboard_t shields = find_shields(b, king, side);
    pinned |= shields;
    if (!has_several(checkers)) {
      bitboard_t block = checkers;
      if (checkers) {
        int x = lowest_square(checkers);
        if (is_sliding_type(b->piece_at[x])) block |= line_segment[king][x];
      }
      blocks |= block;
      bitboard_t others = royals & ~square_bit[king];
      if (others) {
        for (bitboard_t movers = others & ~shields; movers;) {
          int other = pop_lowest(movers);
          bitboard_t targets = king_steps[other] & block & ~b->by_side[side] & ~listed[other];
          generate_moves(list, b, square_bit[other], targets, side, 0);
          listed[other] |= targets;
        }
        bitboard_t other_shields = shields_of(b, others, side) & ~shields & ~royals;
        pinned |= other_shields;
        generate_moves(list, b, other_shields, block, side, PROMOTE_ALL);
      }
    }
    bitboard_t steps = safe_king_steps(b, king, side, checkers) & ~listed[king];
    generate_moves(list, b, square_bit[king], steps, side, 0);
    listed[king] |= steps;
  }

  if (blocks)
    generate_moves(list, b, ~((pinned & b->by_side[side]) | royals), blocks, side, PROMOTE_ALL);
  if (board->ep_square) add_en_passant_evasions(list, board, side);
  if (royals && !has_several(royals) && b->piece_at[lowest_square(royals)] == SECOND_KING)
    add_second_king_promotions(list, b, side, pinned, blocks);
  if (b->holdings[side]) add_gating_moves(list, b, side);
}

void generate_legal_moves(game_t* game, movelist_t* list) {
  movelist_clear(list);
  if (!game_reserve_history(game)) return;
  generate_all_moves(list, &game->board, game->board.side_to_move);
  keep_legal_moves(game, list);
}

void keep_legal_moves(game_t* game, movelist_t* list) {
  if (game->board.in_check) return;
  int kept = 0;
  for (int i = 0; i < list->count; i++) {
    move_t move = list->moves[i];
    make_move(game, move);
    bool legal = legal_after_move(&game->board, move);
    take_back(game);
    if (legal) list->moves[kept++] = move;
  }
  list->count = kept;
}
