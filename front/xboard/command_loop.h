// The XBoard dialogue's main loop: start-up, then one command after another, each followed by the
// engine's turn.
#pragma once
#include "front/line_reader.h"

extern char command_line[LINE_BUFFER_SIZE];  // the line being processed

// Start the engine layer, then the dialogue's defaults: prompt on, the engine settings.
void start_up();
// A dialogue that a first line can choose instead of this one: when the first line is `word`,
// the prompt's line is ended and `run` takes over with that line.
struct other_dialogue_t {
  const char* word;
  void (*run)(const char* first_line);
};

// Read and perform commands until end of input; frees the game and returns the exit status 0.
int command_loop(const other_dialogue_t* other = nullptr);
