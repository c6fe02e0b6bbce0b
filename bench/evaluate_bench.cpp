// Speed of the static evaluation over a set of positions of each variant, in evaluations per
// second.
#include <benchmark/benchmark.h>

#include <vector>

#include "eval/evaluate.h"
#include "game/fen.h"
#include "game/game.h"
#include "game/variants.h"

namespace {

// One variant's positions; setup makes the game that BM_Evaluate later releases with game_free.
struct bench_set_t {
  const char* name;
  game_t* (*setup)();
  std::vector<const char*> fens;
};

// The row's index is the benchmark argument, so a new row also needs a wider DenseRange at the
// end.
const bench_set_t SETS[] = {
    {"chess",
     chess_setup,
     {
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
         "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
         "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2N2P2/PP2B1PP/R1BQNRK1 w - - 0 10",
         "r2qkb1r/pp1n1ppp/2p1pn2/5b2/3P4/2N2N2/PPP1BPPP/R1BQ1RK1 w kq - 0 8",
         "8/p4kpp/1p6/8/3N4/1P4P1/P4PKP/2b5 b - - 0 35",
         "2r3k1/6pp/8/3P4/8/8/5PP1/3R2K1 w - - 0 1",
         "8/8/3k4/8/8/2QK4/8/6r1 w - - 0 60",
     }},
    {"Seirawan",
     seirawan_setup,
     {
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQkq - 0 1",
         "r3k2r/ppp1qppp/2nbbn2/3pp3/3PP3/2NBBN2/PPP1QPPP/R3K2R[HEhe] w KQkq - 4 8",
         "r1bq1rk1/pp2eppp/2n1pn2/2pp4/2PP4/2NHPN2/PP3PPP/R1BQ1RK1[Eh] w - - 4 9",
         "2r3k1/pp1h1ppp/4p3/8/3P4/4PE2/P4PPP/2R3K1 b - - 0 30",
     }},
    {"Spartan",
     spartan_setup,
     {
         "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",
         "lgk1ckwl/hhh2hhh/3hc3/3h4/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQ - 2 4",
         "c3k3/8/8/3h4/8/8/3P4/3Q2K1 w - - 0 1",
     }},
};

void BM_Evaluate(benchmark::State& state) {
  const bench_set_t& set = SETS[state.range(0)];
  // Setting up a variant rebuilds the global evaluation tables, so this must precede the evaluate
  // calls.
  game_t* game = set.setup();
  game->tt_entries = 1024;
  game_reset(game);
  // Each read_fen overwrites game->board, so the boards are copied out here, which also keeps FEN
  // parsing out of the timed loop.
  std::vector<board_t> boards;
  for (const char* fen : set.fens) {
    read_fen(game, fen);
    boards.push_back(game->board);
  }
  int64_t evaluations = 0;
  for (auto _ : state) {
    // DoNotOptimize keeps the compiler from dropping calls whose result is otherwise unused.
    for (const board_t& board : boards)
      benchmark::DoNotOptimize(evaluate(&board, board.side_to_move));
    // One round evaluates the whole set: 1000 rounds over the 8 chess positions count as 8000.
    evaluations += int64_t(boards.size());
  }
  state.counters["evaluations_per_second"] =
      benchmark::Counter(double(evaluations), benchmark::Counter::kIsRate);
  state.SetLabel(set.name);
  game_free(game);
}

}  // namespace

// Both ends of the range are included: 0, 1 and 2 select the three sets.
BENCHMARK(BM_Evaluate)->DenseRange(0, 2);
