// The one current game record both protocols play on: the chosen variant, the table size asked
// for, new games, positions from FEN and from moves, and the legal moves of the side to move.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/fen.h"
#include "game/game.h"
#include "movegen/generator.h"
#include "search/tt.h"

extern game_t* current_game;               // null until a command creates one
extern game_t* (*game_constructor)();      // the chosen variant's set-up
extern size_t memory_entries;              // table entries requested ("memory", "Hash")
extern movelist_t legal_moves;             // moves of the side to move, refreshed after every command

constexpr uint64_t TT_SLOT_BYTES = sizeof(hash_entry_t);

// Build the process-wide tables, allocate the format buffer, install the default output hooks
// and make the standard streams unbuffered.
void start_engine();

// Round down to a power of two (0 becomes 1), within half the machine's memory, and recreate the
// table; keeps a working table when the size cannot be had and returns false then (the table is
// smaller than asked). Does nothing without a game.
bool set_tt_size(game_t* game, size_t entries);
// Ask for a table of `megabytes` (for the current game too, when there is one).
void set_table_megabytes(uint64_t megabytes);
// The largest table in megabytes: half the machine's memory.
uint64_t table_megabytes_cap();
// The game's table holds fewer entries than memory_entries asks for.
bool table_short_of_request(const game_t* game);

// The variant the next new game plays: "chess", "berolina", "seirawan", "spartan" or
// "fischerandom"; false (and no change) for any other name.
bool choose_variant(const char* name);
// Replace the current game by a fresh one of the chosen variant at its start position and
// refresh the legal moves; false (and no game) when it cannot be had.
bool new_game_record();
// Set up a FEN on the current game (which must exist) and refresh its legal moves. A text that is
// no sound position of the variant leaves the game record as it was but without a position: no
// moves, no search, until a new game or an accepted FEN. Returns why the text was refused.
// `source`: who wrote the text, which decides some readings (game/fen.h).
fen_error_t set_position_fen(const char* fen, fen_source_t source);
// The current game exists and has a position: no FEN was refused since it was created or set up.
bool has_position();
// Take back up to `count` moves of the current game (none without one).
void take_back_moves(int count);
// The move of legal_moves that `text` names (coordinates, O-O/O-O-O), or 0.
move_t find_legal_move(const char* text);
// Play one of the current game's legal moves and refresh them; false when it is not one of them
// (or the history cannot grow).
bool play_move(move_t move);

// After-command step: regenerate legal_moves for the current game (empty without a position).
void refresh_legal_moves();
// Free the current game (at exit and on "quit").
void free_current_game();
// "quit": free the game and the format buffer, end the program with status 0.
[[noreturn]] void quit_program();
