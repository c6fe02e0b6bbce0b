// A playing strength below the engine's full one, on Stockfish's UCI_Elo scale. A limited
// search stops at a node budget that doubles every ELO_PER_DOUBLING points of level, keeps its
// best STRENGTH_CANDIDATES root lines and plays one of them at random: a worse line the less
// likely the higher the level and the more it loses, none that loses more than a margin. It then
// waits until about the time a full search would have stopped, so that it neither moves at once
// nor runs the clock differently. The choice draws from the engine's random generator ("random"
// reseeds it).
#pragma once
#include <cstdint>

#include "game/game.h"

constexpr int STRENGTH_MIN = 1350;   // the lowest level (Stockfish's lowest UCI_Elo)
constexpr int STRENGTH_FULL = 1900;  // full strength on that scale at 10 s + 0.1 s
constexpr int STRENGTH_CANDIDATES = 4;  // root moves a limited search chooses from

// The level of the searches to come; STRENGTH_FULL (or above) is full strength, the default.
// Levels below STRENGTH_MIN are taken as STRENGTH_MIN.
void set_strength(int level);
int strength_level();
bool strength_limited();

// Moves searched below the root that a limited search may use at the level; 0 at full strength.
uint64_t strength_node_budget(int level);
// The index of the line to play among `count` line scores, best first (scores[0] is the
// highest); 0 at full strength, when the best is a mate or with one line.
int strength_pick(const int* scores, int count);

// Wait, answering input as the search does, until half of the move's time budget has passed or
// the clock test (which handles input) says to stop. Nothing to wait for without a clock test or
// without a time limit.
void strength_wait(game_t* game);
