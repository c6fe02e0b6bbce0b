// The engine's named options, one table for both protocols: each row has a kind (spin, check,
// combo, button, string), its range or choices and default, the current value, and a setter that
// puts a new value in force. A value is set by name from text; a value that does not fit the row
// is refused with a reason and nothing changes.
#pragma once
#include <cstddef>
#include <cstdint>

enum option_kind_t { OPTION_SPIN, OPTION_CHECK, OPTION_COMBO, OPTION_BUTTON, OPTION_STRING };

constexpr size_t OPTION_TEXT_SIZE = 256;  // a string option's value, with its nul
constexpr size_t OPTION_ERROR_SIZE = 256;

struct option_row_t {
  const char* name;
  option_kind_t kind;
  int64_t default_value = 0;             // spin: the number; check: 0 or 1; combo: the choice's index
  int64_t min = 0, max = 0;              // spin: the range
  int64_t (*max_of)() = nullptr;         // spin: the maximum found at run time (replaces max)
  const char* const* choices = nullptr;  // combo: the choices, null-terminated
  const char* default_text = "";         // string
  void (*apply)(const option_row_t& row) = nullptr;  // puts the value in force; null: only kept
  bool xboard_only = false;              // offered to XBoard alone (UCI has names of its own for it)
  int64_t value = 0;                     // current spin, check or combo value
  char text[OPTION_TEXT_SIZE] = "";      // current string value
};

// The rows, in the order a GUI lists them.
int option_count();
const option_row_t& option_at(int index);
// The row of that name (letter case ignored, as UCI names are), or null.
const option_row_t* find_option(const char* name);
// The largest value a spin row takes.
int64_t option_max(const option_row_t& row);
// A combo row's current choice.
const char* option_choice(const option_row_t& row);

// Set the option `name` from `value` (null counts as empty): a whole number within the range for a
// spin, "true" or "false" for a check, one of the choices for a combo (letter case ignored),
// anything for a button (it is pressed) or a string (at most OPTION_TEXT_SIZE - 1 characters).
// True when the value was taken and applied; else `error` (OPTION_ERROR_SIZE bytes) says why.
bool set_option(const char* name, const char* value, char* error);

// Every row back to its default value, without applying it (start-up and tests).
void reset_options();
