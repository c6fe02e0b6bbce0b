/*
 * Translates between rows of the engine's option table and XBoard's text. Outward, a row becomes
 * one feature line whose value part depends on the row's kind. Inward, a command is split into
 * name and value, the row is looked up, and set_option decides whether the value fits. Neither
 * direction keeps anything between calls.
 */
#include "front/xboard/xboard_options.h"

#include <cstdio>
#include <cstring>

#include "front/output.h"
#include "front/xboard/commands.h"

namespace {

// What follows the option's name and kind in its feature line.
void write_setting(const option_row_t& row, char* text, size_t size) {
  switch (row.kind) {
    case OPTION_SPIN:
      std::snprintf(text, size, " %lld %lld %lld", (long long)row.value, (long long)row.min,
                    (long long)option_max(row));
      return;
    case OPTION_CHECK: std::snprintf(text, size, " %d", row.value ? 1 : 0); return;
    case OPTION_STRING: std::snprintf(text, size, " %s", row.text); return;
    case OPTION_BUTTON: text[0] = '\0'; return;
    case OPTION_COMBO: {
      size_t n = 0;
      text[0] = '\0';
      // snprintf returns the length it wanted to write, so after a cut n can pass size; testing n
      // < size first keeps size - n from wrapping. Choices A and B with value 1 give " A /// *B".
      for (int i = 0; row.choices[i] && n < size; i++)
        n += size_t(std::snprintf(text + n, size - n, "%s%s%s", i ? " /// " : " ", i == row.value ? "*" : "",
                                  row.choices[i]));
      return;
    }
  }
}

constexpr const char* KIND_WORDS[] = {"spin", "check", "combo", "button", "string"};  // by option_kind_t

}  // namespace

const char* xboard_option_feature(const option_row_t& row, char* buffer) {
  char setting[OPTION_FEATURE_SIZE];
  write_setting(row, setting, sizeof setting);
  std::snprintf(buffer, OPTION_FEATURE_SIZE, "feature option=\"%s -%s%s\"\n", row.name, KIND_WORDS[row.kind],
                setting);
  return buffer;
}

bool command_option(const char* line) {
  char name[OPTION_FEATURE_SIZE];
  const char* text = argument_after(line, 7);
  const char* equals = std::strchr(text, '=');
  // Without an equals sign, as for a button, all the text is the name. Only the first sign splits,
  // so a value may contain others.
  size_t length = equals ? size_t(equals - text) : std::strlen(text);
  std::snprintf(name, sizeof name, "%.*s", int(length), text);
  const option_row_t* row = find_option(name);
  if (!row) return true;
  const char* value = equals ? equals + 1 : "";
  // XBoard sends a check as 1 or 0.
  if (row->kind == OPTION_CHECK && std::strcmp(value, "1") == 0) value = "true";
  if (row->kind == OPTION_CHECK && std::strcmp(value, "0") == 0) value = "false";
  char error[OPTION_ERROR_SIZE];
  if (!set_option(name, value, error)) out_printf("telluser %s\n", error);
  return true;
}
