// Test helper: put the process-wide variant tables back as they are at start-up, so a test that
// set up a variant leaves the others the tables they expect.
#pragma once
#include "eval/eval_tables.h"
#include "game/attacks.h"
#include "game/castling.h"
#include "game/pieces.h"
#include "movegen/generator.h"

namespace startup_tables {

inline void restore() {
  init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
  init_evaluation();
  reset_piece_letters();
  promotion_types[WHITE] = 0x001E;
  promotion_types[BLACK] = 0x0F80;
  castling_any_files = false;
}

}  // namespace startup_tables
