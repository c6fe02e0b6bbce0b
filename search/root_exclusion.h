// The root moves a search leaves out ("exclude" in analysis, the complement of "go searchmoves").
// One set for the one search at a time; the front end empties it whenever the position changes.
// With every legal move left out the root searches nothing and says so (search_root returns 0
// with search_state.root_all_excluded set); an excluded move is never played or reported.
#pragma once
#include "game/types.h"

// Search every move again (the default).
void include_all_root_moves();
// Search no move, until some are included again.
void exclude_all_root_moves();
// Leave one move out of the search, or take it back in; a move not in the position is harmless.
void exclude_root_move(move_t move);
void include_root_move(move_t move);
// Search only these moves (an empty list leaves every move out).
void restrict_root_moves(const move_t* moves, int count);

// Leave out every Seirawan castling that gates on the rook's square as well, whatever the set
// says, or stop doing so (the default). XBoard 4.9 cannot take such a castling from an engine.
void leave_out_rook_square_gates(bool out);

bool root_move_excluded(move_t move);
// True when some move may be left out: the set is not the default.
bool root_exclusions_active();
