// Limited strength: the choice among the lines, the node budget, and limited searches that play
// legal moves, never an excluded one, at every level in every variant, the same again from the
// same seed.
#include "search/strength.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/random.h"
#include "search/root_exclusion.h"
#include "search/root_search.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

constexpr int LEVELS[] = {STRENGTH_MIN, 1500, 1650, 1800};

class Strength : public SearchPosition {
 protected:
  void TearDown() override {
    set_strength(STRENGTH_FULL);
    include_all_root_moves();
    SearchPosition::TearDown();
  }
  // The move a limited search plays, taken back; a node limit below every budget keeps it short.
  move_t limited_move() {
    game->node_limit = 3000;
    size_t before = game->ply_count;
    EXPECT_EQ(search_root(game, ROOT_DEPTH_CAP), 1);
    EXPECT_EQ(game->ply_count, before + 1);
    move_t m = game->move_history[game->ply_count - 1];
    take_back(game);
    EXPECT_TRUE(is_legal(m));
    return m;
  }
  // The moves a limited game plays from the variant's start position, `plies` of them; at each
  // the move played is then excluded and another one must come.
  std::vector<move_t> limited_game(variant_t variant, int level, uint32_t seed, int plies) {
    set_up(variant, "");
    read_fen(game, game->start_fen);
    set_strength(level);
    seed_random(seed);
    std::vector<move_t> played;
    for (int i = 0; i < plies; i++) {
      move_t m = limited_move();
      exclude_root_move(m);
      EXPECT_NE(limited_move(), m);
      include_all_root_moves();
      make_move(game, m);
      played.push_back(m);
    }
    return played;
  }
};

TEST_F(Strength, FullStrengthIsTheDefault) {
  EXPECT_EQ(strength_level(), STRENGTH_FULL);
  EXPECT_FALSE(strength_limited());
  EXPECT_EQ(strength_node_budget(STRENGTH_FULL), 0u);
  const int scores[] = {30, 30, 30, 30};
  for (int i = 0; i < 20; i++) EXPECT_EQ(strength_pick(scores, 4), 0);
}

// The budget grows with the level; levels out of range are taken as the nearest end.
TEST_F(Strength, BudgetGrowsWithTheLevel) {
  uint64_t previous = 0;
  for (int level : LEVELS) {
    EXPECT_GT(strength_node_budget(level), previous) << level;
    previous = strength_node_budget(level);
  }
  EXPECT_EQ(strength_node_budget(0), strength_node_budget(STRENGTH_MIN));
  set_strength(-5);
  EXPECT_EQ(strength_level(), STRENGTH_MIN);
  set_strength(99999);
  EXPECT_FALSE(strength_limited());
}

// Equal lines are all chosen now and then; lines a piece worse and every other line after a mate
// never are.
TEST_F(Strength, PickAmongTheCandidates) {
  set_strength(STRENGTH_MIN);
  seed_random(1);
  const int equal[] = {10, 10, 10, 10};
  const int beyond[] = {10, 10, -290, -300};
  const int mate[] = {MATE_SCORE - 3, MATE_SCORE - 5, 40, 39};
  std::set<int> from_equal, from_beyond, from_mate;
  for (int i = 0; i < 200; i++) {
    from_equal.insert(strength_pick(equal, 4));
    from_beyond.insert(strength_pick(beyond, 4));
    from_mate.insert(strength_pick(mate, 4));
  }
  EXPECT_EQ(from_equal, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(from_beyond, (std::set<int>{0, 1}));
  EXPECT_EQ(from_mate, (std::set<int>{0}));
}

// Every level in every variant plays legal moves, and the same game again from the same seed;
// Fischer random chess from a start position with its king on g1, where castling leaves it there.
TEST_F(Strength, LimitedSearchesPlayLegalMoves) {
  fischerandom_start = 0;
  for (variant_t variant : {CHESS, BEROLINA, SEIRAWAN, SPARTAN, FISCHERANDOM}) {
    for (int level : LEVELS) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << ", level " << level);
      std::vector<move_t> first = limited_game(variant, level, 7, 2);
      EXPECT_EQ(limited_game(variant, level, 7, 2), first);
    }
  }
}

// At the lowest level different seeds vary the first moves of a game.
TEST_F(Strength, SeedsVaryTheMoves) {
  std::set<std::vector<move_t>> games;
  for (uint32_t seed = 1; seed <= 6; seed++) games.insert(limited_game(CHESS, STRENGTH_MIN, seed, 2));
  EXPECT_GT(games.size(), 1u);
}

}  // namespace
