#include "search/quiescence.h"

#include "eval/eval_cache.h"
#include "game/attack_test.h"
#include "game/legality.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"
#include "search/ordering.h"

int static_score(const game_t* game) { return cached_evaluation(&game->board); }

int quiescence(game_t* game, int alpha, int beta, int qdepth, int ply) {
  const int row = ply + 1;
  start_line(game, row);
  game->pv_qs_plies[row] = -qdepth;
  if (search_limits_reached(game)) return 0;
  if (ply >= MAX_SEARCH_PLY) return static_score(game);

  board_t* b = &game->board;
  const int side = b->side_to_move;
  const bool in_check = b->in_check;
  movelist_t* list = &search_lists[ply];
  int best;
  if (!in_check) {
    int eval = static_score(game);
    search_state.nodes_visited++;
    if (eval > alpha && eval >= beta) return eval;
    best = eval;
    generate_captures(list, b, side);
  } else {
    best = alpha;
    generate_all_moves(list, b, side);
  }
  if (list->count == 0) return best;
  score_moves(list, game, 0, ply);
  legality_t legality{};  // outside check, set up once the first move gets past the cut below

  int lower = best;
  for (int i = 0; i < list->count; i++) {
    move_t m = pick_next_move(list);
    int order = list->scores[list->next - 1];
    // Captures that lose material are not searched. The picker hands out the best first, and
    // every other move of the list (a promotion) is ordered above them: none is left to search.
    if (!in_check && move_is_capture(m) && order <= ORDER_SAFE_ABOVE) break;
    int window_top = i == 0 ? beta : lower + 1;
    if (i == 0 && !in_check) legality = legality_start(b);
    // Evasions are legal as generated; other moves are mostly told legal or not before being made.
    move_legality_t legality_told = in_check ? TOLD_LEGAL : move_legality(legality, b, m);
    if (legality_told == TOLD_ILLEGAL) continue;
    make_move(game, m);
    if (legality_told == NOT_TOLD && !legal_after_move(b, m)) {
      take_back(game);
      continue;
    }
    search_state.moves_searched++;
    int v = -quiescence(game, -window_top, -lower, qdepth - 1, ply + 1);
    take_back(game);
    if (search_state.search_aborted) return 0;
    if (v <= best) continue;
    best = v;
    if (v <= lower) continue;
    game->pv_qs_plies[row] = 1 - qdepth;
    update_line(game, row, m);
    lower = v;
    if (v >= beta) {
      search_state.branches_pruned++;
      break;
    }
  }
  return search_state.search_aborted ? 0 : best;
}
