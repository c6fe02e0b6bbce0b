// The arguments of the UCI commands that carry some: "go", "position" and "setoption". Each
// reader fills a plain record. What it cannot use is left out and named in `problem` (the first
// such thing; empty when everything was fine); the rest still counts. Numbers too large for their
// field are taken as the largest value it holds.
#pragma once
#include <cstdint>

#include "movegen/generator.h"

constexpr int UCI_PROBLEM_SIZE = 200;

struct go_arguments_t {
  int64_t white_time_ms = -1;  // "wtime", -1 when not given; a negative time counts as 0
  int64_t black_time_ms = -1;  // "btime"
  int64_t white_increment_ms = 0;
  int64_t black_increment_ms = 0;
  int64_t moves_to_go = 0;     // 0: not given
  int64_t move_time_ms = 0;    // 0: not given
  int64_t depth = 0;           // plies, 0: not given
  int64_t nodes = 0;           // 0: not given
  int64_t mate = 0;            // moves, 0: not given
  bool infinite = false;
  bool ponder = false;
  bool search_moves_given = false;
  movelist_t search_moves;     // "searchmoves": the legal moves it names, each once
  char problem[UCI_PROBLEM_SIZE];
};

// Read what follows "go"; `legal` holds the legal moves that "searchmoves" may name.
void read_go_arguments(const char* text, const movelist_t* legal, go_arguments_t* go);

constexpr int UCI_FEN_SIZE = 512;

struct position_arguments_t {
  bool valid;                 // "startpos" or "fen" with a FEN was found
  bool start_position;        // "startpos"; else `fen`
  char fen[UCI_FEN_SIZE];
  const char* moves;          // inside the text: the moves after "moves" (null when none)
  char problem[UCI_PROBLEM_SIZE];
};

// Read what follows "position": "startpos" or "fen FEN", then optionally "moves M...".
void read_position_arguments(const char* text, position_arguments_t* position);

constexpr int UCI_OPTION_NAME_SIZE = 128;
constexpr int UCI_OPTION_VALUE_SIZE = 512;

struct setoption_arguments_t {
  bool valid;      // a name was found
  bool has_value;  // "value" was given (a button has none)
  char name[UCI_OPTION_NAME_SIZE];    // as given, inner blanks kept
  char value[UCI_OPTION_VALUE_SIZE];  // as given, inner blanks kept
  char problem[UCI_PROBLEM_SIZE];
};

// Read what follows "setoption": "name N [value V]"; the name ends at the word "value".
void read_setoption_arguments(const char* text, setoption_arguments_t* option);

// The next blank-separated word of `*text` into `word` (at most `size` - 1 characters, a longer
// word is cut), moving `*text` past it; false when only blanks are left.
bool next_word(const char** text, char* word, int size);
