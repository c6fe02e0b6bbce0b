// The board and the game record: position, per-ply history, search work area, clocks and hooks.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/types.h"

struct hash_table_t;
struct game_t;
struct search_report_t;

// printf-like output function; null means "no output".
using output_hook_t = int (*)(const char* format, ...);
using game_callback_t = bool (*)(game_t* game);
// Receives what the search reports while it runs (search/search_output.h); null: nobody listens.
using report_hook_t = void (*)(game_t* game, const search_report_t* report);

struct board_t {
  bitboard_t by_type[PIECE_TYPE_COUNT];
  bitboard_t by_side[2];
  bitboard_t occupied;
  bitboard_t unmoved;           // squares whose piece has not moved since the set-up
  uint8_t piece_at[SQUARE_COUNT];  // meaningful only where occupied is set
  uint64_t hash_key;
  int32_t side_to_move;
  uint8_t ep_square;            // landing square of an en passant capture; 0 = none
  uint8_t ep_victim;            // square of the pawn captured en passant
  int8_t fifty_counter;
  uint8_t in_check;             // every royal piece of the side to move is attacked
  uint16_t holdings[2];         // bit n: a piece of type n is in hand
};

constexpr int MAX_PLY = 80;                 // depth of the search's per-ply arrays
constexpr size_t INITIAL_HISTORY_PLIES = 1000;
constexpr size_t HISTORY_SEARCH_RESERVE = 256;  // plies kept free above the game for a search
constexpr size_t DEFAULT_TT_ENTRIES = 0x100000;
constexpr int REPETITION_SLOTS = 65536;

struct game_t {
  board_t board;  // first, so clear_board zeroes exactly the board part

  char* start_fen;
  size_t ply_count;
  size_t history_capacity;
  move_t* move_history;
  uint8_t* fifty_history;
  uint8_t* ep_history;
  uint8_t* ep_victim_history;
  uint64_t* key_history;
  bitboard_t* unmoved_history;
  uint8_t* check_history;

  // Search work area: zero at allocation, never cleared by a reset.
  move_t killer[2][MAX_PLY];
  move_t mate_killer[MAX_PLY];
  int32_t history_score[2][PIECE_TYPE_SLOTS][SQUARE_COUNT];
  int32_t history_max;
  move_t pv_table[MAX_PLY][MAX_PLY];
  int32_t pv_length[MAX_PLY];
  int32_t pv_qs_plies[MAX_PLY];
  uint8_t pv_hash_cut[MAX_PLY];

  size_t tt_entries;
  hash_table_t* tt;
  uint8_t repetition_table[REPETITION_SLOTS];

  int32_t time_left[2];
  int32_t increment[2];
  int32_t fixed_time;
  uint64_t search_start;
  int32_t moves_to_go;
  int32_t moves_per_control;
  int32_t extra_time;
  int32_t root_side;
  int32_t root_ply;

  uint64_t node_limit;
  uint8_t pondering;
  move_t ponder_move;
  uint8_t analysing;
  uint8_t search_drawn_root;  // search a root the rules already draw, for a dialogue with no claim
  char* variant_name;

  output_hook_t print_hook;
  output_hook_t post_hook;
  report_hook_t report_hook;
  game_callback_t time_up;
  game_callback_t input_check;
};

// What the search keeps in every record is handled through hooks the search installs as the
// program starts (search/tt.cpp, search/time_control.cpp), since a record may not call up into
// the search; a program without that part of the search leaves its hook null.
struct search_hooks_t {
  hash_table_t* (*make_table)(uint64_t* entries);  // the largest table of at most *entries slots
                                                   // that fits, its size stored back
  void (*release_table)(hash_table_t* table);      // frees a record's table
  game_callback_t fixed_time_up;                   // the time control of a new record
};
extern search_hooks_t search_hooks;

// Zero the whole board part.
void clear_board(board_t* board);

// A zeroed record with its defaults (table size, start text, fixed time of 100 ms), or null.
game_t* game_new();

// Release the record and everything it owns; null is ignored.
void game_free(game_t* game);

// (Re)allocate the seven per-ply arrays zeroed with `plies` slots each; false when out of memory
// (the old arrays are then kept).
bool game_alloc_history(game_t* game, size_t plies);

// Make sure the per-ply arrays hold the current ply, the next move and a full search below it,
// growing them (keeping their contents) when needed. Never called from make or take-back.
// False when the arrays could not grow; the game is then unchanged.
bool game_reserve_history(game_t* game);
