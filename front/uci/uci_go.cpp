#include "front/uci/uci_go.h"

#include <algorithm>
#include <cstring>

#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "front/kept_lines.h"
#include "front/line_reader.h"
#include "front/output.h"
#include "front/uci/uci_arguments.h"
#include "front/uci/uci_info.h"
#include "front/uci/uci_input.h"
#include "front/uci/uci_queries.h"
#include "game/long_algebraic.h"
#include "game/make_move.h"
#include "search/bookkeeping.h"
#include "search/root_exclusion.h"
#include "search/root_lines.h"
#include "search/strength.h"

namespace {

// The "go" being answered.
struct uci_search_t {
  bool wait_for_stop;  // "infinite" or "ponder": no bestmove before "stop" (or "ponderhit")
  bool pondering;      // "ponder" until "ponderhit"
  bool stopped;        // "stop" came
  int mate_moves;      // "mate N": stop at a mate in at most N moves; 0: not asked
  bool mate_found;
};
uci_search_t active;
// The searched position, for the questions answered while the game's board is in the tree.
board_t root_board;

go_arguments_t go;
char line[LINE_BUFFER_SIZE];

// Whether the line's first word is `word`; `rest` (when given) gets what follows it.
bool first_word_is(const char* text, const char* word, const char** rest = nullptr) {
  char first[16];
  const char* after = text;
  if (!next_word(&after, first, sizeof first) || std::strcmp(first, word) != 0) return false;
  if (rest) *rest = after;
  return true;
}

// A line that came while the search runs or waits for "stop"; true when the search should end
// ("stop", or "ponderhit" once the search has ended by itself).
bool handle_search_line(game_t* game, const char* text, bool search_running) {
  const char* arguments;
  if (first_word_is(text, "isready")) {
    out_printf("readyok\n");
  } else if (first_word_is(text, "stop")) {
    active.stopped = true;
    return true;
  } else if (first_word_is(text, "ponderhit")) {
    if (!active.pondering) return false;
    active.pondering = active.wait_for_stop = false;
    ponder_hit(game);  // the clock counts from the hit, also for a search already ended
    return !search_running;
  } else if (first_word_is(text, "san", &arguments)) {
    answer_san(&root_board, arguments);
  } else if (first_word_is(text, "quit")) {
    quit_program();
  } else if (!keep_line(text)) {
    out_printf("info string too many commands during the search; ignored: %s\n", text);
  }
  return false;
}

// The game's input check while the search runs: every waiting line, until one ends the search.
bool search_input(game_t* game) {
  if (active.stopped || active.mate_found) return true;
  while (uci_waiting_line(line, sizeof line))
    if (handle_search_line(game, line, true)) return true;
  return false;
}

// A limited strength stops at its node budget, also while pondering: after the hit it waits as
// it does after a search of its own, about as long as full strength would think ("stop" ends
// the wait, other lines are answered).
void wait_as_after_search(game_t* game) {
  if (!strength_limited() || active.stopped) return;
  game_callback_t time_up = game->time_up;
  game->time_up = search_input;
  strength_wait(game);
  game->time_up = time_up;
}

// The search ended by itself while "go" asked to wait: wait for the line that ends it.
void wait_for_stop(game_t* game) {
  while (active.wait_for_stop && !active.stopped) {
    uci_input_line(line, sizeof line);
    if (!handle_search_line(game, line, false)) continue;
    if (!active.stopped) wait_as_after_search(game);  // a ponder hit
    return;
  }
}

search_limits_t limits_of(const go_arguments_t& go) {
  search_limits_t limits;
  if (go.depth) limits.depth = int(std::min<int64_t>(go.depth, ROOT_DEPTH_CAP));
  // A mate in N moves is 2N - 1 plies away; a little more depth lets the search confirm it.
  else if (go.mate) limits.depth = int(std::min<int64_t>(2 * go.mate + 1, ROOT_DEPTH_CAP));
  limits.nodes = uint64_t(go.nodes);
  limits.move_time_ms = int32_t(go.move_time_ms);
  limits.clock = go.white_time_ms >= 0 || go.black_time_ms >= 0;
  limits.time_left_ms[WHITE] = int32_t(std::max<int64_t>(go.white_time_ms, 0));
  limits.time_left_ms[BLACK] = int32_t(std::max<int64_t>(go.black_time_ms, 0));
  limits.increment_ms[WHITE] = int32_t(go.white_increment_ms);
  limits.increment_ms[BLACK] = int32_t(go.black_increment_ms);
  limits.moves_to_go = int32_t(go.moves_to_go);
  bool limited = limits.clock || go.move_time_ms || go.depth || go.nodes || go.mate;
  limits.infinite = go.infinite || (!limited && !go.ponder);
  limits.ponder = go.ponder;
  return limits;
}

void send_bestmove(const search_outcome_t& outcome) {
  char best[LONG_ALGEBRAIC_SIZE], reply[LONG_ALGEBRAIC_SIZE];
  move_t move = outcome.best_move;
  if (!outcome.played && legal_moves.count > 0) {
    // No search could run (no memory for a longer game): the GUI still wants a move.
    move = legal_moves.moves[0];
    out_printf("info string no search could run; the first legal move is played\n");
  }
  if (outcome.played && outcome.ponder_move)
    out_printf("bestmove %s ponder %s\n", long_algebraic_text(move, best), long_algebraic_text(outcome.ponder_move, reply));
  else
    out_printf("bestmove %s\n", long_algebraic_text(move, best));
}

}  // namespace

void uci_report(game_t*, const search_report_t* report) {
  bool bound = report->bound == BOUND_UPPER || report->bound == BOUND_LOWER;
  if (report->moment == REPORT_ROOT_MOVE && !bound) return;
  // A search may find more lines than MultiPV asks for (a limited strength chooses among
  // several); the front end shows the ones asked for.
  if (report->rank > std::max(multi_pv, 1)) return;
  char text[UCI_INFO_SIZE];
  out_printf("%s", uci_info_text(report, text));
  int moves;
  if (active.mate_moves && !bound && uci_mate_moves(report->score, &moves) && moves > 0 &&
      moves <= active.mate_moves)
    active.mate_found = true;
}

void uci_go(const char* arguments) {
  if (!current_game && !new_game_record()) {
    out_printf("info string out of memory for the game; no search\nbestmove 0000\n");
    return;
  }
  if (!has_position()) {
    out_printf("info string go: no position (the last one was refused); no search\nbestmove 0000\n");
    return;
  }
  game_t* game = current_game;
  read_go_arguments(arguments, &legal_moves, &go);
  if (go.problem[0]) out_printf("info string %s\n", go.problem);
  if (go.search_moves_given && go.search_moves.count == 0)
    out_printf("info string go: searchmoves names no legal move; every move is searched\n");
  else if (go.search_moves_given)
    restrict_root_moves(go.search_moves.moves, go.search_moves.count);
  search_limits_t limits = limits_of(go);
  active = {limits.infinite || limits.ponder, limits.ponder, false, int(go.mate), false};
  game->input_check = search_input;
  root_board = game->board;
  // UCI has no draw claim: a game the rules already draw goes on until the GUI ends it.
  game->search_drawn_root = 1;
  // "go infinite" (and "go" without a limit) is analysis, which runs at full strength.
  const int level = strength_level();
  if (limits.infinite) set_strength(STRENGTH_FULL);
  search_outcome_t outcome = run_search(game, limits);
  set_strength(level);
  if (outcome.played) take_back(game);  // the position stays what "position" set
  include_all_root_moves();
  wait_for_stop(game);
  send_bestmove(outcome);
}
