#include "front/uci/uci_queries.h"

#include "front/engine/game_record.h"
#include "front/engine/marked_san.h"
#include "front/engine/probe_record.h"
#include "front/output.h"
#include "front/uci/uci_arguments.h"
#include "game/fen_write.h"
#include "game/long_algebraic.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "movegen/move_lists.h"
#include "search/game_end.h"

namespace {

constexpr int MOVE_WORD_SIZE = 64;

// The reason of each game_end_t, in its order.
const char* const END_REASONS[] = {
    "none", "checkmate", "duple check", "stalemate", "fifty moves", "repetition", "insufficient material",
};
static_assert(sizeof END_REASONS / sizeof *END_REASONS == GAME_MATERIAL + 1, "a reason for every end");

// The probe record for the current game's variant; an info string when there is no memory for it.
game_t* question_record() {
  game_t* probe = probe_record(current_game);
  if (!probe) out_printf("info string out of memory for the question\n");
  return probe;
}

// The probe record for a FEN of the chosen variant. Before any game exists a record of the
// variant is made for its start position alone and freed again, so the question leaves none.
game_t* fen_question_record() {
  if (current_game) return question_record();
  game_t* variant = game_constructor();
  game_t* probe = variant ? probe_record(variant) : nullptr;
  if (variant) game_free(variant);
  if (!probe) out_printf("info string out of memory for the question\n");
  return probe;
}

}  // namespace

bool position_at_hand(const char* command) {
  if (has_position()) return true;
  if (current_game)
    out_printf("info string %s: no position (the last one was refused)\n", command);
  else
    out_printf("info string %s: no position yet\n", command);
  return false;
}

void query_legal(const char*) {
  if (!position_at_hand("legal")) return;
  out_printf("legal");
  char uci[LONG_ALGEBRAIC_SIZE], san[MOVE_TEXT_SIZE];
  for (int i = 0; i < legal_moves.count; i++) {
    move_t move = legal_moves.moves[i];
    out_printf(" %s:%s", long_algebraic_text(move, uci), marked_san(current_game, &legal_moves, move, san));
  }
  out_printf("\n");
}

void query_result(const char*) {
  if (!position_at_hand("result")) return;
  game_end_t end = judge_game_end(current_game, legal_moves.count);
  if (end == GAME_GOES_ON) {
    out_printf("result none\n");
    return;
  }
  // A mate is lost by the side to move; every other end is a draw.
  bool mate = end == GAME_CHECKMATE || end == GAME_DUPLE_CHECK;
  const char* score = !mate ? "1/2-1/2" : current_game->board.side_to_move == WHITE ? "0-1" : "1-0";
  out_printf("result %s %s\n", score, END_REASONS[end]);
}

void query_incheck(const char*) {
  if (position_at_hand("incheck")) out_printf("incheck %s\n", current_game->board.in_check ? "yes" : "no");
}

void query_checkfen(const char* arguments) {
  game_t* probe = fen_question_record();
  if (!probe) return;
  fen_error_t error = read_fen(probe, arguments, FEN_FROM_UCI);
  if (error != FEN_OK) {
    out_printf("checkfen error %s\n", fen_error_text(error));
    return;
  }
  char text[FEN_TEXT_SIZE];
  write_fen(probe, text, sizeof text);
  out_printf("checkfen ok %s\n", text);
}

void query_san(const char* arguments) {
  if (position_at_hand("san")) answer_san(&current_game->board, arguments);
}

void answer_san(const board_t* root, const char* moves) {
  game_t* probe = question_record();
  if (!probe) return;
  set_probe_board(probe, root);
  out_printf("san");
  char word[MOVE_WORD_SIZE], san[MOVE_TEXT_SIZE];
  movelist_t legal;
  while (next_word(&moves, word, sizeof word)) {
    generate_legal_moves(probe, &legal);
    move_t move = find_long_algebraic(&legal, word);
    if (!move || !game_reserve_history(probe)) break;
    out_printf(" %s", marked_san(probe, &legal, move, san));
    make_move(probe, move);
  }
  out_printf("\n");
}
