// "pause" and "resume": the engine waits, taking no processor time, whatever it was doing.
#pragma once
#include <cstdint>

// Block until "resume" and return the microseconds the pause lasted (a search moves its clock's
// start by as much). "quit" and the end of input end the program; any other line is kept for the
// command loop, to be handled after the pause, as long as there is room: a line beyond that is
// answered "Error (too many commands while paused): LINE" and not handled.
uint64_t pause_until_resume();

// "pause" while idle: wait for "resume".
bool command_pause(const char* line);
