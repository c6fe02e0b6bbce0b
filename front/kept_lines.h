// Lines read while the engine was busy (searching or paused) and kept for the dialogue in use
// (XBoard or UCI) to handle next, first in first out.
#pragma once
#include <cstddef>

// Keep a copy of the line; false when every slot is taken (the line is then not kept).
bool keep_line(const char* line);
bool kept_lines_full();
bool kept_line_waiting();
int kept_line_count();
// The oldest kept line into `line`, and forget it; false when none is kept.
bool take_kept_line(char* line, size_t size);
