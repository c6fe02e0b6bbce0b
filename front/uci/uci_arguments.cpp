/*
 * Splits the text after a UCI command into blank-separated words and fills one plain record per
 * command. next_word moves a cursor through the text. Each reader resets its record first, because
 * note_problem writes only while the problem text is empty. The "go" reader dispatches word by
 * word, with a table for the words that take a number. The "position" and "setoption" readers look
 * for the keyword that ends their free text and copy the FEN or name from before it.
 */
#include "front/uci/uci_arguments.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "front/numbers.h"
#include "game/long_algebraic.h"

namespace {

constexpr int WORD_SIZE = 64;
// The search limits narrow the fields held to this to 32 bits, so larger numbers are cut down here
// first; only the node count keeps 64 bits.
constexpr int64_t INT32_LIMIT = 2147483647;
constexpr int64_t INT64_LIMIT = INT64_MAX;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* text) {
  while (is_blank(*text)) text++;
  return text;
}

// Keep the first problem only.
void note_problem(char* problem, const char* format, ...) __attribute__((format(printf, 2, 3)));
void note_problem(char* problem, const char* format, ...) {
  if (problem[0]) return;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(problem, UCI_PROBLEM_SIZE, format, arguments);
  va_end(arguments);
}

// A decimal integer, optionally negative (no "+": UCI numbers are plain), held within
// [-limit, limit]; false when the word is no integer.
bool read_integer(const char* word, int64_t limit, int64_t* value) {
  if (*word == '+') return false;
  number_read_t number = read_only_number(word, -limit, limit);
  if (number.status == NUMBER_BAD) return false;
  *value = number.value;
  return true;
}

// The "go" words that take a number: the field, the largest value, and whether a negative value
// is a value (a clock that has run out) rather than a mistake.
struct number_word_t {
  const char* word;
  int64_t go_arguments_t::*field;
  int64_t limit;
  bool negative_is_zero;
};

const number_word_t NUMBER_WORDS[] = {
    {"wtime", &go_arguments_t::white_time_ms, INT32_LIMIT, true},
    {"btime", &go_arguments_t::black_time_ms, INT32_LIMIT, true},
    {"winc", &go_arguments_t::white_increment_ms, INT32_LIMIT, true},
    {"binc", &go_arguments_t::black_increment_ms, INT32_LIMIT, true},
    {"movestogo", &go_arguments_t::moves_to_go, INT32_LIMIT, false},
    {"movetime", &go_arguments_t::move_time_ms, INT32_LIMIT, false},
    {"depth", &go_arguments_t::depth, INT32_LIMIT, false},
    {"nodes", &go_arguments_t::nodes, INT64_LIMIT, false},
    {"mate", &go_arguments_t::mate, INT32_LIMIT, false},
};

const number_word_t* find_number_word(const char* word) {
  for (const number_word_t& row : NUMBER_WORDS)
    if (std::strcmp(row.word, word) == 0) return &row;
  return nullptr;
}

// read_number and read_search_moves both stop at these words. A word added to read_go_arguments
// must be known here too, or they would swallow it as a bad number or an illegal move.
bool is_go_word(const char* word) {
  return find_number_word(word) || std::strcmp(word, "infinite") == 0 ||
         std::strcmp(word, "ponder") == 0 || std::strcmp(word, "searchmoves") == 0;
}

void read_number(const char** text, const number_word_t& row, go_arguments_t* go) {
  char word[WORD_SIZE];
  const char* before = *text;
  // A missing number must not cost the next argument: in "wtime btime 500" the cursor goes back
  // before "btime", which then gets its 500, and the white clock stays at -1.
  if (!next_word(text, word, sizeof word) || is_go_word(word)) {
    *text = before;
    note_problem(go->problem, "go: %s needs a number", row.word);
    return;
  }
  int64_t value;
  if (!read_integer(word, row.limit, &value)) {
    note_problem(go->problem, "go: %s needs a number, not \"%s\"", row.word, word);
  } else if (value <= 0 && !row.negative_is_zero) {
    note_problem(go->problem, "go: %s needs a number above 0, not %s", row.word, word);
  } else {
    // "wtime -50" stores 0, since -1 would mean that no clock was given.
    go->*row.field = value < 0 ? 0 : value;
  }
}

bool listed(const movelist_t* list, move_t move) {
  for (int i = 0; i < list->count; i++)
    if (list->moves[i] == move) return true;
  return false;
}

// The moves after "searchmoves", up to the next "go" word.
void read_search_moves(const char** text, const movelist_t* legal, go_arguments_t* go) {
  // Set even if no move turns out legal, so the caller can tell that from no "searchmoves" at all.
  go->search_moves_given = true;
  char word[WORD_SIZE];
  // `before` holds the place ahead of each word, so a "go" word that ends the list can be handed
  // back to read_go_arguments.
  for (const char* before = *text; next_word(text, word, sizeof word); before = *text) {
    if (is_go_word(word)) {
      *text = before;
      return;
    }
    move_t move = find_long_algebraic(legal, word);
    if (!move)
      note_problem(go->problem, "go: searchmoves: %s is no legal move here", word);
    else if (!listed(&go->search_moves, move))
      movelist_add(&go->search_moves, move);
  }
}

}  // namespace

bool next_word(const char** text, char* word, int size) {
  const char* start = skip_blanks(*text);
  const char* end = start;
  while (*end && !is_blank(*end)) end++;
  *text = end;
  // The cursor is at the end of the text by now, and `word` is left as it was.
  if (end == start) return false;
  std::snprintf(word, size_t(size), "%.*s", int(end - start), start);
  return true;
}

void read_go_arguments(const char* text, const movelist_t* legal, go_arguments_t* go) {
  *go = go_arguments_t{};
  go->problem[0] = '\0';
  movelist_clear(&go->search_moves);
  char word[WORD_SIZE];
  // Arguments may come in any order, and a number given twice keeps the later valid one.
  while (next_word(&text, word, sizeof word)) {
    if (const number_word_t* row = find_number_word(word))
      read_number(&text, *row, go);
    else if (std::strcmp(word, "infinite") == 0)
      go->infinite = true;
    else if (std::strcmp(word, "ponder") == 0)
      go->ponder = true;
    else if (std::strcmp(word, "searchmoves") == 0)
      read_search_moves(&text, legal, go);
    else
      note_problem(go->problem, "go: unknown argument \"%s\"", word);
  }
}

namespace {

// The text from `start` to `end` without blanks at either end into `out` of `size`; false when it
// does not fit.
bool copy_trimmed(const char* start, const char* end, char* out, int size) {
  start = skip_blanks(start);
  while (end > start && is_blank(end[-1])) end--;
  // `size` counts the terminator, so a 512-byte field takes 511 characters. A longer text is
  // refused, not cut, as part of a FEN or name would mean something else.
  if (end - start >= size) return false;
  std::snprintf(out, size_t(size), "%.*s", int(end - start), start);
  return true;
}

// The first place in `text` where `word` stands as a whole word, or null.
const char* find_word(const char* text, const char* word) {
  size_t length = std::strlen(word);
  // A hit inside a longer word is passed over: in "removes moves" the hit at 2 fails and the one
  // at 8 is returned.
  for (const char* at = std::strstr(text, word); at; at = std::strstr(at + 1, word)) {
    bool starts = at == text || is_blank(at[-1]);
    bool ends = at[length] == '\0' || is_blank(at[length]);
    if (starts && ends) return at;
  }
  return nullptr;
}

}  // namespace

void read_position_arguments(const char* text, position_arguments_t* position) {
  *position = position_arguments_t{};
  const char* moves_word = find_word(text, "moves");
  const char* end = moves_word ? moves_word : text + std::strlen(text);
  // Points into the caller's text, which must stay unchanged while the record is in use.
  position->moves = moves_word ? moves_word + std::strlen("moves") : nullptr;
  char word[WORD_SIZE];
  const char* rest = text;
  // If "moves" comes first, as in "moves e2e4", `end` is at 0 and `rest` at 5: the word just read
  // lies beyond the part that may name a position.
  if (!next_word(&rest, word, sizeof word) || rest > end) {
    note_problem(position->problem, "position: startpos or fen expected");
  } else if (std::strcmp(word, "startpos") == 0) {
    position->start_position = true;
    // Only blanks may lie between: "startpos x moves e2e4" stops at the x, short of `end`, and
    // stays invalid.
    position->valid = skip_blanks(rest) == end;
    if (!position->valid) note_problem(position->problem, "position: only moves may follow startpos");
  } else if (std::strcmp(word, "fen") == 0) {
    if (!copy_trimmed(rest, end, position->fen, sizeof position->fen))
      note_problem(position->problem, "position: the FEN is too long");
    else if (position->fen[0] == '\0')
      note_problem(position->problem, "position: fen needs a FEN");
    else
      position->valid = true;
  } else {
    note_problem(position->problem, "position: startpos or fen expected, not \"%s\"", word);
  }
}

void read_setoption_arguments(const char* text, setoption_arguments_t* option) {
  *option = setoption_arguments_t{};
  char word[WORD_SIZE];
  const char* rest = text;
  if (!next_word(&rest, word, sizeof word) || std::strcmp(word, "name") != 0) {
    note_problem(option->problem, "setoption: name expected");
    return;
  }
  // The first whole word "value" ends the name, so a name cannot contain it; later ones belong to
  // the value. "name Clear Hash" has none, and its name runs to the end of the text.
  const char* value_word = find_word(rest, "value");
  const char* name_end = value_word ? value_word : rest + std::strlen(rest);
  if (!copy_trimmed(rest, name_end, option->name, sizeof option->name)) {
    note_problem(option->problem, "setoption: the name is too long");
    return;
  }
  if (option->name[0] == '\0') {
    note_problem(option->problem, "setoption: the name is missing");
    return;
  }
  if (value_word) {
    const char* value = value_word + std::strlen("value");
    if (!copy_trimmed(value, value + std::strlen(value), option->value, sizeof option->value)) {
      note_problem(option->problem, "setoption: the value is too long");
      return;
    }
    // A blank value still counts as given, with `value` empty.
    option->has_value = true;
  }
  option->valid = true;
}
