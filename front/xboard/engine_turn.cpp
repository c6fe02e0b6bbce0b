#include "front/xboard/engine_turn.h"

#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "front/input_poll.h"
#include "front/output.h"
#include "front/kept_lines.h"
#include "front/xboard/move_reply.h"
#include "front/xboard/search_handlers.h"
#include "game/make_move.h"
#include "search/bookkeeping.h"
#include "search/ponder.h"
#include "search/root_exclusion.h"
#include "search/root_search.h"

namespace {

// The result of a game the engine cannot move in. No legal move is tested first: a mate given by
// the move that reaches the fiftieth move is a mate.
void send_result(const game_t* game) {
  if (search_state.root_legal_moves == 0) {
    if (!search_state.root_checkmated)
      out_printf("1/2-1/2 {Stalemate}\n");
    else if (game->board.side_to_move == WHITE)
      out_printf("0-1 {Black mates}\n");
    else
      out_printf("1-0 {White mates}\n");
  } else if (fifty_move_draw(game)) {
    out_printf("1/2-1/2 {Draw by 50 move rule}\n");
  } else {
    out_printf("1/2-1/2 {Draw by repetition rule}\n");
  }
}

// The finished position whose result was sent last: the result is sent once, not again after
// every further command while the engine is to move there.
struct announced_t {
  const game_t* game;
  uint64_t key;
  size_t ply;
};
announced_t announced = {nullptr, 0, 0};

bool result_already_sent(const game_t* game) {
  return announced.game == game && announced.key == game->board.hash_key &&
         announced.ply == game->ply_count;
}

void count_down_moves_to_go(game_t* game) {
  if (game->moves_to_go == 0) return;
  if (--game->moves_to_go == 0) game->moves_to_go = game->moves_per_control;
}

void think(game_t* game) {
  if (result_already_sent(game)) return;
  if (engine.nps_setting >= 0 && engine.st_seconds == 0) {
    out_printf("telluser Warning: specifying NPS without fixed time per move is not implemented\n");
    game->node_limit = uint64_t(engine.nps_setting);
  }
  game->pondering = 0;
  // Input is looked at below the root too: "?", a move or "force" is answered within a few
  // thousand nodes rather than at the end of an iteration.
  leave_out_rook_square_gates(true);
  search_outcome_t outcome = run_search(game, engine.search_depth_limit);
  leave_out_rook_square_gates(false);
  if (take_move_withdrawn()) {
    // A line stopped the search after which the move is not wanted: it is taken back unsent.
    if (outcome.played) take_back(game);
    game->ponder_move = 0;
    return;
  }
  if (!outcome.played) {
    // With every move excluded the search has said so; there is no result to claim.
    if (search_state.root_all_excluded) return;
    send_result(game);
    announced = {game, game->board.hash_key, game->ply_count};
    return;
  }
  include_all_root_moves();  // a new position
  send_move_line(outcome.best_move);
  count_down_moves_to_go(game);
}

}  // namespace

void forget_sent_result() { announced = {nullptr, 0, 0}; }

void send_move_line(move_t move) {
  char text[MOVE_REPLY_SIZE];
  move_reply_text(move, text);
  // A plain move without a promotion letter keeps the blank where the letter would stand.
  bool plain = !move_has_holding_change(move) && !move_is_drop(move) && !move_is_castling(move) &&
               !move_is_promotion(move);
  out_printf("move %s%s\n", text, plain ? " " : "");
}

bool ponder_pending() {
  const game_t* game = current_game;
  return engine.ponder_enabled && has_position() && game->ponder_move && engine.engine_active &&
         !game->analysing && game->board.side_to_move != engine.engine_side;
}

void engine_turn() {
  game_t* game = current_game;
  if (!has_position() || !engine.engine_active) return;
  if (game->board.side_to_move == engine.engine_side) {
    game->input_check = search_input_handler;
    think(game);
  } else if (ponder_pending() && !kept_line_waiting()) {
    // Lines kept during the engine's own search come first (the command loop takes them one by
    // one, then ponders): the ponder search reads only new input and would leave them waiting.
    game->input_check = ponder_input_handler;
    leave_out_rook_square_gates(true);
    ponder(game, input_waiting);
    leave_out_rook_square_gates(false);
    apply_held_limits(game);
  }
}

// Search the position again and again until analysis ends; lines that change the position are
// handled between two searches. While there is nothing to search (a settled result, a finished
// position) it waits for input, taking no processor time.
void analysis_step() {
  game_t* game = current_game;
  if (!has_position() || !game->analysing) return;
  game->input_check = analysis_input_handler;
  while (game->analysing && has_position()) {
    // A kept line is handled before the next search, which reads only new input.
    bool searched = !kept_line_waiting() && !search_state.result_settled && analyse(game, input_waiting);
    if (!kept_line_waiting() && (!searched || search_state.result_settled)) wait_for_input();
    analysis_line_step(game);
  }
  apply_held_limits(game);
}
