// The bench: fixed positions of every variant searched to fixed depths with a fresh table, no
// noise, no clock and no output but its own. The total is the search's regression signature.
#include "front/engine/bench_command.h"

#include <cinttypes>

#include "front/engine/game_record.h"
#include "front/output.h"
#include "game/fen.h"
#include "game/make_move.h"
#include "game/notation.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "search/bookkeeping.h"
#include "search/root_search.h"
#include "search/time_control.h"

namespace {

constexpr size_t BENCH_TT_ENTRIES = size_t(1) << 18;

struct bench_position_t {
  const char* variant;
  game_t* (*setup)();
  const char* fen;  // null: the variant's start position
  int depth;
};

const bench_position_t BENCH_POSITIONS[] = {
    {"chess", chess_setup, nullptr, 9},
    {"chess", chess_setup, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 7},
    {"chess", chess_setup, "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", 8},
    {"chess", chess_setup, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 12},
    {"berolina", berolina_setup, nullptr, 8},
    {"berolina", berolina_setup, "r1bqkbnr/pppp1ppp/2n5/4p3/8/2P2N2/PP1PPPPP/RNBQKB1R w KQkq - 0 3", 8},
    {"berolina", berolina_setup, "4k3/pp3ppp/8/8/8/8/PPP2PPP/4K3 w - - 0 1", 12},
    {"seirawan", seirawan_setup, nullptr, 8},
    {"seirawan", seirawan_setup, "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R[HEhe] w KQkq - 2 3", 7},
    {"seirawan", seirawan_setup, "4k3/ppp2ppp/8/8/8/8/PPP2PPP/4K3[Hh] w - - 0 1", 9},
    {"spartan", spartan_setup, nullptr, 8},
    {"spartan", spartan_setup, "lgkc1kwl/hhhhchhh/8/8/4P3/5N2/PPPP1PPP/RNBQKB1R w KQ - 0 3", 7},
    {"spartan", spartan_setup, "4k1k1/hhh2hhh/8/8/8/8/PPP2PPP/4K3 w - - 0 1", 10},
};

// A fresh game of the position, quiet, with no clock: only the depth ends the search.
game_t* bench_game(const bench_position_t& position) {
  game_t* game = position.setup();
  if (!game) return nullptr;
  game->tt_entries = BENCH_TT_ENTRIES;
  if (!game_reset(game)) {
    game_free(game);
    return nullptr;
  }
  if (position.fen) read_fen(game, position.fen);
  game->print_hook = game->post_hook = nullptr;
  game->report_hook = nullptr;
  game->time_up = game->input_check = nullptr;
  game->node_limit = 0;
  return game;
}

// The process-wide tables go back to the variant of the game in play.
void restore_variant_tables() {
  if (current_game) game_free(game_constructor());
}

}  // namespace

int run_bench() {
  bool noise = opening_noise;
  opening_noise = false;
  uint64_t total_nodes = 0, start = read_clock_us();
  for (const bench_position_t& position : BENCH_POSITIONS) {
    game_t* game = bench_game(position);
    if (!game) continue;
    uint64_t position_start = read_clock_us();
    search_root(game, position.depth);
    uint64_t ms = (read_clock_us() - position_start) / 1000;
    total_nodes += search_state.moves_searched;
    plain_printf("%-9s %12" PRIu64 " nodes %7" PRIu64 " ms\n", position.variant, search_state.moves_searched, ms);
    game_free(game);
  }
  opening_noise = noise;
  restore_variant_tables();
  uint64_t ms = (read_clock_us() - start) / 1000;
  plain_printf("bench %" PRIu64 " nodes %" PRIu64 " ms %" PRIu64 " nps\n", total_nodes, ms,
               total_nodes * 1000 / (ms ? ms : 1));
  return 0;
}
