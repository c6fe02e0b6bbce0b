// "exclude MOVE", "include MOVE", "exclude all" and "include all": the root moves the engine
// leaves out of its searches, for the position on the board (every new position searches every
// move again). A text that names no legal move changes nothing.
#pragma once

bool command_exclude(const char* line);
bool command_include(const char* line);
