#include "search/alpha_beta.h"

#include <algorithm>

#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/legality.h"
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
  if (e->depth <= depth || game->board.fifty_counter > FIFTY_TRUST_TABLE) return false;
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

// The moves of one node: its window and what has been searched so far.
struct node_t {
  game_t* game;
  int alpha, beta, depth, ply, eval;
  bool in_check, may_prune;
  int best, bound, illegal;
  move_t best_move;
  bool searched_any;
  legality_t legality;  // outside check
};

enum move_result_t { MOVE_SEARCHED, MOVE_ILLEGAL, MOVE_ABORTED };

// Futility: the moves still to come score no higher, so they would all be pruned too.
bool futile(const node_t& n, int i, int order) {
  return n.may_prune && i > 0 && n.searched_any && order <= ORDER_SAFE_ABOVE &&
         n.eval < n.alpha - FUTILITY_STEP * n.depth * (n.depth - 1);
}

// The i-th move of the node searched, its score in *v. Inlined into both calls: a call per move
// costs the bench about 2% (measured).
[[gnu::always_inline]] inline move_result_t search_move(node_t& n, move_t m, int i, int order,
                                                        int* v) {
  game_t* game = n.game;
  board_t* b = &game->board;
  int window_top = i == 0 ? n.beta : n.alpha + 1;
  // Evasions are legal as generated; other moves are mostly told legal or not before being made.
  move_legality_t legality = n.in_check ? TOLD_LEGAL : move_legality(n.legality, b, m);
  if (legality == TOLD_ILLEGAL) {
    n.illegal++;
    return MOVE_ILLEGAL;
  }
  make_move(game, m);
  tt_prefetch(game->tt, b->hash_key);
  if (legality == NOT_TOLD && !legal_after_move(b, m)) {
    take_back(game);
    n.illegal++;
    return MOVE_ILLEGAL;
  }
  search_state.moves_searched++;
  int reduction = !n.in_check && order <= ORDER_SAFE_ABOVE && n.depth >= 4 ? 1 : 0;
  *v = -alpha_beta(game, -window_top, -n.alpha, n.depth - 1 - reduction, n.ply + 1);
  if (*v > n.best && window_top != n.beta)
    *v = -alpha_beta(game, -n.beta, -n.alpha, n.depth - 1, n.ply + 1);
  take_back(game);
  // Once stopped, the remaining moves are not counted as searched: a node limit is kept.
  if (search_state.search_aborted) return MOVE_ABORTED;
  n.searched_any = true;
  return MOVE_SEARCHED;
}

// A searched move's score taken into the node; true when it cuts off.
bool take_score(node_t& n, move_t m, int v) {
  game_t* game = n.game;
  if (v <= n.best) return false;
  n.best = v;
  int bonus = n.depth * n.depth;
  if (v <= n.alpha) {
    update_history(game, m, -bonus);
    return false;
  }
  update_history(game, m, bonus);
  update_line(game, n.ply + 1, m);
  n.best_move = m;
  if (v >= n.beta) {
    if (!n.in_check && quiet_move(m)) record_killer(game, m, n.ply);
    if (v >= MATE_THRESHOLD) game->mate_killer[n.ply] = m;
    search_state.branches_pruned++;
    n.bound = BOUND_LOWER;
    return true;
  }
  n.alpha = v;
  n.bound = BOUND_EXACT;
  return false;
}

// The side to move's history as the node found it, kept while its table move is searched before
// its moves are scored: that subtree updates the history. At depth 1 it does not (its nodes are
// quiescence and check evasions), so no copy is needed there.
struct history_copy_t {
  int32_t scores[PIECE_TYPE_COUNT][SQUARE_COUNT];
  int32_t max;
};
history_copy_t history_copies[MAX_PLY];

void swap_history(game_t* game, history_copy_t* copy) {
  int32_t(*scores)[SQUARE_COUNT] = game->history_score[game->board.side_to_move];
  std::swap_ranges(&scores[0][0], &scores[0][0] + PIECE_TYPE_COUNT * SQUARE_COUNT,
                   &copy->scores[0][0]);
  std::swap(game->history_max, copy->max);
}

void keep_history(game_t* game, history_copy_t* copy) {
  int32_t(*scores)[SQUARE_COUNT] = game->history_score[game->board.side_to_move];
  std::copy(&scores[0][0], &scores[0][0] + PIECE_TYPE_COUNT * SQUARE_COUNT, &copy->scores[0][0]);
  copy->max = game->history_max;
}

// The node's moves ordered as they would have been before its table move was searched.
void score_after_table_move(movelist_t* list, game_t* game, move_t hash_move, int ply, bool kept) {
  if (kept) swap_history(game, &history_copies[ply]);
  score_moves(list, game, hash_move, ply);
  if (kept) swap_history(game, &history_copies[ply]);
}

// The node's score once its moves are searched, stored in the table.
int node_result(const node_t& n, int divisor) {
  int best = n.best;
  if (ordinary(best)) best /= divisor;
  tt_store(n.game->tt, n.game->board.hash_key, n.depth, score_to_table(best, n.ply), n.bound,
           n.best_move);
  return best;
}

}  // namespace

int score_to_table(int score, int ply) {
  return score > MATE_THRESHOLD ? score + ply : score < -MATE_THRESHOLD ? score - ply : score;
}

int score_from_table(int score, int ply) {
  return score > MATE_THRESHOLD ? score - ply : score < -MATE_THRESHOLD ? score + ply : score;
}

int alpha_beta(game_t* game, int alpha, int beta, int depth, int ply) {
  board_t* b = &game->board;
  start_line(game, ply + 1);
  if (b->fifty_counter > FIFTY_DRAW_PLIES) return 0;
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

  const bool in_check = b->in_check;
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
  const bool may_prune = depth <= 3 && !in_check && ordinary(beta);
  node_t n = {game, alpha, beta, depth, ply, eval, in_check, may_prune, NO_SCORE, BOUND_UPPER, 0, 0,
              false, in_check ? legality_t{} : legality_start(b)};
  // The table's move, when it is one of the node's moves, is searched before the others are
  // generated and scored: it mostly cuts off, and then they are never needed. Otherwise the list
  // is left as the picker would have left it after handing out the table's move first, and its
  // score is taken in after the scoring, which must not see its history bonus. In check the
  // evasions are generated first as before.
  const bool table_first =
      !in_check && hash_move && generates_move(b, b->side_to_move, hash_move, list);
  const bool kept = table_first && depth > 1;
  move_result_t first = MOVE_ILLEGAL;
  int first_score = 0;
  if (table_first) {
    if (kept) keep_history(game, &history_copies[ply]);
    // Ordered above every other move, the table's move is never reduced.
    first = search_move(n, hash_move, 0, ORDER_SAFE_ABOVE + 1, &first_score);
    if (first == MOVE_ABORTED) return 0;
    if (first == MOVE_SEARCHED && first_score >= beta) {
      take_score(n, hash_move, first_score);  // a cutoff
      return node_result(n, divisor);
    }
  }

  generate_all_moves(list, b, b->side_to_move);
  if (list->count == 0) return in_check ? ply - MATE_SCORE : 0;
  int i = 0;
  if (table_first) {
    score_after_table_move(list, game, hash_move, ply, kept);
    pick_next_move(list);  // the table's move
    if (first == MOVE_SEARCHED) take_score(n, hash_move, first_score);
    i = 1;
  } else {
    score_moves(list, game, hash_move, ply);
  }
  for (; i < list->count; i++) {
    move_t m = pick_next_move(list);
    int order = list->scores[list->next - 1];
    if (futile(n, i, order)) break;
    int v;
    move_result_t result = search_move(n, m, i, order, &v);
    if (result == MOVE_ABORTED) return 0;
    if (result == MOVE_SEARCHED && take_score(n, m, v)) break;
  }
  if (n.illegal == list->count) return in_check ? ply - MATE_SCORE : 0;
  return node_result(n, divisor);
}
