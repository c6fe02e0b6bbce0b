/*
 * One record is created on first use and then reused; its start_fen is replaced when the given
 * game's differs, and callers put their own board on it.
 */
#include "front/engine/probe_record.h"

#include <cstdlib>
#include <cstring>

namespace {

game_t* probe = nullptr;

bool same_start(const game_t* game) { return std::strcmp(probe->start_fen, game->start_fen) == 0; }

}  // namespace

game_t* probe_record(const game_t* game) {
  if (!probe) {
    probe = game_new();
    if (probe && !game_alloc_history(probe, INITIAL_HISTORY_PLIES)) {
      game_free(probe);
      probe = nullptr;
    }
    if (!probe) return nullptr;
  }
  if (same_start(game)) return probe;
  // The copy is made before the old text is freed, so a failed strdup leaves the probe with its
  // former start_fen.
  char* start = strdup(game->start_fen);
  if (!start) return nullptr;
  std::free(probe->start_fen);
  probe->start_fen = start;
  return probe;
}

void set_probe_board(game_t* game, const board_t* board) {
  game->board = *board;
  game->ply_count = 0;
  game->fifty_history[0] = uint8_t(board->fifty_counter);
  game->check_history[0] = board->in_check;
}
