#include "front/engine_turn.h"

#include "front/game_commands.h"
#include "front/input_poll.h"
#include "front/move_reply.h"
#include "front/output.h"
#include "front/search_commands.h"
#include "front/search_handlers.h"
#include "game/make_move.h"
#include "search/bookkeeping.h"
#include "search/ponder.h"
#include "search/root_search.h"

engine_settings_t engine;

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
  } else if (game->fifty_history[game->ply_count] > FIFTY_MOVE_PLIES) {
    out_printf("1/2-1/2 {Draw by 50 move rule}\n");
  } else {
    out_printf("1/2-1/2 {Draw by repetition rule}\n");
  }
}

void count_down_moves_to_go(game_t* game) {
  if (game->moves_to_go == 0) return;
  if (--game->moves_to_go == 0) game->moves_to_go = game->moves_per_control;
}

// While the engine thinks on its own move, the clock test below the root also looks at waiting
// input, so that "?", a move or "force" is answered within a few thousand nodes rather than at
// the end of an iteration.
game_callback_t clock_time_up = nullptr;

bool clock_or_input_up(game_t* game) {
  if (clock_time_up && clock_time_up(game)) return true;
  return input_waiting() && search_input_handler(game);
}

void think(game_t* game) {
  if (engine.nps_setting >= 0 && engine.st_seconds == 0) {
    out_printf("telluser Warning: specifying NPS without fixed time per move is not implemented\n");
    game->node_limit = uint64_t(engine.nps_setting);
  }
  game->pondering = 0;
  clock_time_up = game->time_up;
  game->time_up = clock_or_input_up;
  int played = search_root(game, engine.search_depth_limit);
  game->time_up = clock_time_up;
  if (!played) {
    send_result(game);
    return;
  }
  send_move_line(game->move_history[game->ply_count - 1]);
  count_down_moves_to_go(game);
}

}  // namespace

void reset_engine_settings() {
  engine = {BLACK, true, ROOT_DEPTH_CAP, -1, 0, false};
  forget_time_control();
}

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
  return engine.ponder_enabled && game && game->ponder_move && engine.engine_active &&
         !game->analysing && game->board.side_to_move != engine.engine_side;
}

void engine_turn() {
  game_t* game = current_game;
  if (!game || !engine.engine_active) return;
  if (game->board.side_to_move == engine.engine_side) {
    game->input_check = search_input_handler;
    think(game);
  } else if (ponder_pending()) {
    game->input_check = search_input_handler;
    ponder(game);
  }
}

void analysis_step() {
  game_t* game = current_game;
  if (!game || !game->analysing) return;
  game->input_check = analysis_input_handler;
  run_analysis(game);
}
