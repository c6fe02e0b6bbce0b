/*
 * Typed text is matched against freshly generated legal moves, and a single fit is played; with
 * none or several the candidates are listed on standard error and the position stays as it was.
 */
#include "front/engine/move_entry.h"

#include <cstdio>

#include "front/engine/typed_move.h"
#include "front/output.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "movegen/move_lists.h"
#include "search/root_exclusion.h"

// "# TITLE: " and the moves in the engine's listing form, on standard error.
static void list_moves(const char* title, const movelist_t* list) {
  char text[MOVE_TEXT_SIZE];
  std::fprintf(stderr, "# %s: ", title);
  for (int i = 0; i < list->count; i++) std::fprintf(stderr, "%s ", move_to_text(list->moves[i], text));
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

bool enter_move(game_t* game, const char* text, bool* ambiguous) {
  if (!text || text[0] == '\0') return false;
  const char* start = text;
  while (*start == ' ') start++;
  if (*start == '\0') return true;
  // Room in the history comes first because make_move below needs it; on failure nothing has been
  // played.
  if (!game_reserve_history(game)) {
    out_printf("telluser Out of memory for the game record; move %s not played\n", start);
    return false;
  }
  movelist_t list;
  generate_legal_moves(game, &list);
  movelist_t fitting;
  typed_status_t status = match_typed_move(&list, start, &fitting);
  if (status == TYPED_NOT_FOUND) list_moves("Legal moves", &list);
  if (status == TYPED_AMBIGUOUS) list_moves("Ambiguous between", &fitting);
  // Written only once the text has been matched: the earlier returns leave *ambiguous untouched,
  // so the caller's starting value counts there.
  if (ambiguous) *ambiguous = status == TYPED_AMBIGUOUS;
  if (status != TYPED_FOUND) return false;
  make_move(game, fitting.moves[0]);
  include_all_root_moves();  // a new position: every move is searched again
  return true;
}
