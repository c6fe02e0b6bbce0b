// The XBoard dialogue's ordered command table and the protocol dialogue rows.
#pragma once
#include "front/xboard/commands.h"

extern bool prompt_enabled;  // print the console prompt before each read [true]

// The rows of the command table in the order they are tested; the row matching every line ends it.
const command_row_t* command_table();
// The first row of the command table that the trimmed line matches (the last row matches all).
const command_row_t* find_command(const char* line);
