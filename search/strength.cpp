#include "search/strength.h"

#include <time.h>

#include <algorithm>
#include <cmath>

#include "game/random.h"
#include "search/bookkeeping.h"
#include "search/time_control.h"

namespace {

// Measured against Stockfish at 10 s + 0.1 s (tools/strength_match.sh).
constexpr double NODES_AT_MIN = 8500;    // the node budget at STRENGTH_MIN
constexpr double ELO_PER_DOUBLING = 100;  // levels between two doublings of the budget
// The spread of the choice: a move this many centipawns worse than the best is e times less
// likely; it falls linearly from the lowest level to none at full strength.
constexpr double SPREAD_AT_MIN = 30;
constexpr double MARGIN_SPREADS = 3;  // a line may lose at most this many spreads to the best
constexpr long WAIT_STEP_NS = 2000000;

int level = STRENGTH_FULL;

double spread() { return SPREAD_AT_MIN * double(STRENGTH_FULL - level) / double(STRENGTH_FULL - STRENGTH_MIN); }

void sleep_step() {
  timespec step = {0, WAIT_STEP_NS};
  nanosleep(&step, nullptr);
}

}  // namespace

void set_strength(int new_level) { level = std::clamp(new_level, STRENGTH_MIN, STRENGTH_FULL); }

int strength_level() { return level; }

bool strength_limited() { return level < STRENGTH_FULL; }

uint64_t strength_node_budget(int at_level) {
  if (at_level >= STRENGTH_FULL) return 0;
  at_level = std::max(at_level, STRENGTH_MIN);
  return uint64_t(NODES_AT_MIN * std::exp2(double(at_level - STRENGTH_MIN) / ELO_PER_DOUBLING));
}

int strength_pick(const int* scores, int count) {
  if (!strength_limited() || count <= 1 || scores[0] >= MATE_THRESHOLD) return 0;
  double weight[STRENGTH_CANDIDATES], total = 0;
  int n = std::min(count, STRENGTH_CANDIDATES);
  for (int i = 0; i < n; i++) {
    int loss = scores[0] - scores[i];
    weight[i] = loss > MARGIN_SPREADS * spread() ? 0 : std::exp(-double(loss) / spread());
    total += weight[i];
  }
  double draw = double(next_random()) / 4294967296.0 * total;
  for (int i = 0; i < n; i++) {
    draw -= weight[i];
    if (draw < 0) return i;
  }
  return 0;
}

void strength_wait(game_t* game) {
  if (!game->time_up) return;
  for (;;) {
    int32_t budget = time_budget_ms(game);
    // No time limit (a node or depth limit alone, "go infinite"): nothing to wait for.
    if (budget == INT32_MAX || elapsed_ms(game) >= budget / 2 || game->time_up(game)) return;
    sleep_step();
  }
}
