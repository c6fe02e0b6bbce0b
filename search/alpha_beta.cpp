#include "search/alpha_beta.h"

#include <algorithm>

#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"
#include "search/game_end.h"
#include "search/ordering.h"
#include "search/quiescence.h"
#include "search/tt.h"

namespace {

constexpr int FIFTY_DRAW_PLIES = 101;     // beyond this the position is a draw
constexpr int FIFTY_TRUST_TABLE = 79;     // beyond this table scores give moves but no cutoffs
constexpr int RAZOR_BASE = 199, RAZOR_STEP = 50;
constexpr int REVERSE_FUTILITY_STEP = 300;
constexpr int FUTILITY_STEP = 75;

bool ordinary(int score) { return score >= -MATE_THRESHOLD && score <= MATE_THRESHOLD; }

// 2 when the position occurred once before on the path (its ordinary scores are halved), 1 when
// it is new, 0 when it is there for the third time (a draw).
int repetition_divisor(const game_t* game) {
  if (game->repetition_table[game->board.hash_key & 0xFFFF] <= 1) return 1;
  unsigned seen = count_repetitions(game);
  return seen >= 2 ? 0 : seen == 1 ? 2 : 1;
}

// Looks the position up; true when the entry settles the node, with its score in *score.
bool table_cutoff(game_t* game, const hash_entry_t* e, int alpha, int beta, int depth, int ply,
                  int divisor, int* score) {
  int s = score_from_table(e->score, ply);
  if (ordinary(s)) s /= divisor;
  search_state.tt_hits++;
  if (e->depth <= depth || game->fifty_history[game->ply_count] > FIFTY_TRUST_TABLE) return false;
  const int row = ply + 1;
  if (e->bound == BOUND_EXACT) {
    // The node below was not searched in this visit: the line ends at the table's move.
    start_line(game, row + 1);
    update_line(game, row, e->move);
  } else if (!(e->bound == BOUND_UPPER && s <= alpha) && !(e->bound == BOUND_LOWER && s >= beta)) {
    return false;
  }
  game->pv_hash_cut[row] = 1;
  *score = s;
  return true;
}

// Null move: true with the score in *score when passing still holds beta.
bool null_move_cutoff(game_t* game, int beta, int depth, int ply, int* score) {
  make_null_move(game);
  int v = -alpha_beta(game, -beta, 1 - beta, depth - 2, ply + 1);
  take_back(game);
  if (search_state.search_aborted) {
    *score = 0;
    return true;
  }
  if (v < beta || !ordinary(v)) return false;
  tt_store(game->tt, game->board.hash_key, depth, v, BOUND_LOWER, 0);
  *score = v;
  return true;
}

bool null_move_allowed(const game_t* game, int alpha, int beta, int depth, int eval, bool in_check) {
  size_t p = game->ply_count;
  return beta <= alpha + 1 && !in_check && p > 0 && !game->check_history[p - 1] &&
         game->move_history[p - 1] != 0 && depth > 1 && ordinary(beta) && eval >= beta;
}

}  // namespace

int score_to_table(int score, int ply) {
  return score > MATE_THRESHOLD ? score + ply : score < -MATE_THRESHOLD ? score - ply : score;
}

int score_from_table(int score, int ply) {
  return score > MATE_THRESHOLD ? score - ply : score < -MATE_THRESHOLD ? score + ply : score;
}

int alpha_beta(game_t* game, int alpha, int beta, int depth, int ply) {
  const int row = ply + 1;
  board_t* b = &game->board;
  start_line(game, row);
  if (game->fifty_history[game->ply_count] > FIFTY_DRAW_PLIES) return 0;
  if (material_draw(b)) return 0;
  const int divisor = repetition_divisor(game);
  if (divisor == 0) return 0;
  if (search_limits_reached(game)) return 0;
  if (ply >= MAX_SEARCH_PLY) return static_score(game);

  alpha = std::max(alpha, ply - MATE_SCORE);
  beta = std::min(beta, MATE_SCORE - 1 - ply);
  if (alpha >= beta) return alpha;

  move_t hash_move = 0;
  if (const hash_entry_t* e = tt_probe(game->tt, b->hash_key)) {
    int score;
    if (table_cutoff(game, e, alpha, beta, depth, ply, divisor, &score)) return score;
    hash_move = e->bound == BOUND_UPPER ? 0 : e->move;
  }

  const bool in_check = game->check_history[game->ply_count];
  if (in_check) depth++;
  if (depth <= 0) return quiescence(game, alpha, beta, 0, ply) / divisor;
  const int eval = in_check ? 0 : static_score(game);

  int score;
  if (null_move_allowed(game, alpha, beta, depth, eval, in_check) &&
      null_move_cutoff(game, beta, depth, ply, &score))
    return score;

  if (depth <= 3 && beta == alpha + 1 && ordinary(alpha + 1) && !in_check) {
    int threshold = alpha - RAZOR_BASE - RAZOR_STEP * depth;
    if (eval < threshold) {
      int q = quiescence(game, alpha, alpha + 1, 0, ply);
      if (q < threshold) return q;
    }
    if (eval - REVERSE_FUTILITY_STEP * depth >= alpha + 1) return alpha + 1;
  }

  search_state.nodes_visited++;
  movelist_t* list = &search_lists[ply];
  generate_all_moves(list, b, b->side_to_move);
  if (list->count == 0) return in_check ? ply - MATE_SCORE : 0;
  score_moves(list, game, hash_move, ply);

  const bool may_prune = depth <= 3 && !in_check && ordinary(beta);
  int best = NO_SCORE, bound = BOUND_UPPER, legal_count = list->count;
  move_t best_move = 0;
  bool searched_any = false;
  for (int i = 0; i < list->count; i++) {
    move_t m = pick_next_move(list);
    int order = list->scores[list->next - 1];
    int window_top = i == 0 ? beta : alpha + 1;
    // Futility: the moves still to come score no higher, so they would all be pruned too.
    if (may_prune && i > 0 && searched_any && order <= ORDER_SAFE_ABOVE &&
        eval < alpha - FUTILITY_STEP * depth * (depth - 1))
      break;
    make_move(game, m);
    tt_prefetch(game->tt, b->hash_key);
    if (!in_check && !legal_after_move(b, m)) {
      take_back(game);
      legal_count--;
      continue;
    }
    search_state.moves_searched++;
    int reduction = !in_check && order <= ORDER_SAFE_ABOVE && depth >= 4 ? 1 : 0;
    int v = -alpha_beta(game, -window_top, -alpha, depth - 1 - reduction, ply + 1);
    if (v > best && window_top != beta) v = -alpha_beta(game, -beta, -alpha, depth - 1, ply + 1);
    take_back(game);
    // Once stopped, the remaining moves are not counted as searched: a node limit is kept.
    if (search_state.search_aborted) return 0;
    searched_any = true;

    if (v <= best) continue;
    best = v;
    if (v <= alpha) {
      update_history(game, m, -(depth * depth));
      continue;
    }
    update_history(game, m, depth * depth);
    update_line(game, row, m);
    best_move = m;
    if (v >= beta) {
      if (!in_check && quiet_move(m)) record_killer(game, m, ply);
      if (v >= MATE_THRESHOLD) game->mate_killer[ply] = m;
      search_state.branches_pruned++;
      bound = BOUND_LOWER;
      break;
    }
    alpha = v;
    bound = BOUND_EXACT;
  }
  if (search_state.search_aborted) return 0;
  if (legal_count == 0) return in_check ? ply - MATE_SCORE : 0;
  if (ordinary(best)) best /= divisor;
  tt_store(game->tt, b->hash_key, depth, score_to_table(best, ply), bound, best_move);
  return best;
}
