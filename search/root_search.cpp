#include "search/root_search.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/attack_test.h"
#include "game/make_move.h"
#include "game/random.h"
#include "movegen/move_lists.h"
#include "search/alpha_beta.h"
#include "search/bookkeeping.h"
#include "search/ordering.h"
#include "search/root_exclusion.h"
#include "search/root_lines.h"
#include "search/search_output.h"
#include "search/strength.h"
#include "search/time_control.h"
#include "search/tt.h"
#include "search/whole_line.h"

bool opening_noise = true;
int multi_pv = 1;

namespace {

constexpr int FULL_WINDOW = MATE_SCORE;
constexpr int ILLEGAL_KEY = -16600;    // below every real score
constexpr int ASPIRATION = 50;         // half-width, and the first widening step after a fail
constexpr int MATE_FAIL_LOW_STEP = 2;
constexpr int WIDE_STEP = MATE_SCORE;  // every later widening step
constexpr int CASTLING_BONUS = 1000;
constexpr uint32_t NOISE_MASK = 511;
constexpr size_t NOISE_PLIES = 9;

// The root's arrays, one search at a time; sized with the move list they index.
struct root_moves_t {
  movelist_t list;
  int count;  // generated moves
  int legal;  // legal ones
  int searched;  // legal ones not excluded, ordered first
  int order[MOVELIST_CAPACITY];
  int score[MOVELIST_CAPACITY];
  int key[MOVELIST_CAPACITY];
  int64_t effort[MOVELIST_CAPACITY];  // moves searched below the move in its latest search
  bool gives_check[MOVELIST_CAPACITY];
  bool searched_move[MOVELIST_CAPACITY];  // legal and not excluded
};
root_moves_t root;

// The lines of the iteration under way and of the last complete one.
root_lines_t building, completed;

template <typename K>
void sort_root_by(const K* keys) {
  std::stable_sort(root.order, root.order + root.count, [keys](int a, int b) { return keys[a] > keys[b]; });
}

// Generate the root moves and find the legal ones, with the checks they give, and those of them
// the search may play.
void find_legal_moves(game_t* game) {
  int side = game->board.side_to_move;
  generate_all_moves(&root.list, &game->board, side);
  root.count = root.list.count;
  root.legal = root.searched = 0;
  const bool filtered = root_exclusions_active();
  for (int i = 0; i < root.count; i++) {
    move_t m = root.list.moves[i];
    make_move(game, m);
    bool legal = !side_in_check(&game->board, side);
    root.gives_check[i] = game->board.in_check;
    take_back(game);
    root.searched_move[i] = legal && !(filtered && root_move_excluded(m));
    root.order[i] = i;
    root.score[i] = 0;
    root.effort[i] = root.searched_move[i] ? 0 : ILLEGAL_KEY;
    root.legal += legal;
    root.searched += root.searched_move[i];
  }
}

// Quiescence-depth scores and the first ordering keys: the table move first, then castling, and
// noise on the first moves of a game.
void score_root_moves(game_t* game) {
  const hash_entry_t* entry = tt_probe(game->tt, game->board.hash_key);
  move_t table_move = entry ? entry->move : 0;
  int table_score = entry ? entry->score : 0;
  for (int i = 0; i < root.count; i++) {
    move_t m = root.list.moves[i];
    if (!root.searched_move[i]) {
      root.key[i] = ILLEGAL_KEY;
      continue;
    }
    make_move(game, m);
    root.score[i] = root.key[i] = -alpha_beta(game, -FULL_WINDOW, FULL_WINDOW, 0, 0);
    take_back(game);
    if (entry && m == table_move) {
      root.score[i] = table_score;
      root.key[i] = table_score + FULL_WINDOW;
    } else if (move_is_castling(m)) {
      root.key[i] += CASTLING_BONUS;
    } else if (opening_noise && game->ply_count <= NOISE_PLIES) {
      root.key[i] += int(next_random() & NOISE_MASK);
    }
  }
}

// Root reduction: quiet moves late in the order, at depth.
int root_reduction(move_t m, int i, int depth, bool in_check, bool gives_check) {
  if (in_check || gives_check || move_is_capture(m) || search_promotion(m)) return 0;
  return (i > 2 && depth > 2) + (i > 10 && depth > 6);
}

// Row 0 becomes m followed by the line row 1 holds.
void update_root_line(game_t* game, move_t m) {
  game->pv_table[0][0] = m;
  for (int k = 1; k < game->pv_length[1]; k++) game->pv_table[k][0] = game->pv_table[k][1];
  game->pv_length[0] = std::max(game->pv_length[1], 1);
  game->pv_qs_plies[0] = game->pv_qs_plies[1];
  game->pv_hash_cut[0] = game->pv_hash_cut[1];
}

// One root move (the i-th) searched in the window, widened on a fail high, and on a fail low
// while the window's bottom is above `floor`: a score at most the floor is only a bound.
int search_root_move(game_t* game, move_t m, int i, int depth, int reduction, int alpha, int beta, int floor) {
  search_state.root_depth = depth + 1;
  search_state.root_move_index = i;
  search_state.root_move = m;
  int low_step = ASPIRATION, high_step = ASPIRATION;
  make_move(game, m);
  int score;
  for (;;) {
    score = -alpha_beta(game, -beta, -alpha, depth - reduction, 0);
    if (search_state.search_aborted) break;
    if (score <= alpha && alpha > floor) {
      if (score > MATE_THRESHOLD) {
        alpha = std::max(score - MATE_FAIL_LOW_STEP, floor);
      } else {
        alpha = std::max(score - low_step, floor);
        low_step = WIDE_STEP;
      }
      reduction = 0;
      if (i == 0) game->extra_time = elapsed_ms(game) / 2 + game->increment[game->root_side];
    } else if (score >= beta && beta < FULL_WINDOW) {
      if (score > MATE_THRESHOLD) {
        beta = std::min(score + depth, FULL_WINDOW);
      } else {
        beta = std::min(score + high_step, FULL_WINDOW);
        high_step = WIDE_STEP;
      }
      reduction = 0;
    } else {
      break;
    }
  }
  take_back(game);
  return score;
}

struct iteration_t {
  int depth;
  int best_index;
  int best;
  uint64_t report_lead;  // the reports count from this long before the search clock's start
};

// Microseconds for the reports: from the search's first time stamp, less any pause (a pause moves
// the search clock's start forward).
uint64_t report_elapsed(const game_t* game, const iteration_t* it) {
  uint64_t now = read_clock_us(), start = game->search_start - it->report_lead;
  return now > start ? now - start : 0;
}

// One iteration over the legal moves; the best index and score are those found before an abort.
void run_iteration(game_t* game, iteration_t* it, bool in_check) {
  int reported = it->depth + 1;
  it->best = root.score[it->best_index];
  game->pv_length[1] = 1;
  game->pv_table[0][0] = root.list.moves[it->best_index];
  game->pv_length[0] = 1;
  game->pv_qs_plies[0] = game->pv_qs_plies[1];
  game->pv_hash_cut[0] = game->pv_hash_cut[1];
  int alpha = it->depth == 1 ? -FULL_WINDOW : it->best - ASPIRATION;
  int beta = it->depth == 1 ? FULL_WINDOW : it->best + ASPIRATION;
  for (int i = 0; i < root.searched; i++) {
    int idx = root.order[i];
    move_t m = root.list.moves[idx];
    uint64_t before = search_state.moves_searched;
    int reduction = root_reduction(m, i, it->depth, in_check, root.gives_check[idx]);
    int floor = i == 0 ? -FULL_WINDOW : alpha;
    int score = search_root_move(game, m, i, it->depth, reduction, alpha, beta, floor);
    if (search_state.search_aborted) return;
    root.score[idx] = score;
    root.effort[idx] = int64_t(search_state.moves_searched - before);
    uint64_t elapsed = report_elapsed(game, it);
    if (i == 0 && score < it->best - ASPIRATION && it->depth > 1) {
      update_root_line(game, m);
      report_root_move(game, REPORT_FAIL_LOW, reported, elapsed, it->best, score);
    }
    if (i == 0 || score > it->best) {
      update_root_line(game, m);
      if (score > it->best + ASPIRATION && it->depth > 1)
        report_root_move(game, REPORT_FAIL_HIGH, reported, elapsed, it->best, score);
      else if (i > 0 && it->depth > 1)
        report_root_move(game, REPORT_NEW_BEST, reported, elapsed, it->best, score);
      it->best = score;
      it->best_index = idx;
    }
    alpha = it->best;
    beta = it->best + 1;
  }
}

// Row 0 as a root line with its score, and back.
void save_root_line(const game_t* game, int score, root_line_t* line) {
  line->score = score;
  line->length = std::min(int(game->pv_length[0]), MAX_PLY);
  line->qs_plies = game->pv_qs_plies[0];
  line->hash_cut = game->pv_hash_cut[0];
  for (int k = 0; k < line->length; k++) line->moves[k] = game->pv_table[k][0];
}

void load_root_line(game_t* game, const root_line_t& line) {
  for (int k = 0; k < line.length; k++) game->pv_table[k][0] = line.moves[k];
  game->pv_length[0] = line.length;
  game->pv_qs_plies[0] = line.qs_plies;
  game->pv_hash_cut[0] = line.hash_cut;
}

// Row 0 joins the lines being built at the place of its score; beyond `wanted` the last drops.
void insert_line(const game_t* game, int score, int wanted) {
  int k = std::min(building.count, wanted - 1);
  for (; k > 0 && building.lines[k - 1].score < score; k--) building.lines[k] = building.lines[k - 1];
  save_root_line(game, score, &building.lines[k]);
  building.count = std::min(building.count + 1, wanted);
}

// The index of a generated root move (the first when it is none of them).
int root_index(move_t m) {
  for (int i = 0; i < root.count; i++)
    if (root.list.moves[i] == m) return i;
  return 0;
}

// One iteration that keeps the best `wanted` lines. Until that many are kept each move gets an
// exact score (aspiration around its last one); after, a move is first tested against the worst
// kept score (the floor), reduced like a late move, and searched for its exact score only when it
// beats it. False when aborted: the last complete iteration's lines stand.
bool run_lines_iteration(game_t* game, iteration_t* it, bool in_check, int wanted) {
  building.count = 0;
  for (int i = 0; i < root.searched; i++) {
    int idx = root.order[i];
    move_t m = root.list.moves[idx];
    uint64_t before = search_state.moves_searched;
    bool open = building.count < wanted;
    int floor = open ? -FULL_WINDOW : building.lines[wanted - 1].score;
    bool aspire = open && it->depth > 1;
    int alpha = aspire ? root.score[idx] - ASPIRATION : open ? -FULL_WINDOW : floor;
    int beta = aspire ? root.score[idx] + ASPIRATION : open ? FULL_WINDOW : floor + 1;
    int reduction = open ? 0 : root_reduction(m, i, it->depth, in_check, root.gives_check[idx]);
    int score = search_root_move(game, m, i, it->depth, reduction, alpha, beta, floor);
    if (search_state.search_aborted) return false;
    root.score[idx] = score;
    root.effort[idx] = int64_t(search_state.moves_searched - before);
    if (score <= floor) continue;
    update_root_line(game, m);
    insert_line(game, score, wanted);
  }
  // The kept lines lead the next iteration's order, in their rank.
  for (int k = 0; k < building.count; k++)
    root.effort[root_index(building.lines[k].moves[0])] = int64_t(search_state.moves_searched) + building.count - k;
  it->best_index = root_index(building.lines[0].moves[0]);
  it->best = building.lines[0].score;
  return true;
}

// A line of a complete iteration reported whole: when someone listens, a line that a table
// cutoff cut short is lengthened from the table up to the iteration's depth for the report.
void report_whole_line(game_t* game, const root_line_t& line, int depth, uint64_t elapsed_us, int rank) {
  root_line_t shown = line;
  if (game->print_hook || game->report_hook) shown.length = lengthen_line(game, shown.moves, shown.length, depth);
  load_root_line(game, shown);
  report_iteration(game, depth, line.score, elapsed_us, rank);
}

// The thinking lines of a complete iteration, best first; row 0 is left holding the best.
void report_lines(game_t* game, const root_lines_t& lines, uint64_t elapsed_us) {
  for (int k = 0; k < lines.count; k++) report_whole_line(game, lines.lines[k], lines.depth, elapsed_us, k + 1);
  load_root_line(game, lines.lines[0]);
}

// An aborted iteration of several lines: the best line of the last complete one, or the first
// move alone when none completed.
void restore_best_line(game_t* game, const iteration_t* it) {
  if (completed.count > 0) {
    load_root_line(game, completed.lines[0]);
    return;
  }
  game->pv_table[0][0] = root.list.moves[it->best_index];
  game->pv_length[0] = 1;
}

// One iteration of the search, reported. False when an iteration of several lines was aborted:
// its lines are dropped and the search ends. A single line reports what it found by then and
// returns true; the caller sees the abort.
bool search_iteration(game_t* game, iteration_t* it, bool in_check, int wanted, uint64_t* searched_us) {
  if (wanted > 1) {
    if (!run_lines_iteration(game, it, in_check, wanted)) {
      restore_best_line(game, it);
      return false;
    }
    building.depth = it->depth + 1;
    completed = building;
    *searched_us = report_elapsed(game, it);
    report_lines(game, completed, *searched_us);
    return true;
  }
  run_iteration(game, it, in_check);
  *searched_us = report_elapsed(game, it);
  root.effort[it->best_index] = int64_t(search_state.moves_searched) + 1;
  if (search_state.search_aborted) {
    report_iteration(game, it->depth + 1, it->best, *searched_us, 1);
    return true;
  }
  completed.depth = it->depth + 1;
  completed.count = 1;
  save_root_line(game, it->best, &completed.lines[0]);
  report_lines(game, completed, *searched_us);
  return true;
}

// Nothing to play: no legal move, a draw by the fifty-move rule or by repetition (unless the
// record asks to search it all the same), or every legal move excluded.
bool nothing_to_play(game_t* game, bool in_check) {
  game->check_history[game->ply_count] = in_check;
  search_state.root_legal_moves = root.legal;
  if (root.legal == 0) {
    search_state.root_checkmated = in_check;
    return true;
  }
  if (!game->search_drawn_root && (fifty_move_draw(game) || repetition_draw(game))) return true;
  search_state.root_all_excluded = root.searched == 0;
  search_state.root_moves_total = root.searched;
  if (search_state.root_all_excluded) report_all_excluded(game);
  return search_state.root_all_excluded;
}

// A limited strength plays one of the best few lines of the last complete iteration, then waits
// for the clock when its node budget, not the clock, input, a mate or the depth, ended the search.
void play_limited_line(game_t* game, iteration_t* it, bool budget_spent) {
  int scores[MAX_ROOT_LINES];
  int count = std::min(completed.count, STRENGTH_CANDIDATES);
  for (int k = 0; k < count; k++) scores[k] = completed.lines[k].score;
  int pick = count > 1 ? strength_pick(scores, count) : 0;
  if (pick > 0) {
    it->best_index = root_index(completed.lines[pick].moves[0]);
    load_root_line(game, completed.lines[pick]);
  }
  if (budget_spent) strength_wait(game);
}

// The reply to expect after the chosen move: the line's second move, else that of the last
// complete iteration when its line begins with the move (a search stopped in its first root
// move), else, once the move is made, a legal reply the table holds.
move_t expected_reply(game_t* game, move_t chosen, bool made) {
  if (game->pv_length[0] > 1) return game->pv_table[1][0];
  const root_line_t& last = completed.lines[0];
  if (completed.count > 0 && last.length > 1 && last.moves[0] == chosen) return last.moves[1];
  return made ? table_reply(game) : 0;
}

int search_root_position(game_t* game, int max_depth) {
  reset_search_state();
  game->extra_time = 0;
  game->ponder_move = 0;
  game->root_side = game->board.side_to_move;
  game->root_ply = int32_t(game->ply_count);
  // Whether to play the move is decided now: input handled during the search may leave or
  // restart analysis, and no move is ever made in a position that was not searched.
  const bool analysing = game->analysing, pondering = game->pondering;
  if (!game_reserve_history(game)) return 0;

  const bool in_check = side_in_check(&game->board, game->board.side_to_move);
  find_legal_moves(game);
  if (nothing_to_play(game, in_check)) return 0;

  uint64_t report_start = read_clock_us();
  iteration_t it = {1, 0, 0, start_search_clock(game) - report_start};
  // A limited strength keeps its budget and its choice out of analysis.
  const bool limited = strength_limited() && !analysing;
  bool budget_spent = false;
  tt_new_search(game->tt);
  std::memset(game->pv_table, 0, sizeof game->pv_table);
  game->pv_length[0] = 0;
  score_root_moves(game);
  uint64_t searched_us = report_elapsed(game, &it);
  game->check_history[game->ply_count] = in_check;

  sort_root_by(root.key);
  it.best_index = root.order[0];
  completed.count = 0;
  if (root.legal == 1) {
    report_single_move(game, root.list.moves[it.best_index], root.score[it.best_index],
                       report_elapsed(game, &it));
    search_state.result_settled = true;
    completed = {1, 1, {{root.score[it.best_index], 1, 0, false, {root.list.moves[it.best_index]}}}};
  } else {
    const int depth_limit = std::min(max_depth, ROOT_DEPTH_CAP);
    const int lines = limited ? std::max(multi_pv, STRENGTH_CANDIDATES) : multi_pv;
    const int wanted = std::min(std::clamp(lines, 1, MAX_ROOT_LINES), root.searched);
    const uint64_t node_limit = game->node_limit;
    const uint64_t budget = limited ? strength_node_budget(strength_level()) : 0;
    if (budget && (!node_limit || budget < node_limit)) game->node_limit = budget;
    int mate_distance = 0;
    for (; it.depth < depth_limit;) {
      if (!search_iteration(game, &it, in_check, wanted, &searched_us)) break;
      sort_root_by(root.effort);
      if (std::abs(it.best) >= MATE_THRESHOLD) {
        int d = MATE_SCORE - std::abs(it.best);
        if (mate_distance == 0 || d < mate_distance) mate_distance = d;
        report_mate(game, d);
        search_state.result_settled = true;
        if (mate_distance <= it.depth || game->pv_length[0] == mate_distance) break;
      }
      if (search_state.search_aborted) break;
      if (game->input_check && game->input_check(game)) break;
      if (game->time_up && elapsed_ms(game) > time_budget_ms(game) / 2) break;
      it.depth++;
    }
    budget_spent = budget && game->node_limit == budget && search_state.moves_searched >= budget;
    game->node_limit = node_limit;
  }
  if (limited && !pondering) play_limited_line(game, &it, budget_spent);

  move_t chosen = root.list.moves[it.best_index];
  report_final(game, chosen, root.score[it.best_index], searched_us);
  if (!analysing) make_move(game, chosen);
  if (!pondering) game->ponder_move = expected_reply(game, chosen, !analysing);
  return 1;
}

}  // namespace

const root_lines_t& latest_root_lines() { return completed; }

int search_root(game_t* game, int max_depth) {
  // A fifty-move draw that nobody claimed: the game goes on, so the count starts again here
  // for the search (else every move scores as the draw).
  const size_t root_ply = game->ply_count;
  const auto fifty = game->fifty_history[root_ply];
  if (game->search_drawn_root && fifty > FIFTY_MOVE_PLIES) game->fifty_history[root_ply] = 0;
  int played = search_root_position(game, max_depth);
  game->fifty_history[root_ply] = fifty;
  return played;
}
