// The XBoard thinking line: "PLY SCORE TIME NODES" and the principal variation with move numbers.
#pragma once
#include "search/search_output.h"

// Post the line of an iteration or of a single legal move through the game's post hook (nothing
// when it is null); root-move reports are left to the search log.
void post_thinking_line(game_t* game, const search_report_t* report);
