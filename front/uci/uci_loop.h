// The UCI dialogue, from the "uci" that chose it to the end of input or "quit".
#pragma once

// Answer `first_line` (the "uci" that chose this protocol), then read and perform commands until
// the program ends.
[[noreturn]] void uci_loop(const char* first_line);
