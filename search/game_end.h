// When the rules end a game: no legal move (mate or stalemate), the fifty-move rule, repetition,
// or material that cannot mate. The search stops at these; the front ends tell the result.
#pragma once
#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/game.h"
#include "game/make_move.h"

// A half-move counter above this is a fifty-move draw: nothing is searched.
constexpr int FIFTY_MOVE_PLIES = 99;
// A position seen this many times before on the path since the last irreversible move is a draw.
constexpr unsigned REPETITION_LIMIT = 2;

inline bool fifty_move_draw(const game_t* game) {
  return game->fifty_history[game->ply_count] > FIFTY_MOVE_PLIES;
}
inline bool repetition_draw(const game_t* game) { return count_repetitions(game) > REPETITION_LIMIT; }

// Bare kings, or royal pieces and a single knight, bishop or lieutenant, with nothing in hand
// (a Seirawan piece in hand can still be gated and win).
inline bool material_draw(const board_t* b) {
  if (b->holdings[WHITE] || b->holdings[BLACK]) return false;
  if (!has_several(b->by_side[WHITE]) && !has_several(b->by_side[BLACK])) return true;
  bitboard_t minor = b->by_type[KNIGHT] | b->by_type[BISHOP] | b->by_type[LIEUTENANT];
  bitboard_t royal = b->by_type[KING] | b->by_type[SECOND_KING];
  return minor && !has_several(minor) && b->occupied == (royal | minor);
}

enum game_end_t {
  GAME_GOES_ON,
  GAME_CHECKMATE,
  GAME_DUPLE_CHECK,  // mate of a side with two kings, both attacked
  GAME_STALEMATE,
  GAME_FIFTY_MOVES,
  GAME_REPETITION,
  GAME_MATERIAL,
};

// How the game stands in the game's position, whose side to move has `legal_count` legal moves.
// A move without reply is judged first: a mate given by the fiftieth move is a mate.
game_end_t judge_game_end(const game_t* game, int legal_count);
