/*
 * Holds copies of input lines in a fixed ring: keep_line writes behind the newest, take_kept_line
 * reads the oldest and frees its slot. When the ring is full a new line is refused and nothing
 * older is overwritten.
 */
#include "front/kept_lines.h"

#include <cstdio>

#include "front/line_reader.h"

namespace {

constexpr int KEPT_LINE_SLOTS = 8;

struct kept_lines_t {
  char lines[KEPT_LINE_SLOTS][LINE_BUFFER_SIZE];
  int first;
  int count;
};
kept_lines_t kept;

}  // namespace

bool keep_line(const char* line) {
  if (kept.count == KEPT_LINE_SLOTS) return false;
  // Wraps past the end: with first 6 and count 3 the slot is 9 % 8 = 1.
  char* slot = kept.lines[(kept.first + kept.count) % KEPT_LINE_SLOTS];
  std::snprintf(slot, LINE_BUFFER_SIZE, "%s", line);
  kept.count++;
  return true;
}

bool kept_lines_full() { return kept.count == KEPT_LINE_SLOTS; }
bool kept_line_waiting() { return kept.count > 0; }
int kept_line_count() { return kept.count; }

bool take_kept_line(char* line, size_t size) {
  if (kept.count == 0 || size == 0) return false;
  std::snprintf(line, size, "%s", kept.lines[kept.first]);
  kept.first = (kept.first + 1) % KEPT_LINE_SLOTS;
  kept.count--;
  return true;
}
