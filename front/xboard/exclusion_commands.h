// "exclude MOVE", "include MOVE", "exclude all" and "include all": the root moves the engine
// leaves out of its searches, for the position on the board (every new position searches every
// move again). A text that names no one legal move changes nothing and is answered "Error (bad
// argument): LINE" ("Error (command not legal now): LINE" without a position).
#pragma once

bool command_exclude(const char* line);
bool command_include(const char* line);
