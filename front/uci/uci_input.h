// The lines of the UCI dialogue: the next line to handle (lines kept during a search first). End
// of input ends the program at once, whenever it comes.
#pragma once
#include <cstddef>

// The next line to handle, trimmed: a kept line first, else the next line of input (blocking).
void uci_next_line(char* line, size_t size);
// The next line of input, trimmed, when one waits; false when none does (never blocks).
bool uci_waiting_line(char* line, size_t size);
// The next line of input, trimmed, even when none waits yet (blocks).
void uci_input_line(char* line, size_t size);
