/*
 * Shows the engine's option rows to a UCI GUI and applies what the GUI sets. The rows go out in
 * table order, without those meant for XBoard alone, each worded after its kind. A "setoption"
 * goes the other way: the engine layer judges name and value, and a refusal is answered with its
 * text. A change of variant also starts a new game record.
 */
#include "front/uci/uci_options.h"

#include <cinttypes>
#include <cstdio>
#include <strings.h>

#include "front/engine/game_record.h"
#include "front/engine/options.h"
#include "front/output.h"

namespace {

void send_option_line(const option_row_t& row) {
  switch (row.kind) {
    case OPTION_SPIN:
      out_printf("option name %s type spin default %" PRId64 " min %" PRId64 " max %" PRId64 "\n", row.name,
                 row.default_value, row.min, option_max(row));
      return;
    case OPTION_CHECK:
      out_printf("option name %s type check default %s\n", row.name, row.default_value ? "true" : "false");
      return;
    case OPTION_COMBO: {
      char choices[OPTION_ERROR_SIZE] = "";
      // snprintf returns the length it wanted, so `used` can pass the buffer's size; the loop's
      // test then stops before the subtraction could wrap.
      size_t used = 0;
      for (int i = 0; row.choices[i] && used < sizeof choices; i++)
        used += size_t(std::snprintf(choices + used, sizeof choices - used, " var %s", row.choices[i]));
      out_printf("option name %s type combo default %s%s\n", row.name, row.choices[row.default_value], choices);
      return;
    }
    case OPTION_BUTTON:
      out_printf("option name %s type button\n", row.name);
      return;
    case OPTION_STRING:
      out_printf("option name %s type string default %s\n", row.name, row.default_text[0] ? row.default_text : "<empty>");
      return;
  }
}

}  // namespace

void send_uci_options() {
  for (int i = 0; i < option_count(); i++)
    if (!option_at(i).xboard_only) send_option_line(option_at(i));
}

void set_uci_option(const setoption_arguments_t& option) {
  char error[OPTION_ERROR_SIZE];
  // Null tells an option sent without a value from one sent with an empty text. A refused option
  // returns early, so a bad variant name leaves the running game alone.
  if (!set_option(option.name, option.has_value ? option.value : nullptr, error)) {
    out_printf("info string setoption: %s\n", error);
    return;
  }
  // The GUI sets the variant before the game's first position: its game starts now.
  bool variant = strcasecmp(option.name, "UCI_Variant") == 0 || strcasecmp(option.name, "UCI_Chess960") == 0;
  if (variant && !new_game_record())
    out_printf("info string out of memory for the game\n");
}
