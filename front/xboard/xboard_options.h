// The engine's options in the XBoard dialogue: the "feature option=..." line that offers one,
// and the "option NAME=VALUE" command that sets one.
#pragma once
#include <cstddef>

#include "front/engine/options.h"

constexpr size_t OPTION_FEATURE_SIZE = 512;

// The row as XBoard's feature line, with its newline: "feature option=\"NAME -spin VALUE MIN
// MAX\"", "-check 0|1", "-combo *CURRENT /// OTHER ...", "-button", "-string VALUE". Written into
// `buffer` (OPTION_FEATURE_SIZE bytes), which is returned.
const char* xboard_option_feature(const option_row_t& row, char* buffer);

// "option NAME=VALUE" or "option NAME" (a button): sets the engine option of that name, a check
// from 1 or 0. A name the engine does not have is ignored; a value that does not fit is refused
// with "telluser" and the reason.
bool command_option(const char* line);
