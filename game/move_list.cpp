// Looking a move up in a list.
#include "game/move_list.h"

int find_move(const movelist_t* list, int from, int to) {
  if (!list) return -1;
  for (int i = 0; i < list->count; ++i)
    if (move_from_square(list->moves[i]) == from && move_to_square(list->moves[i]) == to) return i;
  return -1;
}
