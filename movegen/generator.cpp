// The core move generator: pseudo-legal moves in a fixed order (piece groups, ascending squares,
// quiet moves before captures), castling with its safety test, and the Seirawan gating pass.
#include "movegen/generator.h"

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/castling.h"

const bitboard_t castle_squares[2][2] = {{0x90ull, 0x11ull}, {0x90ull << 56, 0x11ull << 56}};
const bitboard_t castle_path[2][2] = {{0x60ull, 0x0Eull}, {0x60ull << 56, 0x0Eull << 56}};
const bitboard_t castle_safe[2][2] = {{0x70ull, 0x1Cull}, {0x70ull << 56, 0x1Cull << 56}};
const int castle_king_target[2][2] = {{6, 2}, {62, 58}};

namespace {

// Pickup and drop counts of the move kinds (bits 0-3 of the word).
constexpr move_t ONE_PICKUP_ONE_DROP = 1 | 1 << 2;
constexpr move_t TWO_PICKUPS_ONE_DROP = 2 | 1 << 2;
constexpr move_t TWO_PICKUPS_TWO_DROPS = 2 | 2 << 2;
constexpr move_t ONE_MORE_DROP = 1 << 2;

constexpr int CASTLE_KING_SQUARE[2] = {4, 60};                 // e1, e8
constexpr int CASTLE_ROOK_OFFSET[2] = {-1, +1};                // rook beside the king's target
constexpr bitboard_t LAST_RANK[2] = {0xFFull << 56, 0xFFull};  // by pawn direction
constexpr bitboard_t BACK_RANK[2] = {0xFFull, 0xFFull << 56};  // by side

inline move_t quiet_word(int type, int side, int from, int dropped, int to) {
  return ONE_PICKUP_ONE_DROP | entry_at(make_entry(type, side, from), 0) |
         entry_at(make_entry(dropped, side, to), 1);
}

inline move_t capture_word(int type, int side, int from, int victim, int victim_square, int dropped,
                           int to) {
  return TWO_PICKUPS_ONE_DROP | entry_at(make_entry(type, side, from), 0) |
         entry_at(make_entry(victim, other_side[side], victim_square), 1) |
         entry_at(make_entry(dropped, side, to), 2);
}

// Where the generator's moves go. A list takes each word in order; a tally only counts them, and
// counts a move from a gate square once more for every piece in hand, as add_gating_moves would
// copy it (a castling move also once more per piece for the rook's gate).
struct list_sink_t {
  movelist_t* list;
  // The moves from `from` to each of `targets`, ascending; word(to) is the word of one.
  template <typename Word>
  void add(int, bitboard_t targets, Word word) {
    while (targets) movelist_add(list, word(pop_lowest(targets)));
  }
  void add_castling(int, int, move_t word) { movelist_add(list, word); }
};

struct tally_sink_t {
  uint64_t count;
  bitboard_t gates;
  int copies;  // per move from a gate: the number of pieces in hand
  template <typename Word>
  void add(int from, bitboard_t targets, Word) {
    count += uint64_t(popcount(targets)) * (1 + gated_copies(from));
  }
  void add_castling(int king, int rook, move_t) {
    count += 1 + gated_copies(king) + gated_copies(rook);
  }
  int gated_copies(int square) const { return (gates & square_bit[square]) ? copies : 0; }
};

template <typename Sink>
inline void add_quiet_moves(Sink& sink, int type, int side, int from, bitboard_t targets,
                            move_t flags) {
  sink.add(from, targets, [=](int to) { return quiet_word(type, side, from, type, to) | flags; });
}

template <typename Sink>
inline void add_captures(Sink& sink, const board_t* b, int type, int side, int from,
                         bitboard_t targets, move_t flags) {
  sink.add(from, targets, [=](int to) {
    return capture_word(type, side, from, b->piece_at[to], to, type, to) | flags;
  });
}

// Target sets of the piece groups: quiet targets and capture targets may differ (lieutenant).
inline bitboard_t orthogonal_targets(int q, bitboard_t occupancy) {
  return get_attacks_rook(q, occupancy);
}
inline bitboard_t diagonal_targets(int q, bitboard_t occupancy) {
  return get_attacks_bishop(q, occupancy);
}
inline bitboard_t knight_targets(int q, bitboard_t) { return knight_steps[q]; }
inline bitboard_t ferz_targets(int q, bitboard_t) { return ferz_steps[q]; }
inline bitboard_t lieutenant_quiet_targets(int q, bitboard_t) {
  return lieutenant_steps[q] | sideways_steps[q];
}
inline bitboard_t lieutenant_capture_targets(int q, bitboard_t) { return lieutenant_steps[q]; }
inline bitboard_t captain_targets(int q, bitboard_t) { return captain_steps[q]; }
inline bitboard_t king_targets(int q, bitboard_t) { return king_steps[q]; }

using targets_t = bitboard_t (*)(int, bitboard_t);

// One group: its pieces in ascending square order, each with its quiet moves, then its captures.
template <targets_t Quiet, targets_t Capture, typename Sink>
inline void generate_group(Sink& sink, const board_t* b, bitboard_t pieces, bitboard_t to_mask,
                           int side) {
  bitboard_t empty = to_mask & ~b->occupied, enemy = to_mask & b->by_side[other_side[side]];
  while (pieces) {
    int from = pop_lowest(pieces);
    int type = b->piece_at[from];
    // A capture list has no empty targets: the quiet reach is not even looked up then.
    if (empty) add_quiet_moves(sink, type, side, from, Quiet(from, b->occupied) & empty, 0);
    if (enemy) add_captures(sink, b, type, side, from, Capture(from, b->occupied) & enemy, 0);
  }
}

// Pawns of direction D: promotions (pushes, then captures), en passant, pushes, captures.
template <int D, typename Sink>
void generate_pawns(Sink& sink, const board_t* b, bitboard_t pawns, bitboard_t to_mask, int side,
                    unsigned choice, bitboard_t ep_bit) {
  bitboard_t occupied = b->occupied, enemy = b->by_side[other_side[side]];
  constexpr bitboard_t last = LAST_RANK[D];
  bitboard_t empty_targets = to_mask & ~occupied;
  // A mask without empty squares takes captures only: just the pawns that have one are visited.
  if (!empty_targets) pawns &= pawn_capture_sources(D, (enemy | ep_bit) & to_mask);
  while (pawns) {
    int from = pop_lowest(pawns);
    // Pawns with no target in the mask add nothing (capture lists, promotion lists).
    if (!(pawn_reach[D][from] & to_mask)) continue;
    bitboard_t pushes = pawn_pushes[D][from];
    bitboard_t doubles = pawn_double_steps[D][from] & ~pushes;
    int type = b->piece_at[from];
    bitboard_t steps = 0, jumps = 0;  // single steps and double steps
    if ((pushes | doubles) & empty_targets) {
      steps = pushes & empty_targets;
      for (; doubles;) {
        int to = pop_lowest(doubles);
        if (!(occupied & (square_bit[to] | square_bit[(from + to) / 2]))) jumps |= square_bit[to];
      }
      jumps &= to_mask;
    }
    bitboard_t captures = pawn_captures[D][from] & (enemy | ep_bit) & to_mask;

    if ((steps | jumps | captures) & last) {
      for (bitboard_t targets = (steps | jumps) & last; targets;) {
        bitboard_t target = square_bit[pop_lowest(targets)];
        for (unsigned promoted = choice; promoted; promoted &= promoted - 1)
          sink.add(from, target, [=](int to) {
            return quiet_word(type, side, from, std::countr_zero(promoted), to) | MOVE_CLOCK_RESET;
          });
      }
      for (bitboard_t targets = captures & last; targets;) {
        bitboard_t target = square_bit[pop_lowest(targets)];
        for (unsigned promoted = choice; promoted; promoted &= promoted - 1)
          sink.add(from, target, [=](int to) {
            return capture_word(type, side, from, b->piece_at[to], to, std::countr_zero(promoted),
                                to) |
                   MOVE_CLOCK_RESET;
          });
      }
    }
    sink.add(from, captures & ep_bit, [=](int) {
      return capture_word(type, side, from, b->piece_at[b->ep_victim], b->ep_victim, type,
                          b->ep_square);
    });
    // The quiet moves in ascending target order: a double step lies a rank beyond every single
    // step, so a north pawn's come after them and a south pawn's before.
    auto add_steps = [&] { add_quiet_moves(sink, type, side, from, steps & ~last, MOVE_CLOCK_RESET); };
    auto add_jumps = [&] {
      add_quiet_moves(sink, type, side, from, jumps & ~last, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP);
    };
    if (D == 0) add_steps();
    add_jumps();
    if (D == 1) add_steps();
    add_captures(sink, b, type, side, from, captures & ~last & ~ep_bit, MOVE_CLOCK_RESET);
  }
}

// The number of moves generate_pawns would add for the pawns of direction D, counted by board
// shifts for all of them at once: a promotion once per type of the choice.
template <int D>
uint64_t count_pawn_moves(const board_t* b, bitboard_t pawns, bitboard_t to_mask, int side,
                          unsigned choice, bitboard_t ep_bit) {
  constexpr bitboard_t last = LAST_RANK[D];
  uint64_t promotions = unsigned(popcount(choice)), count = 0;
  bitboard_t free = ~b->occupied, quiet_targets = to_mask & free;
  bitboard_t capture_targets = to_mask & (b->by_side[other_side[side]] | ep_bit);
  // Targets on the last rank are rare: their promotions are counted only when there are some.
  auto add_quiet = [&](bitboard_t targets) {
    count += popcount(targets & ~last);
    if (targets & last) count += popcount(targets & last) * promotions;
  };
  for (const pawn_shift_t& shift : pawn_step_shifts[D])
    add_quiet(std::rotl(pawns & shift.sources, shift.offset) & quiet_targets);
  for (const pawn_shift_t& shift : pawn_double_shifts[D]) {
    bitboard_t passing = std::rotl(pawns & shift.sources, shift.offset / 2) & free;
    add_quiet(std::rotl(passing, shift.offset / 2) & quiet_targets);
  }
  for (const pawn_shift_t& shift : pawn_capture_shifts[D]) {
    bitboard_t captured = std::rotl(pawns & shift.sources, shift.offset) & capture_targets;
    bitboard_t plain = captured & ~last & ~ep_bit;
    count += popcount(plain);
    if (captured != plain)
      count += popcount(captured & last) * promotions + popcount(captured & ep_bit);
  }
  return count;
}

// Pawn moves into a list one by one; into a tally all at once, unless a pawn stands on a gate
// square (then each of its moves also counts once per piece in hand).
template <int D>
void add_pawns(list_sink_t& sink, const board_t* b, bitboard_t pawns, bitboard_t to_mask, int side,
               unsigned choice, bitboard_t ep_bit) {
  generate_pawns<D>(sink, b, pawns, to_mask, side, choice, ep_bit);
}
template <int D>
void add_pawns(tally_sink_t& sink, const board_t* b, bitboard_t pawns, bitboard_t to_mask, int side,
               unsigned choice, bitboard_t ep_bit) {
  if (pawns & sink.gates) return generate_pawns<D>(sink, b, pawns, to_mask, side, choice, ep_bit);
  sink.count += count_pawn_moves<D>(b, pawns, to_mask, side, choice, ep_bit);
}

// Castling from any files, as Fischer random chess has it.
template <typename Sink>
void add_free_castlings(Sink& sink, const board_t* b, bitboard_t to_mask, int side) {
  move_t moves[2];
  int count = free_castling_moves(b, side, to_mask, moves);
  for (int i = 0; i < count; ++i)
    sink.add_castling(move_from_square(moves[i]), entry_square(move_pickup(moves[i], 1)), moves[i]);
}

template <typename Sink>
void generate_castling(Sink& sink, const board_t* b, bitboard_t movers, bitboard_t to_mask,
                       int side) {
  bitboard_t own = b->by_side[side];
  bitboard_t kings = b->unmoved & b->by_type[KING] & movers;
  if (!kings) return;
  if (castling_any_files) return add_free_castlings(sink, b, to_mask, side);
  int king = CASTLE_KING_SQUARE[side];
  if (!(kings & square_bit[king])) return;
  for (int wing = 0; wing < 2; ++wing) {
    bitboard_t corners = castle_squares[side][wing];
    bitboard_t path = castle_path[side][wing];
    // The rook square must hold a piece of the castling side for the word to be sound.
    if ((corners & b->unmoved & own) != corners) continue;
    if ((path & b->occupied) || !(path & to_mask)) continue;
    // The king's squares are tested with themselves occupied, so that they stop sliders.
    bitboard_t safe = castle_safe[side][wing];
    if (!squares_safe(b, safe, other_side[side], b->occupied | safe)) continue;
    int rook = lowest_square(corners & ~square_bit[king]);
    int target = castle_king_target[side][wing];
    int rook_type = b->piece_at[rook];
    unsigned rook_lands = make_entry(rook_type, side, target + CASTLE_ROOK_OFFSET[wing]);
    sink.add_castling(king, rook,
                      TWO_PICKUPS_TWO_DROPS | MOVE_CLOCK_RESET |
                          entry_at(make_entry(KING, side, king), 0) |
                          entry_at(make_entry(rook_type, side, rook), 1) |
                          entry_at(make_entry(KING, side, target), 2) | entry_at(rook_lands, 3));
  }
}

// Append one copy of `move` per type in hand, each putting that piece on `gate` as entry `index`.
void add_gated_copies(movelist_t* list, move_t move, unsigned hand, int side, int gate, int index) {
  move_t base = (move + ONE_MORE_DROP) | MOVE_HOLDING_CHANGE | MOVE_CLOCK_RESET;
  for (; hand; hand &= hand - 1)
    movelist_add(list, base | entry_at(make_entry(std::countr_zero(hand), side, gate), index));
}

template <typename Sink>
void generate(Sink& sink, const board_t* board, bitboard_t from_mask, bitboard_t to_mask, int side,
              uint16_t choice) {
  const board_t* b = board;
  int opp = other_side[side];
  // An en passant target only counts when an enemy piece stands on the victim square.
  bitboard_t ep_bit = b->ep_square && (b->by_side[opp] & square_bit[b->ep_victim]) &&
                              !(b->occupied & square_bit[b->ep_square])
                          ? square_bit[b->ep_square]
                          : 0;
  unsigned promote = choice & promotion_types[side];
  if (has_several(b->by_type[SECOND_KING])) promote &= ~(1u << SECOND_KING);
  bitboard_t own = b->by_side[side] & from_mask;

  const bitboard_t* t = b->by_type;
  bitboard_t orthogonal = own & rook_movers(b);
  bitboard_t diagonal = own & bishop_movers(b);
  bitboard_t leaping = own & knight_movers(b);
  generate_group<orthogonal_targets, orthogonal_targets>(sink, b, orthogonal, to_mask, side);
  generate_group<diagonal_targets, diagonal_targets>(sink, b, diagonal, to_mask, side);
  generate_group<knight_targets, knight_targets>(sink, b, leaping, to_mask, side);
  generate_group<ferz_targets, ferz_targets>(sink, b, own & t[GENERAL], to_mask, side);
  generate_group<lieutenant_quiet_targets, lieutenant_capture_targets>(sink, b, own & t[LIEUTENANT],
                                                                       to_mask, side);
  generate_group<captain_targets, captain_targets>(sink, b, own & t[CAPTAIN], to_mask, side);
  generate_group<king_targets, king_targets>(sink, b, own & (t[SECOND_KING] | t[KING]), to_mask,
                                             side);
  // A side mostly has pawns of one direction only: the other call is not even made.
  if (bitboard_t pawns = own & t[NORTH_PAWN])
    add_pawns<0>(sink, b, pawns, to_mask, side, promote, ep_bit);
  if (bitboard_t pawns = own & t[SOUTH_PAWN])
    add_pawns<1>(sink, b, pawns, to_mask, side, promote, ep_bit);
  generate_castling(sink, b, own, to_mask, side);
}

}  // namespace

void generate_moves(movelist_t* list, const board_t* board, bitboard_t from_mask,
                    bitboard_t to_mask, int side, uint16_t choice) {
  list_sink_t sink{list};
  generate(sink, board, from_mask, to_mask, side, choice);
}

uint64_t count_moves(const board_t* board, bitboard_t from_mask, bitboard_t to_mask, int side,
                     uint16_t choice) {
  tally_sink_t sink{0, board->unmoved & BACK_RANK[side], popcount(board->holdings[side])};
  generate(sink, board, from_mask, to_mask, side, choice);
  return sink.count;
}

void add_gating_moves(movelist_t* list, const board_t* board, int side) {
  bitboard_t gates = board->unmoved & BACK_RANK[side];
  if (!gates) return;
  unsigned hand = board->holdings[side];
  int plain = list->count;
  for (int i = 0; i < plain; ++i) {
    move_t m = list->moves[i];
    int from = move_from_square(m);
    if (gates & square_bit[from])
      add_gated_copies(list, m, hand, side, from, move_pickups(m) + move_drops(m));
    if (move_pickups(m) == 2 && move_drops(m) == 2) {
      int rook = entry_square(move_pickup(m, 1));
      if (gates & square_bit[rook]) add_gated_copies(list, m, hand, side, rook, 4);
    }
  }
}
