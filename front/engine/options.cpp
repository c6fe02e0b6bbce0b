/*
 * A table of rows drives the options: set_option finds the row by name, read_value turns the text
 * into a number or a reason for refusal, and only an accepted value is stored and handed to the
 * row's setter, if it has one. Setters that depend on several options read them back from the
 * table, so a value must be stored before its setter runs. Defaults are filled in during static
 * initialisation without calling the setters.
 */
#include "front/engine/options.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "front/numbers.h"
#include "game/variants.h"
#include "search/strength.h"
#include "search/root_lines.h"
#include "search/tt.h"

namespace {

constexpr int64_t MEGABYTE = 1048576;

// "memory" caps the table at half the machine's memory; "Hash" has the same cap.
int64_t hash_megabytes_max() {
  // An unknown memory size yields 2^44 - 1 megabytes here, which is cut to 2147483647; a cap of 0
  // becomes 1 so that the range, whose minimum is 1, is not empty.
  uint64_t cap = table_megabytes_cap();
  return cap < 1 ? 1 : cap > uint64_t(INT32_MAX) ? INT32_MAX : int64_t(cap);
}
// The row keeps the number asked for, while the table itself is rounded down to a power of two
// entries.
void apply_hash(const option_row_t& row) { set_table_megabytes(uint64_t(row.value)); }
void apply_clear_hash(const option_row_t&) {
  if (current_game) tt_clear(current_game->tt);
}
void apply_move_overhead(const option_row_t& row) { move_overhead_ms = int32_t(row.value); }
void apply_multi_pv(const option_row_t& row) { multi_pv = int(row.value); }

// UCI limits the strength with a check and a level, XBoard with the level alone (full: no limit),
// which shows the level in force also when the UCI pair set it.
option_row_t* find_row(const char* name);

// UCI_Chess960 turns chess into Fischer random chess, whose "startpos" is the orthodox array;
// the other variants keep their own rules.
constexpr const char* VARIANT_CHOICES[] = {"chess", "berolina", "seirawan", "spartan", nullptr};
// Serves both UCI_Variant and UCI_Chess960 and reads both rows, so the two may be set in either
// order. The choice takes effect with the next new game.
void apply_variant(const option_row_t&) {
  const char* name = VARIANT_CHOICES[find_row("UCI_Variant")->value];
  if (find_row("UCI_Chess960")->value && std::strcmp(name, "chess") == 0) {
    fischerandom_start = ORTHODOX_ARRAY_NUMBER;
    name = "fischerandom";
  }
  choose_variant(name);
}
// Setting UCI_Elo while UCI_LimitStrength is off leaves the engine at full strength; the level is
// just kept in its row. Strength's row is written directly, since going through set_option would
// call set_strength again.
void apply_uci_strength(const option_row_t&) {
  set_strength(find_row("UCI_LimitStrength")->value ? int(find_row("UCI_Elo")->value) : STRENGTH_FULL);
  find_row("Strength")->value = strength_level();
}
void apply_strength(const option_row_t& row) { set_strength(int(row.value)); }

// The rows. To add an option, add a row here: its kind, range or choices, default and setter.
option_row_t OPTIONS[] = {
    {.name = "Hash", .kind = OPTION_SPIN, .default_value = int64_t(DEFAULT_TT_ENTRIES * TT_SLOT_BYTES / MEGABYTE),
     .min = 1, .max_of = hash_megabytes_max, .apply = apply_hash},
    {.name = "Clear Hash", .kind = OPTION_BUTTON, .apply = apply_clear_hash},
    {.name = "Ponder", .kind = OPTION_CHECK},
    {.name = "Move Overhead", .kind = OPTION_SPIN, .default_value = 200, .min = 0, .max = 10000,
     .apply = apply_move_overhead},
    {.name = "MultiPV", .kind = OPTION_SPIN, .default_value = 1, .min = 1, .max = MAX_ROOT_LINES,
     .apply = apply_multi_pv},
    {.name = "UCI_Variant", .kind = OPTION_COMBO, .choices = VARIANT_CHOICES, .apply = apply_variant},
    {.name = "UCI_Chess960", .kind = OPTION_CHECK, .apply = apply_variant},
    {.name = "UCI_LimitStrength", .kind = OPTION_CHECK, .apply = apply_uci_strength},
    {.name = "UCI_Elo", .kind = OPTION_SPIN, .default_value = STRENGTH_FULL, .min = STRENGTH_MIN,
     .max = STRENGTH_FULL, .apply = apply_uci_strength},
    {.name = "Strength", .kind = OPTION_SPIN, .default_value = STRENGTH_FULL, .min = STRENGTH_MIN,
     .max = STRENGTH_FULL, .apply = apply_strength, .xboard_only = true},
};
constexpr int OPTION_COUNT = int(sizeof OPTIONS / sizeof OPTIONS[0]);

bool set_defaults() {
  reset_options();
  return true;
}
// The initialiser is there for its side effect: without it MultiPV, for instance, would start at 0
// instead of 1. It must stay below OPTIONS, because dynamic initialisation within one source file
// runs in order of definition.
[[maybe_unused]] const bool defaults_set = set_defaults();

// The setters above use the result without a null check, so renaming a row they look up means
// changing the name there too.
option_row_t* find_row(const char* name) {
  for (option_row_t& row : OPTIONS)
    if (strcasecmp(row.name, name) == 0) return &row;
  return nullptr;
}

// A whole decimal number, blanks around it allowed; false for anything else or a number too large.
bool read_whole_number(const char* text, int64_t* number) {
  number_read_t read = read_only_number(text, INT64_MIN, INT64_MAX);
  if (read.status != NUMBER_OK) return false;
  *number = read.value;
  return true;
}

// The row's new value from the text; false with the reason in `error`.
bool read_value(const option_row_t& row, const char* value, int64_t* number, char* error) {
  switch (row.kind) {
    case OPTION_SPIN:
      if (!read_whole_number(value, number)) {
        std::snprintf(error, OPTION_ERROR_SIZE, "%s: \"%s\" is not a whole number", row.name, value);
        return false;
      }
      if (*number < row.min || *number > option_max(row)) {
        std::snprintf(error, OPTION_ERROR_SIZE, "%s: %s is out of range %lld..%lld", row.name, value,
                      (long long)row.min, (long long)option_max(row));
        return false;
      }
      return true;
    case OPTION_CHECK:
      if (strcasecmp(value, "true") == 0 || strcasecmp(value, "false") == 0) {
        *number = strcasecmp(value, "true") == 0;
        return true;
      }
      std::snprintf(error, OPTION_ERROR_SIZE, "%s: \"%s\" is neither true nor false", row.name, value);
      return false;
    case OPTION_COMBO:
      // The stored value is the index of the choice: "Seirawan" gives 2 for UCI_Variant.
      for (int i = 0; row.choices[i]; i++)
        if (strcasecmp(row.choices[i], value) == 0) return *number = i, true;
      {
        int n = std::snprintf(error, OPTION_ERROR_SIZE, "%s: \"%s\" is not one of", row.name, value);
        // snprintf returns the length the whole text would need, so n can pass the buffer's end;
        // the size test stops the loop before OPTION_ERROR_SIZE - n wraps around, as 256 - 300
        // would.
        for (int i = 0; row.choices[i] && n > 0 && size_t(n) < OPTION_ERROR_SIZE; i++)
          n += std::snprintf(error + n, OPTION_ERROR_SIZE - size_t(n), "%s %s", i ? "," : "", row.choices[i]);
      }
      return false;
    case OPTION_BUTTON:
      return true;
    case OPTION_STRING:
      // With no buffer and size 0 snprintf just counts: 255 characters pass and 256 are refused,
      // as the nul needs the last byte.
      if (std::snprintf(nullptr, 0, "%s", value) < int(OPTION_TEXT_SIZE)) return true;
      std::snprintf(error, OPTION_ERROR_SIZE, "%s: the value is longer than %zu characters", row.name,
                    OPTION_TEXT_SIZE - 1);
      return false;
  }
  return false;
}

}  // namespace

int option_count() { return OPTION_COUNT; }
const option_row_t& option_at(int index) { return OPTIONS[index]; }
const option_row_t* find_option(const char* name) { return find_row(name); }
int64_t option_max(const option_row_t& row) { return row.max_of ? row.max_of() : row.max; }
// For combo rows only: the other kinds have no choices to index.
const char* option_choice(const option_row_t& row) { return row.choices[row.value]; }

bool set_option(const char* name, const char* value, char* error) {
  if (!value) value = "";
  option_row_t* row = find_row(name);
  if (!row) {
    std::snprintf(error, OPTION_ERROR_SIZE, "no such option: %s", name);
    return false;
  }
  int64_t number = 0;
  if (!read_value(*row, value, &number, error)) return false;
  if (row->kind == OPTION_STRING)
    std::snprintf(row->text, sizeof row->text, "%s", value);
  else if (row->kind != OPTION_BUTTON)
    row->value = number;
  if (row->apply) row->apply(*row);
  return true;
}

void reset_options() {
  for (option_row_t& row : OPTIONS) {
    row.value = row.default_value;
    std::snprintf(row.text, sizeof row.text, "%s", row.default_text);
  }
}
