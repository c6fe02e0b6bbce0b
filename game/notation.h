// Move texts (coordinate and SAN) and matching typed moves against a legal list.
#pragma once
#include "game/game.h"
#include "game/move_list.h"

constexpr int MOVE_TEXT_SIZE = 256;
extern const char* const file_letters[16];
extern const char* const rank_texts[16];

// Name of a square ("??" where none is set) and the notation letter of an entry's piece type.
const char* square_name(int square);
char letter_of(unsigned entry);
// Square of a file letter and a rank digit ("e3"), or -1; reads at most two characters and none
// past a terminating nul.
int parse_square(const char* text);

// Coordinate text into `buffer` (at least MOVE_TEXT_SIZE) or, when null, a static buffer.
const char* move_to_text(move_t move, char* buffer);
// SAN text. `moves` are the moves of the side to move in `game`, pseudo-legal or legal (a rival
// that leaves its own side in check is passed over); the origin is disambiguated among them.
// Either may be null: no disambiguation then.
const char* move_to_san(game_t* game, const movelist_t* moves, move_t move, char* buffer);

enum parse_status_t { PARSE_FOUND, PARSE_NOT_FOUND, PARSE_BAD_LETTER };
struct parse_result_t {
  parse_status_t status;
  move_t move;  // valid when status is PARSE_FOUND
};
parse_result_t parse_move(const movelist_t* list, const char* text);
