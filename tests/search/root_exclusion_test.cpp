// Root moves left out of the search: the set's semantics (a default and its exceptions), and a
// search that never plays or reports an excluded move, searches a lone included move deeply,
// and says when nothing is left to search.
#include "search/root_exclusion.h"

#include <gtest/gtest.h>

#include <string>

#include "search/root_search.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

constexpr const char* MATE_IN_ONE = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";

class RootExclusion : public SearchPosition {
 protected:
  void SetUp() override {
    noise = opening_noise;
    opening_noise = false;
    include_all_root_moves();
  }
  void TearDown() override {
    include_all_root_moves();
    opening_noise = noise;
    SearchPosition::TearDown();
  }
  board_t* set_up(variant_t variant, const char* fen) {
    board_t* b = SearchPosition::set_up(variant, fen);
    game->post_hook = capture_post;
    return b;
  }
  move_t take_back_played() {
    EXPECT_GE(game->ply_count, 1u);
    move_t m = game->move_history[game->ply_count - 1];
    take_back(game);
    return m;
  }
  bool noise = true;
};

// Operations on moves A and B (1, 2) in order, and which of A, B, C come out excluded.
TEST(RootExclusionSet, SequencesOfChanges) {
  enum op_t { EXCLUDE_A, EXCLUDE_B, INCLUDE_A, INCLUDE_B, EXCLUDE_ALL, INCLUDE_ALL, ONLY_B };
  struct sequence_case {
    std::vector<op_t> ops;
    bool a_out, b_out, c_out, active;
  };
  const sequence_case cases[] = {
      {{}, false, false, false, false},
      {{EXCLUDE_A}, true, false, false, true},
      {{EXCLUDE_A, EXCLUDE_A, INCLUDE_A}, false, false, false, false},
      {{EXCLUDE_A, EXCLUDE_B, INCLUDE_A}, false, true, false, true},
      {{EXCLUDE_ALL}, true, true, true, true},
      {{EXCLUDE_ALL, INCLUDE_B}, true, false, true, true},
      {{EXCLUDE_ALL, INCLUDE_B, INCLUDE_B, EXCLUDE_B}, true, true, true, true},
      {{EXCLUDE_A, EXCLUDE_ALL, INCLUDE_A}, false, true, true, true},
      {{EXCLUDE_ALL, INCLUDE_ALL}, false, false, false, false},
      {{EXCLUDE_A, ONLY_B}, true, false, true, true},
      {{ONLY_B, INCLUDE_A}, false, false, true, true},
  };
  const move_t a = 1, b = 2, c = 3;
  for (const sequence_case& s : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&s - cases));
    include_all_root_moves();
    for (op_t op : s.ops) {
      switch (op) {
        case EXCLUDE_A: exclude_root_move(a); break;
        case EXCLUDE_B: exclude_root_move(b); break;
        case INCLUDE_A: include_root_move(a); break;
        case INCLUDE_B: include_root_move(b); break;
        case EXCLUDE_ALL: exclude_all_root_moves(); break;
        case INCLUDE_ALL: include_all_root_moves(); break;
        case ONLY_B: restrict_root_moves(&b, 1); break;
      }
    }
    EXPECT_EQ(root_move_excluded(a), s.a_out);
    EXPECT_EQ(root_move_excluded(b), s.b_out);
    EXPECT_EQ(root_move_excluded(c), s.c_out);
    EXPECT_EQ(root_exclusions_active(), s.active);
  }
  include_all_root_moves();
}

// The mate Ra8 left out: another move is played, and no thinking line starts with the mate.
TEST_F(RootExclusion, ExcludedBestMoveIsNeitherPlayedNorReported) {
  set_up(CHESS, MATE_IN_ONE);
  move_t mate = move("a1", "a8");
  exclude_root_move(mate);
  EXPECT_EQ(search_root(game, 5), 1);
  EXPECT_NE(posted, "");
  EXPECT_EQ(posted.find("Ra8"), std::string::npos) << posted;
  EXPECT_NE(take_back_played(), mate);
}

// Every move out but one of many: that one is searched to the depth asked, not played at once
// as a forced move.
TEST_F(RootExclusion, LoneIncludedMoveIsSearchedToDepth) {
  set_up(CHESS, MATE_IN_ONE);
  move_t kept = move("g1", "f1");
  restrict_root_moves(&kept, 1);
  EXPECT_EQ(search_root(game, 4), 1);
  EXPECT_FALSE(search_state.result_settled);
  EXPECT_GT(search_state.moves_searched, 0u);
  EXPECT_NE(posted.find("\n  4 "), std::string::npos) << posted;
  EXPECT_EQ(take_back_played(), kept);
}

// Nothing left: nothing is searched or played, the report says so, and the caller can tell this
// from a mate or a draw. Moves that are not in the position do not count as included.
TEST_F(RootExclusion, EveryMoveExcluded) {
  struct empty_case {
    const char* name;
    bool all;  // "exclude all", else each legal move by itself
  };
  for (empty_case c : {empty_case{"exclude all", true}, empty_case{"each move", false}}) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, MATE_IN_ONE);
    movelist_t list = console_test::generated(game);
    include_all_root_moves();
    if (c.all) {
      exclude_all_root_moves();
      include_root_move(0);  // the null move, never generated
    } else {
      for (int i = 0; i < list.count; i++) exclude_root_move(list.moves[i]);
    }
    uint64_t key = game->board.hash_key;
    EXPECT_EQ(search_root(game, 5), 0);
    EXPECT_TRUE(search_state.root_all_excluded);
    EXPECT_FALSE(search_state.root_checkmated);
    EXPECT_GT(search_state.root_legal_moves, 0);
    EXPECT_EQ(search_state.moves_searched, 0u);
    EXPECT_EQ(game->board.hash_key, key);
    EXPECT_EQ(posted, "  0    0     0         0    (every move is excluded)\n");
  }
}

}  // namespace
