// Speed of the search: a fixed-depth search from positions of each variant, in moves searched
// per second. Each round starts from a fresh table so every round does the same work.
#include <benchmark/benchmark.h>

#include "game/fen.h"
#include "game/game.h"
#include "game/hash_keys.h"
#include "game/variants.h"
#include "search/fixed_depth.h"

namespace {

struct search_position_t {
  const char* name;
  game_t* (*setup)();
  const char* fen;
  int depth;
};

const search_position_t POSITIONS[] = {
    {"chess middlegame, depth 7", chess_setup,
     "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 6},
    {"chess endgame, depth 10", chess_setup, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 10},
    {"Berolina start, depth 7", berolina_setup,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 7},
    {"Seirawan start, depth 6", seirawan_setup,
     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1", 6},
    {"Spartan start, depth 7", spartan_setup,
     "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", 7},
};

void BM_FixedDepthSearch(benchmark::State& state) {
  const search_position_t& p = POSITIONS[state.range(0)];
  init_hash_keys();  // the table is keyed by them
  uint64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game_t* game = p.setup();
    game->tt_entries = size_t(1) << 18;
    game_reset(game);
    read_fen(game, p.fen);
    state.ResumeTiming();
    moves += search_fixed_depth(game, p.depth).moves_searched;
    state.PauseTiming();
    game_free(game);
    state.ResumeTiming();
  }
  state.counters["moves_per_second"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
  state.SetLabel(p.name);
}

}  // namespace

BENCHMARK(BM_FixedDepthSearch)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
