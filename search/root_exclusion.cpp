#include "search/root_exclusion.h"

#include <algorithm>

#include "movegen/generator.h"

namespace {

// The set is a default (every move in, or every move out) and the moves that are the exceptions
// to it, so that "exclude all" followed by "include MOVE" needs no list of the legal moves.
struct root_exclusion_t {
  bool out_by_default;
  int count;
  move_t exceptions[MOVELIST_CAPACITY];
};
root_exclusion_t exclusion;
bool rook_square_gates_out = false;

bool gates_on_rook_square(move_t move) {
  return move_is_castling(move) && move_has_holding_change(move) &&
         entry_square(move_last_entry(move)) != move_from_square(move);
}

move_t* find_exception(move_t move) {
  move_t* end = exclusion.exceptions + exclusion.count;
  return std::find(exclusion.exceptions, end, move);
}

void add_exception(move_t move) {
  if (find_exception(move) == exclusion.exceptions + exclusion.count && exclusion.count < MOVELIST_CAPACITY)
    exclusion.exceptions[exclusion.count++] = move;
}

void remove_exception(move_t move) {
  move_t* found = find_exception(move);
  if (found != exclusion.exceptions + exclusion.count) *found = exclusion.exceptions[--exclusion.count];
}

// Make `move` in (out = false) or out (out = true).
void set_move(move_t move, bool out) {
  if (out == exclusion.out_by_default)
    remove_exception(move);
  else
    add_exception(move);
}

}  // namespace

void include_all_root_moves() { exclusion.out_by_default = false, exclusion.count = 0; }
void exclude_all_root_moves() { exclusion.out_by_default = true, exclusion.count = 0; }
void exclude_root_move(move_t move) { set_move(move, true); }
void include_root_move(move_t move) { set_move(move, false); }

void restrict_root_moves(const move_t* moves, int count) {
  exclude_all_root_moves();
  for (int i = 0; i < count; i++) include_root_move(moves[i]);
}

void leave_out_rook_square_gates(bool out) { rook_square_gates_out = out; }

bool root_move_excluded(move_t move) {
  if (rook_square_gates_out && gates_on_rook_square(move)) return true;
  return exclusion.out_by_default != (find_exception(move) != exclusion.exceptions + exclusion.count);
}

bool root_exclusions_active() {
  return rook_square_gates_out || exclusion.out_by_default || exclusion.count > 0;
}
