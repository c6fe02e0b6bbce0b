// Static evaluation: material, mobility, piece-square values, pawn structure, king safety and a
// few endgame rules, summed from white's point of view. The sums wrap as signed 16-bit values.
#include "eval/evaluate.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <utility>

#include "eval/eval_tables.h"
#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/castling.h"
#include "movegen/generator.h"

namespace {

inline int16_t wrap16(int64_t value) { return int16_t(value); }

constexpr bitboard_t BACK_RANKS[2] = {0xFFull, 0xFFull << 56};
constexpr int PAWN_TYPE[2] = {NORTH_PAWN, SOUTH_PAWN};
// Share of a held piece's value, in eighths, by the number of back-rank pieces that could gate it.
constexpr int GATE_SHARE[9] = {0, 1, 1, 3, 4, 8, 8, 8, 8};
constexpr int FULL_ACTIVITY = 96;
constexpr int FULL_ACTIVITY_SQUARED = FULL_ACTIVITY * FULL_ACTIVITY;
constexpr int NO_CASTLED_OPTION = -16000;

inline bitboard_t pieces_of(const board_t* b, int type, int side) {
  return b->by_type[type] & b->by_side[side];
}
inline bitboard_t royal_set(const board_t* b) { return b->by_type[KING] | b->by_type[SECOND_KING]; }
inline int king_distance(int a, int b) {
  return std::max(std::abs(square_rank_of(a) - square_rank_of(b)),
                  std::abs(square_file(a) - square_file(b)));
}

// What the piece walk gathers for one side.
struct side_tally_t {
  int pieces;
  int types;
  int activity;
  int count[PIECE_TYPE_COUNT];
};

struct walk_t {
  side_tally_t side[2];
  unsigned present[2];  // bit n: the side has a piece of type n
  bitboard_t attacked[2][PIECE_TYPE_COUNT];  // set for the present types only
  bitboard_t all_attacked[2];  // the union of each side's attacks
  int16_t material;
  int16_t mobility;
  int16_t placement;
};

// Value of one side's pieces in hand; they count in full only while enough back-rank pieces
// stay unmoved to bring them in.
int16_t holdings_value(const board_t* b, int side) {
  unsigned held = b->holdings[side];
  if (!held) return 0;
  int share = GATE_SHARE[popcount(b->unmoved & BACK_RANKS[side])];
  int16_t value = 0;
  for (; held; held &= held - 1)
    value = wrap16(value + piece_values[std::countr_zero(held)] * share / 8);
  return value;
}

// The totals of one type of one side, and the sums of one side's walk (kept apart from the walk's
// record so that they stay in registers until the side is done).
struct type_total_t {
  bitboard_t attacked;
  int count, reach, placement;
};

struct side_sums_t {
  int pieces, types, activity, material, mobility, placement;
  unsigned present;
  bitboard_t attacked;
};

template <int SIDE, int TYPE>
void add_type(const type_total_t& total, walk_t* w, side_sums_t* sums) {
  w->side[SIDE].count[TYPE] = total.count;
  w->attacked[SIDE][TYPE] = total.attacked;
  sums->pieces += total.count;
  sums->types += 1;
  sums->activity += total.count * piece_activity[TYPE];
  sums->material += total.count * piece_values[TYPE];
  sums->mobility += total.reach * mobility_weights[TYPE];
  sums->placement += total.placement;
  sums->present |= 1u << TYPE;
  sums->attacked |= total.attacked;
}

// Attack union, mobility, material and piece-square sum of a non-empty set of one type.
template <int SIDE, int TYPE>
type_total_t total_of(bitboard_t set, bitboard_t occupied) {
  const int8_t* placement = side_piece_square[SIDE][TYPE];
  type_total_t total = {0, 0, 0, 0};
  do {
    int square = pop_lowest(set);
    bitboard_t targets = attack_getters[TYPE](square, occupied);
    total.attacked |= targets;
    total.reach += popcount(targets);
    total.placement += placement[square];
    ++total.count;
  } while (set);
  return total;
}

// One type of one side. The walk starts from zeroed tallies, so an absent type leaves nothing
// to do; the pawns of each side's own direction come from the pawn table instead.
template <int SIDE, int TYPE>
void walk_type(const board_t* b, walk_t* w, side_sums_t* sums) {
  if constexpr (TYPE != PAWN_TYPE[SIDE]) {
    bitboard_t set = pieces_of(b, TYPE, SIDE);
    if (set) add_type<SIDE, TYPE>(total_of<SIDE, TYPE>(set, b->occupied), w, sums);
  }
}

template <int SIDE, int... TYPES>
void walk_types(const board_t* b, walk_t* w, side_sums_t* sums,
                std::integer_sequence<int, TYPES...>) {
  (walk_type<SIDE, TYPES>(b, w, sums), ...);
}

// What each side's pawns of its own direction give from their squares alone, by side: their
// totals as a type of the walk, the passed pawns (no enemy pawn in their way) and the count of
// pawns with one of their own beside them or on a square they attack. One cache line; the
// counts fit their fields for any board (at most 64 pawns, two attacks each).
struct alignas(64) pawn_entry_t {
  bitboard_t pawns[2];
  bitboard_t attacked[2];
  bitboard_t passed[2];
  uint32_t epoch;  // the evaluation tables it was measured with
  int16_t placement[2];
  int16_t neighbours[2];
  uint8_t count[2];
  uint8_t reach[2];
};
static_assert(sizeof(pawn_entry_t) == 64);

// Pawn structures recur far more often than positions: a small table of them.
constexpr int PAWN_TABLE_BITS = 10;
pawn_entry_t pawn_table[1 << PAWN_TABLE_BITS];

// Pawn attacks do not depend on the occupancy: the entry depends on the pawns alone.
template <int SIDE>
void measure_pawns(pawn_entry_t* entry) {
  bitboard_t own = entry->pawns[SIDE], enemy = entry->pawns[SIDE ^ 1];
  type_total_t total = {0, 0, 0, 0};
  if (own) total = total_of<SIDE, PAWN_TYPE[SIDE]>(own, 0);
  bitboard_t passed = 0;
  int neighbours = 0;
  for (bitboard_t set = own; set;) {
    int square = pop_lowest(set);
    if (!(passed_pawn_mask[SIDE][square] & enemy)) passed |= square_bit[square];
    if ((sideways_steps[square] | pawn_captures[SIDE][square]) & own) ++neighbours;
  }
  entry->attacked[SIDE] = total.attacked;
  entry->passed[SIDE] = passed;
  entry->placement[SIDE] = int16_t(total.placement);
  entry->neighbours[SIDE] = int16_t(neighbours);
  entry->count[SIDE] = uint8_t(total.count);
  entry->reach[SIDE] = uint8_t(total.reach);
}

const pawn_entry_t& pawn_entry(const board_t* b) {
  bitboard_t white = pieces_of(b, PAWN_TYPE[0], 0), black = pieces_of(b, PAWN_TYPE[1], 1);
  uint64_t key = white * 0x9E3779B97F4A7C15ull ^ black * 0xC2B2AE3D27D4EB4Full;
  pawn_entry_t& entry = pawn_table[key >> (64 - PAWN_TABLE_BITS)];
  if (entry.pawns[0] != white || entry.pawns[1] != black || entry.epoch != evaluation_epoch) {
    entry.pawns[0] = white;
    entry.pawns[1] = black;
    entry.epoch = evaluation_epoch;
    measure_pawns<0>(&entry);
    measure_pawns<1>(&entry);
  }
  return entry;
}

// Each side has its own copy of the walk, with its sign and tallies fixed. The sums wrap as
// 16-bit values, so they may be added in any order.
template <int SIDE>
void walk_side(const board_t* b, const pawn_entry_t& pawns, walk_t* w) {
  side_sums_t sums = {0, 0, 0, 0, 0, 0, 0, 0};
  if (pawns.pawns[SIDE])
    add_type<SIDE, PAWN_TYPE[SIDE]>(
        {pawns.attacked[SIDE], pawns.count[SIDE], pawns.reach[SIDE], pawns.placement[SIDE]}, w,
        &sums);
  walk_types<SIDE>(b, w, &sums, std::make_integer_sequence<int, PIECE_TYPE_COUNT>());
  constexpr int sign = SIDE == 0 ? 1 : -1;
  w->side[SIDE].pieces = sums.pieces;
  w->side[SIDE].types = sums.types;
  w->side[SIDE].activity = sums.activity;
  w->present[SIDE] = sums.present;
  w->all_attacked[SIDE] = sums.attacked;
  w->material = wrap16(w->material + sign * sums.material);
  w->mobility = wrap16(w->mobility + sign * sums.mobility);
  w->placement = wrap16(w->placement + sign * sums.placement);
}

// Passed-pawn bonuses and neighbour counts of one side's pawns (positive for that side).
int16_t pawn_structure(const board_t* b, int side, const pawn_entry_t& entry) {
  int enemy = side ^ 1;
  int sum = entry.neighbours[side];
  for (bitboard_t set = entry.passed[side]; set;) {
    int square = pop_lowest(set);
    bitboard_t mask = passed_pawn_mask[side][square];
    int advance = square_rank[relative_square[side][square]];
    int bonus = advance > 3 ? 50 * advance - 150 : 0;
    if (pawn_attackers[side][square] & entry.pawns[side]) bonus += 25;
    if (mask & b->by_side[enemy]) bonus /= 4;
    if (mask & b->by_side[side]) bonus /= 2;
    sum += bonus;
  }
  return wrap16(sum);
}

// Every square of every file that holds a pawn: the pawns filled up to rank 8, then down to rank 1.
bitboard_t pawn_lines(bitboard_t pawns) {
  pawns |= pawns << 8;
  pawns |= pawns << 16;
  pawns |= pawns << 32;
  pawns |= pawns >> 8;
  pawns |= pawns >> 16;
  return pawns | (pawns >> 32);
}

int open_line_pieces(const board_t* b, int side, bitboard_t open) {
  return popcount(open & rook_movers(b) & b->by_side[side]);
}

int16_t material_adjustments(const side_tally_t* t) {
  int np0 = t[0].count[NORTH_PAWN], np1 = t[1].count[SOUTH_PAWN];
  int rooks0 = t[0].count[ROOK], queens0 = t[0].count[QUEEN];
  int sum = 4 * ((t[0].count[KNIGHT] > 0 ? np0 - 5 : 0) + (t[1].count[KNIGHT] > 0 ? 5 - np1 : 0));
  sum += rooks0 * (15 - 3 * np0) + t[1].count[ROOK] * (3 * np1 - 15);
  sum += 2 * t[1].count[LIEUTENANT] * (8 - np1);
  sum += t[1].count[CAPTAIN] * (10 * rooks0 + 20 * queens0 - 3 * np1 - 16);
  sum += (t[0].count[BISHOP] >= 2 ? 25 : 0) - (t[1].count[BISHOP] >= 2 ? 25 : 0);
  if (pawn_kinds[1] == PAWN_HOPLITE) sum += (5 * np0 - 40) * np1;
  return wrap16(sum);
}

int16_t few_pawns(int np0, int np1) {
  int sum = 0;
  if (np0 <= 3) sum += 5 * (np0 - 4 - (np0 == 0 ? 1 : 0));
  if (np1 <= 3) sum += 5 * ((np1 == 0 ? 1 : 0) - np1) + 20;
  return wrap16(sum);
}

bool has_minor(const side_tally_t& t) {
  return t.count[KNIGHT] + t.count[LIEUTENANT] + t.count[BISHOP] > 0;
}

struct chances_t {
  bool can_win[2];
};

// Endgames one side cannot win; may also damp the material score.
chances_t winning_chances(const board_t* b, const side_tally_t* t, int16_t* material) {
  chances_t c = {{true, true}};
  bitboard_t royal1 = royal_set(b) & b->by_side[1];
  if (t[1].pieces == 2 && t[1].types == 1 && has_several(royal1) &&
      (king_steps[lowest_square(royal1)] & royal1)) {
    bool heavy = (b->by_type[QUEEN] | b->by_type[ROOK]) != 0;
    c.can_win[0] = t[0].pieces == 2 ? false : t[0].pieces == 3 ? heavy : true;
    *material = 0;
  }
  if (t[0].types == 2 && t[0].count[ROOK] > 0 && t[1].types == 2) {
    if (t[1].count[LIEUTENANT] > 0) *material = wrap16(*material / 4);
    if (t[1].count[CAPTAIN] > 0) *material = wrap16(*material / 4);
  } else if (t[1].types == 1 && t[0].types == 2) {
    if (b->by_type[KNIGHT]) c.can_win[0] = false;
  } else if (t[0].types == 1 && t[1].types == 2) {
    if (b->by_type[KNIGHT]) c.can_win[1] = false;
  }
  if (t[0].pieces == 2 && has_minor(t[0])) c.can_win[0] = false;
  if (t[1].pieces == 2 && has_minor(t[1])) c.can_win[1] = false;
  return c;
}

// Against a bare king: drive it to the edge and bring the strong side's royal pieces close.
int16_t lone_king_term(const board_t* b, const side_tally_t* t) {
  int weak = t[0].types == 1 ? 0 : 1, strong = weak ^ 1;
  bitboard_t weak_royal = royal_set(b) & b->by_side[weak];
  if (!weak_royal) return 0;
  int target = lowest_square(weak_royal);
  int distance = 0;
  for (bitboard_t set = royal_set(b) & b->by_side[strong]; set;)
    distance += king_distance(pop_lowest(set), target);
  int16_t d = wrap16(-8 * distance + centre_distance[target]);
  return strong == 0 ? d : wrap16(-d);
}

// The summed activity of the enemy's types (those in `enemy_types`; the others attack nothing)
// that reach each of N zones: one pass over the types serves every zone.
template <int N>
void zone_activities(const king_zone_t* const (&zones)[N], const bitboard_t* enemy_attacks,
                     unsigned enemy_types, int (&activities)[N]) {
  for (int i = 0; i < N; ++i) activities[i] = 0;
  for (unsigned types = enemy_types; types; types &= types - 1) {
    int type = std::countr_zero(types);
    bitboard_t attacks = enemy_attacks[type];
    int activity = piece_activity[type];
    for (int i = 0; i < N; ++i) activities[i] += (attacks & zones[i]->zone) ? activity : 0;
  }
}

// The danger of a king of `side` with the surroundings `z`, from the activity of the enemy's types
// that reach its zone, the union of the enemy's attacks and the union of the side's own. The
// enemy's attacks on the king's neighbourhood are those of the types that reach its zone, since
// the zone holds the neighbourhood: their union is the union of all.
int zone_danger(const board_t* board, int side, const king_zone_t& z, int activity,
                bitboard_t enemy_attacked, bitboard_t defended) {
  bitboard_t own = board->by_side[side];
  bitboard_t own_pawns = own & (board->by_type[NORTH_PAWN] | board->by_type[SOUTH_PAWN]);
  bitboard_t threats = z.box & enemy_attacked;
  int index = z.rank + popcount(threats) + popcount(threats & ~defended) + 2 * popcount(z.front) -
              popcount(z.front & own_pawns) - popcount(z.front & own) + std::min(activity / 14, 4);
  return king_danger[std::min(index, 40)];
}

// The dangers of a king of `side` on each of N squares, from the walk's attack sets.
template <int N>
void walk_dangers(const board_t* b, const int (&squares)[N], int side, const walk_t& w,
                  int (&dangers)[N]) {
  const king_zone_t* zones[N];
  int activities[N];
  for (int i = 0; i < N; ++i) zones[i] = &king_zones[side][squares[i]];
  zone_activities(zones, w.attacked[side ^ 1], w.present[side ^ 1], activities);
  for (int i = 0; i < N; ++i)
    dangers[i] = zone_danger(b, side, *zones[i], activities[i], w.all_attacked[side ^ 1],
                             w.all_attacked[side]);
}

int walk_danger(const board_t* b, int square, int side, const walk_t& w) {
  int dangers[1];
  walk_dangers(b, {square}, side, w, dangers);
  return dangers[0];
}

// 1.1 times the danger, rounded toward zero, in integers.
int scaled_danger(int danger) { return danger * 11 / 10; }

// A wing the king may still castle to: king and rook unmoved on the orthodox squares or, where
// castling goes from any files, wherever they stand.
bool castling_open(const board_t* b, int side, int wing) {
  if (castling_any_files) return castling_rook(b, side, wing) >= 0;
  return (castle_squares[side][wing] & ~b->unmoved) == 0;
}

// Safety of an orthodox king: its present square, weighed against the castled squares it can
// still reach (the better of two scaled).
int castling_king_safety(const board_t* b, int side, int king, const walk_t& w) {
  bool king_side = castling_open(b, side, KING_WING);
  bool queen_side = castling_open(b, side, QUEEN_WING);
  int now, best = NO_CASTLED_OPTION;
  if (king_side && queen_side) {
    int dangers[3];
    walk_dangers(b, {king, castle_king_target[side][0], castle_king_target[side][1]}, side, w,
                 dangers);
    now = dangers[0];
    best = scaled_danger(std::max(dangers[1], dangers[2]));
  } else if (king_side || queen_side) {
    int dangers[2];
    walk_dangers(b, {king, castle_king_target[side][king_side ? 0 : 1]}, side, w, dangers);
    now = dangers[0];
    best = dangers[1];
  } else {
    now = walk_danger(b, king, side, w);
  }
  now = scaled_danger(now);
  return (std::max(best, now) + now) / 2;
}

// King-safety term of one side (0 or negative), faded by the square of the enemy's activity.
int16_t king_safety(const board_t* b, int side, const walk_t& w) {
  int64_t enemy_activity = w.side[side ^ 1].activity;
  int danger;
  bitboard_t spartan = pieces_of(b, SECOND_KING, side);
  bitboard_t king = pieces_of(b, KING, side);
  if (side == 1 && spartan) {
    int first = pop_lowest(spartan);
    if (spartan) {
      int dangers[2];
      walk_dangers(b, {first, lowest_square(spartan)}, side, w, dangers);
      danger = (dangers[0] + dangers[1]) / 4;
    } else {
      danger = walk_danger(b, first, side, w);
    }
  } else if (king) {
    danger = castling_king_safety(b, side, lowest_square(king), w);
  } else {
    return 0;
  }
  return wrap16(danger * enemy_activity * enemy_activity / FULL_ACTIVITY_SQUARED);
}

// Centralisation of an orthodox king, growing as the enemy army shrinks.
int16_t king_centralisation(const board_t* b, int side, const walk_t& w) {
  bitboard_t king = pieces_of(b, KING, side);
  if (!king || (side == 1 && pieces_of(b, SECOND_KING, side))) return 0;
  int missing = std::max(0, FULL_ACTIVITY - w.side[side ^ 1].activity);
  return wrap16(centre_bonus[lowest_square(king)] * missing / FULL_ACTIVITY);
}

int count_majors(const board_t* b, const side_tally_t& t) {
  int majors = t.count[ROOK] + t.count[QUEEN] + t.count[CAPTAIN] + t.count[GENERAL] +
               t.count[WARLORD] + t.count[ROOK_KNIGHT];
  return has_several(b->by_type[SECOND_KING]) ? majors + t.count[SECOND_KING] : majors;
}

}  // namespace

int king_danger_score(const board_t* board, int square, int side,
                      const bitboard_t attacked[2][PIECE_TYPE_COUNT]) {
  bitboard_t defended = 0, enemy_attacked = 0;
  for (int type = 0; type < PIECE_TYPE_COUNT; ++type) {
    defended |= attacked[side][type];
    enemy_attacked |= attacked[side ^ 1][type];
  }
  constexpr unsigned every_type = (1u << PIECE_TYPE_COUNT) - 1;
  const king_zone_t* zones[1] = {&king_zones[side][square]};
  int activities[1];
  zone_activities(zones, attacked[side ^ 1], every_type, activities);
  return zone_danger(board, side, *zones[0], activities[0], enemy_attacked, defended);
}

int evaluate(const board_t* board, int side) {
  // The attack sets of absent types are never read: only the rest of the walk starts at zero.
  walk_t w;
  w.side[0] = w.side[1] = side_tally_t{};
  w.mobility = w.placement = 0;
  w.material = wrap16(holdings_value(board, 0) - holdings_value(board, 1));
  const pawn_entry_t& pawn_terms = pawn_entry(board);
  walk_side<WHITE>(board, pawn_terms, &w);
  walk_side<BLACK>(board, pawn_terms, &w);
  const side_tally_t* t = w.side;
  int np0 = t[0].count[NORTH_PAWN], np1 = t[1].count[SOUTH_PAWN];

  int16_t pawns =
      wrap16(pawn_structure(board, 0, pawn_terms) - pawn_structure(board, 1, pawn_terms));
  int16_t mobility = wrap16(w.mobility / 8);

  bitboard_t open = ~pawn_lines(board->by_type[NORTH_PAWN] | board->by_type[SOUTH_PAWN]);
  int open_balance = open_line_pieces(board, 0, open) - open_line_pieces(board, 1, open);

  int16_t s = wrap16(w.material + material_adjustments(t));
  int pieces = t[0].pieces + t[1].pieces - np0 - np1;
  if (pieces <= 5) {
    int simplify = 4 * (np0 + np1) - 2 * pieces;
    s = wrap16(s > 0 ? s + simplify : s - simplify);
  }
  s = wrap16(s + few_pawns(np0, np1));
  chances_t chances = winning_chances(board, t, &s);

  int16_t king = 0, extra;
  if (t[0].pieces == 1 || t[1].pieces == 1) {
    pawns = 0;
    extra = lone_king_term(board, t);
  } else {
    king = wrap16(king_safety(board, 0, w) - king_safety(board, 1, w));
    extra = wrap16(5 * open_balance + w.placement + king_centralisation(board, 0, w) -
                   king_centralisation(board, 1, w));
  }

  int16_t total = wrap16(s + mobility + pawns + king + extra);
  if (total > 0 && !chances.can_win[0]) total = extra;
  if (total < 0 && !chances.can_win[1]) total = extra;
  if (np0 == 0 && np1 == 0) {
    bool damped = total > 0 ? t[1].types > 1 && count_majors(board, t[0]) <= 1
                            : total < 0 && t[0].types > 1 && count_majors(board, t[1]) <= 1;
    if (damped) total = wrap16(total / 2);
  }
  // Fade toward the fifty-move draw; a counter past 100 leaves the score at 0 rather than
  // turning its sign.
  if (board->fifty_counter > FIFTY_FADE_START)
    total = wrap16(total * std::max(0, 101 - board->fifty_counter) / 20);
  return side == 0 ? total : wrap16(-total);
}
