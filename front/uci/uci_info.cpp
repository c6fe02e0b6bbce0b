#include "front/uci/uci_info.h"

#include <cinttypes>
#include <cstdio>

#include "game/long_algebraic.h"
#include "search/bookkeeping.h"
#include "search/root_lines.h"

namespace {

const char* bound_word(bound_t bound) {
  return bound == BOUND_UPPER ? " upperbound" : bound == BOUND_LOWER ? " lowerbound" : "";
}

uint64_t nodes_per_second(uint64_t nodes, uint64_t elapsed_us) {
  return elapsed_us ? uint64_t(double(nodes) * 1000000.0 / double(elapsed_us)) : 0;
}

}  // namespace

// A root score of MATE_SCORE - d mates d + 1 plies from the root; -(MATE_SCORE - d) is mated
// d + 1 plies from it.
bool uci_mate_moves(int score, int* moves) {
  if (score > MATE_THRESHOLD) {
    *moves = (MATE_SCORE - score) / 2 + 1;
    return true;
  }
  if (score < -MATE_THRESHOLD) {
    *moves = -((MATE_SCORE + score + 1) / 2);
    return true;
  }
  *moves = 0;
  return false;
}

const char* uci_info_text(const search_report_t* report, char* buffer) {
  size_t used = 0;
  auto add = [&](const char* format, auto... values) {
    if (used < UCI_INFO_SIZE) used += size_t(std::snprintf(buffer + used, UCI_INFO_SIZE - used, format, values...));
  };
  int moves;
  bool mate = uci_mate_moves(report->score, &moves);
  add("info depth %d seldepth %d", report->depth, report->seldepth);
  // With several lines asked for, each says which it is, the best being 1.
  if (multi_pv > 1) add(" multipv %d", report->rank);
  add(" score %s %d%s", mate ? "mate" : "cp", mate ? moves : report->score, bound_word(report->bound));
  add(" nodes %" PRIu64 " nps %" PRIu64 " time %" PRIu64, report->nodes,
      nodes_per_second(report->nodes, report->elapsed_us), report->elapsed_us / 1000);
  if (report->line_length > 0) add(" pv");
  char text[LONG_ALGEBRAIC_SIZE];
  for (int k = 0; k < report->line_length && k < MAX_PLY; k++) add(" %s", long_algebraic_text(report->line[k], text));
  // A line cut at the buffer's end still ends with its newline.
  if (used >= UCI_INFO_SIZE - 1) used = UCI_INFO_SIZE - 2;
  buffer[used] = '\n';
  buffer[used + 1] = '\0';
  return buffer;
}
