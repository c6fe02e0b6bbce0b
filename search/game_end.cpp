/*
 * Turns the caller's legal-move count and the draw tests into one verdict, the first match
 * winning.
 */
#include "search/game_end.h"

game_end_t judge_game_end(const game_t* game, int legal_count) {
  const board_t* b = &game->board;
  if (legal_count == 0 && !b->in_check) return GAME_STALEMATE;
  // Stalemate has returned above, so the side to move is in check here.
  if (legal_count == 0)
    return has_several(royal_pieces(b, b->side_to_move)) ? GAME_DUPLE_CHECK : GAME_CHECKMATE;
  if (fifty_move_draw(game)) return GAME_FIFTY_MOVES;
  if (repetition_draw(game)) return GAME_REPETITION;
  if (material_draw(b)) return GAME_MATERIAL;
  return GAME_GOES_ON;
}
