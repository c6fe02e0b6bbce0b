// The scores of many positions of every variant, recorded from the evaluation as it stands: a
// change of any score anywhere, by a rewrite meant only to be faster, shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "eval/eval_cache.h"
#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;

// The set-ups rebuild the evaluation tables; the suites after this one expect the start-up ones.
class EvaluationRecord : public VariantPosition {
 protected:
  void TearDown() override {
    VariantPosition::TearDown();
    init_evaluation();
  }
};

struct digest_t {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a over the scores
  int positions = 0;
  void add(int score) {
    for (int shift = 0; shift < 16; shift += 8)
      hash = (hash ^ ((unsigned(score) >> shift) & 0xFF)) * 0x100000001B3ull;
  }
};

// The score of the position, and of the same position late in a fifty-move count, where the
// score fades; the cached score agrees with both sides' evaluations.
void record(const board_t* board, digest_t* digest) {
  int white = evaluate(board, WHITE);
  EXPECT_EQ(evaluate(board, BLACK), int(int16_t(-white)));
  EXPECT_EQ(cached_evaluation(board), board->side_to_move == WHITE ? white : int(int16_t(-white)));
  board_t fading = *board;
  fading.fifty_counter = 93;
  digest->add(white);
  digest->add(evaluate(&fading, WHITE));
  digest->positions++;
}

// Random games from the start: each legal move equally likely, drawn by the move words in
// ascending order, so that the walk does not depend on the order the generator lists them in.
digest_t walk(game_t* game, uint32_t seed, int games, int plies) {
  digest_t digest;
  std::mt19937 random(seed);
  for (int game_number = 0; game_number < games; ++game_number) {
    while (game->ply_count > 0) take_back(game);
    record(&game->board, &digest);
    for (int ply = 0; ply < plies; ++ply) {
      std::vector<move_t> legal = legal_moves(game);
      if (legal.empty()) break;
      std::sort(legal.begin(), legal.end());
      make_move(game, legal[random() % legal.size()]);
      record(&game->board, &digest);
    }
  }
  return digest;
}

TEST_F(EvaluationRecord, ScoresAlongRandomGamesOfEveryVariant) {
  const struct {
    variant_t variant;
    const char* fen;
    uint64_t hash;
    int positions;
  } cases[] = {
      {CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x928C56BCBAC8C427ull,
       2420},
      {CHESS, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
       0xB3142CF259C3DC8Cull, 2364},
      {CHESS, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 0x39577CD25E4F086Eull, 2364},
      {CHESS, "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2N2P2/PP2B1PP/R1BQNRK1 w - - 0 10",
       0x640CC43A7631BDB1ull, 2385},
      {BEROLINA, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0x34887AB452CA1D76ull,
       2306},
      {BEROLINA, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
       0x8D1181130C01056Eull, 2331},
      {SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQkq - 0 1",
       0x073B995590C1BEB6ull, 2420},
      {SEIRAWAN, "r1bq1rk1/pp2eppp/2n1pn2/2pp4/2PP4/2NHPN2/PP3PPP/R1BQ1RK1[Eh] w - - 4 9",
       0x27097DF3BB56DBF4ull, 2361},
      {SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", 0x3FB7B7E4E5AF4D85ull,
       2358},
      {SPARTAN, "lgk1ckwl/hhh2hhh/3hc3/3h4/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQ - 2 4",
       0xD91A7D8F6A75AAC9ull, 2408},
      {FISCHERANDOM, "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
       0x0C5A612A7C38ECDAull, 2191},
      {FISCHERANDOM, "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1",
       0x635DD0047D87EC7Bull, 2420},
  };
  uint32_t seed = 1;
  for (const auto& c : cases) {
    set_up(c.variant, c.fen);
    digest_t digest = walk(game, seed++, 20, 120);
    EXPECT_EQ(digest.positions, c.positions) << c.fen;
    EXPECT_EQ(digest.hash, c.hash) << c.fen;
  }
}

}  // namespace
