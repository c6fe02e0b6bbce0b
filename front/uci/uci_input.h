// The lines of the UCI dialogue: lines that arrive during a search and wait for its end, and the
// next line to handle. End of input ends the program at once, whenever it comes.
#pragma once
#include <cstddef>

// The next line to handle, trimmed: a kept line first, else the next line of input (blocking).
void uci_next_line(char* line, size_t size);
// The next line of input, trimmed, when one waits; false when none does (never blocks).
bool uci_waiting_line(char* line, size_t size);
// The next line of input, trimmed, even when none waits yet (blocks).
void uci_input_line(char* line, size_t size);
// Keep a line for after the search; false when no room is left.
bool uci_keep_line(const char* line);
