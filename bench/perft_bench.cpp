// Speed of the rules core: perft from a few positions, counted in nodes (leaves) per second.
#include <benchmark/benchmark.h>

#include "game/fen.h"
#include "game/game.h"
#include "game/variants.h"
#include "movegen/perft.h"

namespace {

struct perft_position_t {
  const char* name;
  game_t* (*setup)();
  const char* fen;
  int depth;
};

// Picked by index from the benchmark argument; the depth is set per row.
const perft_position_t POSITIONS[] = {
    {"chess start, depth 5", chess_setup,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5},
    {"Kiwipete, depth 4", chess_setup,
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4},
    {"Berolina start, depth 4", berolina_setup,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4},
    {"Seirawan start, depth 4", seirawan_setup,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1", 4},
    {"Spartan start, depth 4", spartan_setup,
     "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", 4},
};

void BM_Perft(benchmark::State& state) {
  const perft_position_t& p = POSITIONS[state.range(0)];
  game_t* game = p.setup();
  game_reset(game);
  read_fen(game, p.fen);
  uint64_t nodes = 0;
  // The position is read only once, before timing, so the loop relies on perft leaving the game as
  // it found it; otherwise later rounds would count another tree.
  for (auto _ : state) nodes += perft(game, p.depth);
  // kIsRate divides the nodes summed over all rounds by the measured time.
  state.counters["nodes_per_second"] =
      benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
  state.SetLabel(p.name);
  game_free(game);
}

}  // namespace

// The range includes 4, the last of the five rows.
BENCHMARK(BM_Perft)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
