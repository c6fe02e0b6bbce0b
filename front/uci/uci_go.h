// "go": one search of the current position under the limits the command gives, the info lines
// of its iterations, the lines that arrive while it runs ("isready", "stop", "ponderhit", "quit";
// the rest waits for the search's end), and exactly one "bestmove" for it.
#pragma once
#include "game/game.h"
#include "search/search_output.h"

void uci_go(const char* arguments);

// The report hook of the dialogue's game records: an info line per completed iteration, per
// root move that failed high or low, and for a single legal move.
void uci_report(game_t* game, const search_report_t* report);
