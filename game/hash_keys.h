// Zobrist key tables, drawn once at start-up from a fixed seed.
#pragma once
#include <cstdint>

#include "game/types.h"

constexpr uint32_t KEY_SEED = 337825365;  // 0x1422CE55

extern uint64_t piece_keys[PIECE_TYPE_SLOTS][2][SQUARE_COUNT];
extern uint64_t holding_keys[2][PIECE_TYPE_SLOTS];
extern uint64_t side_key;

// Reseed the shared generator with KEY_SEED and draw every table.
void init_hash_keys();
