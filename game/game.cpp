/*
 * Creates, frees and grows the storage of a game record. A new record is zeroed and has neither
 * history arrays nor a table; game_reset in game/fen.cpp adds those and reads the start position.
 * The history is seven parallel arrays indexed by ply, which share one capacity and so are
 * replaced together.
 */
#include "game/game.h"

#include <cstdlib>
#include <cstring>

static const char* const DEFAULT_START_FEN = "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ -";

search_hooks_t search_hooks = {};

void clear_board(board_t* board) { std::memset(board, 0, sizeof *board); }

game_t* game_new() {
  auto* game = static_cast<game_t*>(std::calloc(1, sizeof(game_t)));
  if (!game) return nullptr;
  game->tt_entries = DEFAULT_TT_ENTRIES;
  game->start_fen = strdup(DEFAULT_START_FEN);
  game->fixed_time = 100;  // fixed time per move until a time control is given
  // Copied once here, so a hook installed later does not reach records that already exist.
  game->time_up = search_hooks.fixed_time_up;
  if (!game->start_fen) {
    std::free(game);
    return nullptr;
  }
  return game;
}

static void free_history(game_t* game) {
  std::free(game->move_history);
  std::free(game->fifty_history);
  std::free(game->ep_history);
  std::free(game->ep_victim_history);
  std::free(game->key_history);
  std::free(game->unmoved_history);
  std::free(game->check_history);
}

void game_free(game_t* game) {
  if (!game) return;
  if (game->tt) search_hooks.release_table(game->tt);  // a table exists only where the search made it
  std::free(game->start_fen);
  std::free(game->variant_name);
  free_history(game);
  std::free(game);
}

// Resize one array to `plies` slots, zeroing the slots beyond `keep`. Null on failure (old kept).
template <typename T>
static T* resized(T* old, size_t keep, size_t plies) {
  // Slots past `keep` stay zero from calloc; `keep` may exceed neither the old array's length nor
  // `plies`.
  auto* fresh = static_cast<T*>(std::calloc(plies, sizeof(T)));
  if (fresh && old) std::memcpy(fresh, old, keep * sizeof(T));
  return fresh;
}

static bool resize_history(game_t* game, size_t keep, size_t plies) {
  move_t* moves = resized(game->move_history, keep, plies);
  uint8_t* fifty = resized(game->fifty_history, keep, plies);
  uint8_t* ep = resized(game->ep_history, keep, plies);
  uint8_t* victim = resized(game->ep_victim_history, keep, plies);
  uint64_t* keys = resized(game->key_history, keep, plies);
  bitboard_t* unmoved = resized(game->unmoved_history, keep, plies);
  uint8_t* check = resized(game->check_history, keep, plies);
  // All seven or none: on failure the new arrays go and the record keeps its old ones and their
  // capacity.
  if (!moves || !fifty || !ep || !victim || !keys || !unmoved || !check) {
    std::free(moves), std::free(fifty), std::free(ep), std::free(victim);
    std::free(keys), std::free(unmoved), std::free(check);
    return false;
  }
  free_history(game);
  game->move_history = moves;
  game->fifty_history = fifty;
  game->ep_history = ep;
  game->ep_victim_history = victim;
  game->key_history = keys;
  game->unmoved_history = unmoved;
  game->check_history = check;
  game->history_capacity = plies;
  return true;
}

// Keeps nothing, so earlier history is lost on success.
bool game_alloc_history(game_t* game, size_t plies) { return resize_history(game, 0, plies); }

bool game_reserve_history(game_t* game) {
  // The extra one is the current position's own slot, at index ply_count.
  size_t needed = game->ply_count + 1 + HISTORY_SEARCH_RESERVE;
  if (game->move_history && needed <= game->history_capacity) return true;
  // Doubles until it fits: capacity 256 with 600 needed gives 1024.
  size_t plies = game->history_capacity ? game->history_capacity : INITIAL_HISTORY_PLIES;
  while (plies < needed) plies *= 2;
  return resize_history(game, game->move_history ? game->ply_count + 1 : 0, plies);
}
