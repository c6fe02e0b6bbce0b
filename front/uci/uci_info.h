// The UCI "info" line of a search report: "info depth D seldepth S score cp X|mate N
// [upperbound|lowerbound] nodes N nps N time MS pv M...".
#pragma once
#include <cstddef>

#include "search/search_output.h"

constexpr size_t UCI_INFO_SIZE = 1024;

// The score as UCI counts it: mate in moves (negative when the side to move is mated), or
// centipawns. True for a mate.
bool uci_mate_moves(int score, int* moves);

// The info line of the report, with its newline, into `buffer` (at least UCI_INFO_SIZE).
const char* uci_info_text(const search_report_t* report, char* buffer);
