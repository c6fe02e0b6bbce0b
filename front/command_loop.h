// The program's main loop: start-up, the ordered command table and the protocol dialogue rows.
#pragma once
#include "front/commands.h"
#include "front/line_reader.h"

extern char command_line[LINE_BUFFER_SIZE];  // the line being processed
extern bool prompt_enabled;                  // print the console prompt before each read [true]

// Allocate the format buffer, build the global tables, install the default hooks and make the
// standard streams unbuffered.
void start_up();
// Read and perform commands until end of input; frees the game and returns the exit status 0.
int command_loop();

// The rows of the command table in the order they are tested; the row matching every line ends it.
const command_row_t* command_table();
// The first row of the command table that the trimmed line matches (the last row matches all).
const command_row_t* find_command(const char* line);
