// The command table and the helpers its rows share.
#pragma once
#include <cstddef>
#include <cstdint>

#include "front/numbers.h"

// How a row's word meets a line. MATCH_LINE: the whole line is the word (commands without
// arguments). MATCH_WORD: the line begins with the word, followed by a blank or the end (so
// "prompt on" is the line's first two words). MATCH_FIRST_CHARACTER: the line begins with the
// word's one character, as "?" does. MATCH_ANY: every line (the last row).
enum match_kind_t { MATCH_LINE, MATCH_WORD, MATCH_FIRST_CHARACTER, MATCH_ANY };
enum then_step_t { THEN_CONTINUE, THEN_TO_TOP };

// A handler gets the trimmed line; false sends the loop back to the top whatever its row says.
using command_handler_t = bool (*)(const char* line);

// The groups "help" lists the rows in, in this order.
enum command_group_t { GROUP_PROTOCOL, GROUP_GAME, GROUP_CONSOLE };

struct command_row_t {
  const char* word;
  const char* alternative;  // a second word the row also answers, or null
  match_kind_t match;
  command_handler_t handler;
  then_step_t then;
  command_group_t group;    // where "help" lists the row
  const char* arguments;    // what follows the word, for "help" ("" when nothing does)
  const char* help;         // what the command does, one short line; null keeps it out of "help"
};

// The text of a row's argument after a fixed number of characters; empty when the line is
// shorter, so no row ever reads past the end of its line.
const char* argument_after(const char* line, size_t offset);
// The text after the line's first word and the blanks that follow it.
const char* command_arguments(const char* line);

// A command's number, as the protocol answers it: "Error (bad argument): LINE" when the number
// is bad (then nothing may change), "telluser LINE: capped at N" when it was capped.
// True when the number may be used.
bool usable_number(const char* line, const number_read_t& number);
// The one number of the line's arguments, within [minimum, maximum], answered as above.
bool number_argument(const char* line, int64_t minimum, int64_t maximum, int64_t* value);
