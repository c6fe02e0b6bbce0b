#include "search/ordering.h"

#include <cstdlib>

#include "eval/eval_tables.h"
#include "game/attacks.h"
#include "search/exchange.h"

namespace {

constexpr int HASH_MOVE_SCORE = 16000;
constexpr int MATE_KILLER_SCORE = 15900;
constexpr int PROMOTION_BASE = 1350;
constexpr int WINNING_CAPTURE_BASE = 1300;
constexpr int KILLER_SCORES[4] = {1300, 1290, 1280, 1270};  // then those of two plies up
constexpr int CASTLING_SCORE = 500;
constexpr int PASSED_PAWN_BASE = 1000;
constexpr int HISTORY_SCALE = 500;
constexpr int HISTORY_OFFSET = 100;
constexpr int HISTORY_LIMIT = 16384;

int centrality_gain(int from, int to) { return centre_bonus[to] - centre_bonus[from]; }

// A pawn push that makes or keeps a passed pawn: 1000 + 10 x the ranks already advanced; -1 for
// any other move.
int passed_pawn_score(const board_t* b, int type, int from) {
  int rank = square_rank_of(from);
  if (type == NORTH_PAWN && !(passed_pawn_mask[0][from] & b->by_side[BLACK] & b->by_type[SOUTH_PAWN]))
    return PASSED_PAWN_BASE + 10 * rank;
  // Ranks count from the other end here: rank 6 gives 1000 + 70 - 60 = 1010, the same as a north
  // pawn on rank 1.
  if (type == SOUTH_PAWN && !(passed_pawn_mask[1][from] & b->by_side[WHITE] & b->by_type[NORTH_PAWN]))
    return PASSED_PAWN_BASE + 70 - 10 * rank;
  return -1;
}

// What the scores of one node's moves share, read once for the whole list.
struct node_order_t {
  const game_t* game;
  move_t hash_move, mate_killer;
  move_t killers[4];  // of the ply, then of two plies up (none before ply 3)
  int history_max;
  bool in_check;
};

// Scales history to at most 500 either way and adds 100, so h = 4096 with a maximum of 8192 gives
// 250 + 100 = 350. Centrality decides when the scaled value or the sum would be 0, and in check,
// where history is ignored.
int quiet_score(const node_order_t& node, unsigned mover, int to) {
  int from = entry_square(mover);
  if (node.history_max == 0) return centrality_gain(from, to);
  int h = node.in_check ? 0 : node.game->history_score[entry_side(mover)][entry_type(mover)][to];
  int s = h * HISTORY_SCALE / node.history_max;  // |h| <= 16384 after halving: no overflow
  if (s != 0 && s != -HISTORY_OFFSET) return s + HISTORY_OFFSET;
  return centrality_gain(from, to);
}

int killer_score(const node_order_t& node, move_t m) {
  for (int k = 0; k < 4; k++)
    if (m == node.killers[k]) return KILLER_SCORES[k];
  return -1;
}

// A quiet move or a promotion without capture or gate, its entries at fixed places.
int step_score(const node_order_t& node, move_t m) {
  unsigned mover = move_entry(m, 0), drop = move_entry(m, 1);
  int type = entry_type(mover), placed = entry_type(drop);
  if (placed != type) return PROMOTION_BASE + piece_values[placed];
  if (int killer = killer_score(node, m); killer >= 0) return killer;
  if (type == NORTH_PAWN || type == SOUTH_PAWN) {
    int passed = passed_pawn_score(&node.game->board, type, entry_square(mover));
    if (passed >= 0) return passed;
  }
  return quiet_score(node, mover, entry_square(drop));
}

int capture_score(int exchange) { return exchange > 0 ? WINNING_CAPTURE_BASE + exchange : exchange; }

// Two pickups and one drop: a capture, or a promotion when the piece put down is neither the
// taker's type nor the victim's.
int taking_score(const node_order_t& node, move_t m) {
  int type = entry_type(move_entry(m, 0)), victim = entry_type(move_entry(m, 1));
  int placed = entry_type(move_entry(m, 2));
  if (placed != type && placed != victim) return PROMOTION_BASE + piece_values[placed];
  return capture_score(static_exchange(node.game, m));
}

int move_score(const node_order_t& node, move_t m) {
  const game_t* game = node.game;
  if (m == node.hash_move) return HASH_MOVE_SCORE;
  if (m == node.mate_killer) return MATE_KILLER_SCORE;
  // Most moves of a list are steps, most captures take with nothing else.
  if (move_shape(m) == STEP_SHAPE) return step_score(node, m);
  if (move_shape(m) == TAKING_SHAPE) return taking_score(node, m);
  unsigned mover = move_pickup(m, 0);
  int placed = entry_type(move_drop(m, 0));
  // Most moves put down the piece they picked up: no promotion then.
  if (placed != entry_type(mover) && search_promotion(m)) return PROMOTION_BASE + piece_values[placed];
  if (move_is_capture(m)) return capture_score(static_exchange(game, m));
  if (int killer = killer_score(node, m); killer >= 0) return killer;
  if (move_is_castling(m)) return CASTLING_SCORE;
  int type = entry_type(mover);
  if (type == NORTH_PAWN || type == SOUTH_PAWN) {
    int passed = passed_pawn_score(&game->board, type, entry_square(mover));
    if (passed >= 0) return passed;
  }
  return quiet_score(node, mover, move_to_square(m));
}

// The maximum shrinks with the entries, so their ratio in quiet_score stays about the same.
void halve_history(game_t* game) {
  game->history_max >>= 1;
  for (int side = 0; side < 2; side++)
    for (int type = 0; type < PIECE_TYPE_COUNT; type++)
      for (int square = 0; square < SQUARE_COUNT; square++) game->history_score[side][type][square] /= 2;
}

}  // namespace

void score_moves(movelist_t* list, const game_t* game, move_t hash_move, int ply) {
  bool older = ply >= 3;
  const node_order_t node = {
      game,
      hash_move,
      game->mate_killer[ply],
      {game->killer[0][ply], game->killer[1][ply], older ? game->killer[0][ply - 2] : 0,
       older ? game->killer[1][ply - 2] : 0},
      game->history_max,
      game->board.in_check != 0,
  };
  for (int i = 0; i < list->count; i++) list->scores[i] = move_score(node, list->moves[i]);
}

// The chosen move and its score are swapped into slot n, so the caller can read the score at next
// - 1. At least one move must be left.
move_t pick_next_move(movelist_t* list) {
  int n = list->next, best = n;
  for (int i = n + 1; i < list->count; i++)
    if (list->scores[i] > list->scores[best]) best = i;
  move_t move = list->moves[best];
  int score = list->scores[best];
  list->moves[best] = list->moves[n];
  list->scores[best] = list->scores[n];
  list->moves[n] = move;
  list->scores[n] = score;
  list->next = n + 1;
  return move;
}

void update_history(game_t* game, move_t move, int bonus) {
  if (!quiet_move(move) || game->check_history[game->ply_count]) return;
  unsigned mover = move_pickup(move, 0);
  int32_t& entry = game->history_score[entry_side(mover)][entry_type(mover)][move_to_square(move)];
  entry += bonus;
  // A large negative entry raises the maximum too. For example, 16000 + 400 = 16400 passes the
  // limit, and halving leaves both entry and maximum at 8200.
  if (std::abs(entry) > game->history_max) game->history_max = std::abs(entry);
  if (game->history_max > HISTORY_LIMIT) halve_history(game);
}

// Repeating the newest killer changes nothing, so one move cannot fill both slots.
void record_killer(game_t* game, move_t move, int ply) {
  if (move == game->killer[0][ply]) return;
  game->killer[1][ply] = game->killer[0][ply];
  game->killer[0][ply] = move;
}
