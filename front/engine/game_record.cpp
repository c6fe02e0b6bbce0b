#include "front/engine/game_record.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval/eval_tables.h"
#include "front/output.h"
#include "game/attacks.h"
#include "game/fen.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "platform/platform.h"
#include "search/root_exclusion.h"

game_t* current_game = nullptr;
game_t* (*game_constructor)() = chess_setup;
size_t memory_entries = DEFAULT_TT_ENTRIES;
movelist_t legal_moves;

namespace {

bool position_refused = false;  // the last FEN set up on the current game was refused

// A table may take at most half of the machine's memory: the system would hand out more only
// lazily and fail later, by swapping or by ending the engine, when the table fills.
uint64_t memory_cap_slots() {
  uint64_t bytes = physical_memory_bytes();
  return bytes ? bytes / 2 / TT_SLOT_BYTES : UINT64_MAX;
}

// Slots for a request: the power of two at or below it (and within the memory cap), at least one.
uint64_t requested_slots(size_t entries) { return std::bit_floor(uint64_t(entries ? entries : 1)); }
uint64_t table_slots(size_t entries) {
  uint64_t cap = memory_cap_slots();
  return std::bit_floor(std::min(requested_slots(entries), cap > 0 ? cap : 1));
}

// A fresh game record of the chosen variant, with its start position and a table of the size
// memory_entries asks for (the reset creates it); null on failure.
game_t* construct_game() {
  game_t* game = game_constructor();
  if (!game) return nullptr;
  game->tt_entries = size_t(table_slots(memory_entries));
  if (game_reset(game)) return game;
  game_free(game);
  return nullptr;
}

struct variant_name_t {
  const char* name;
  game_t* (*setup)();
};
constexpr variant_name_t VARIANT_NAMES[] = {
    {"chess", chess_setup},     {"berolina", berolina_setup},        {"seirawan", seirawan_setup},
    {"spartan", spartan_setup}, {"fischerandom", fischerandom_setup},
};

bool is_legal_move(move_t move) {
  for (int i = 0; i < legal_moves.count; i++)
    if (legal_moves.moves[i] == move) return true;
  return false;
}

}  // namespace

void start_engine() {
  init_format_buffer();
  init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
  init_square_names(8, 8);
  init_evaluation();
  init_hash_keys();
  reset_print_hooks();
  set_default_print_hook(nullptr);
  set_default_post_hook(out_printf);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stdin, nullptr, _IONBF, 0);
}

bool set_tt_size(game_t* game, size_t entries) {
  if (!game) return true;
  uint64_t wanted = table_slots(entries);
  tt_destroy(game->tt);
  uint64_t got = wanted;
  game->tt = tt_create_fitting(&got);
  game->tt_entries = size_t(got);
  return got == requested_slots(entries);
}

void set_table_megabytes(uint64_t megabytes) {
  uint64_t entries = megabytes * 1048576 / TT_SLOT_BYTES;
  memory_entries = entries < SIZE_MAX ? size_t(entries) : SIZE_MAX;
  if (current_game) set_tt_size(current_game, memory_entries);
}

uint64_t table_megabytes_cap() {
  uint64_t slots = memory_cap_slots();
  return slots > UINT64_MAX / TT_SLOT_BYTES ? UINT64_MAX >> 20 : slots * TT_SLOT_BYTES >> 20;
}

bool table_short_of_request(const game_t* game) {
  return game->tt_entries < requested_slots(memory_entries);
}

bool choose_variant(const char* name) {
  for (const variant_name_t& variant : VARIANT_NAMES) {
    if (std::strcmp(variant.name, name) != 0) continue;
    game_constructor = variant.setup;
    return true;
  }
  return false;
}

bool has_position() { return current_game && !position_refused; }

bool new_game_record() {
  free_current_game();
  position_refused = false;
  include_all_root_moves();
  current_game = construct_game();
  refresh_legal_moves();
  return current_game != nullptr;
}

fen_error_t set_position_fen(const char* fen, fen_source_t source) {
  fen_error_t error = read_fen(current_game, fen, source);
  position_refused = error != FEN_OK;
  include_all_root_moves();
  refresh_legal_moves();
  return error;
}

void take_back_moves(int count) {
  if (!has_position()) return;
  for (; count > 0 && current_game->ply_count > 0; count--) take_back(current_game);
  include_all_root_moves();
}

move_t find_legal_move(const char* text) {
  parse_result_t parsed = parse_move(&legal_moves, text);
  return parsed.status == PARSE_FOUND ? parsed.move : 0;
}

bool play_move(move_t move) {
  if (!has_position() || !move || !is_legal_move(move)) return false;
  if (!game_reserve_history(current_game)) return false;
  make_move(current_game, move);
  include_all_root_moves();
  refresh_legal_moves();
  return true;
}

// Only the legal moves: "moves" and "lift" offer nothing that move entry would refuse.
void refresh_legal_moves() {
  movelist_clear(&legal_moves);
  if (!has_position()) return;
  generate_all_moves(&legal_moves, &current_game->board, current_game->board.side_to_move);
  if (game_reserve_history(current_game)) keep_legal_moves(current_game, &legal_moves);
}

void free_current_game() {
  game_free(current_game);
  current_game = nullptr;
  movelist_clear(&legal_moves);
}

void quit_program() {
  free_current_game();
  free_format_buffer();
  std::exit(0);
}
