// Move ordering: the scores of captures, promotions, killers and quiet moves, best-first picking,
// and the history table's halving.
#include "search/ordering.h"

#include <gtest/gtest.h>

#include <cctype>

#include "search/exchange.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

// The ordering score of one move of the position, scored with the rest of its list.
int score_of(game_t* game, move_t m, move_t hash_move = 0, int ply = 0) {
  movelist_t list = console_test::generated(game);
  score_moves(&list, game, hash_move, ply);
  for (int i = 0; i < list.count; i++)
    if (list.moves[i] == m) return list.scores[i];
  ADD_FAILURE() << "move not generated";
  return 0;
}

struct capture_case {
  const char* name;
  const char* fen;
  const char* from;
  const char* to;
  int drop_type;  // the piece put down, -1 for the mover's own
  int exchange;
  int score;
};

const capture_case CAPTURES[] = {
    // 300 > 100: the defender on c6 is never looked at (with it the balance would be 200).
    {"pawn takes a defended knight", "4k3/8/2p5/3n4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", -1, 300, 1600},
    {"knight takes a defended pawn", "4k3/8/2p5/3p4/8/4N3/8/4K3 w - - 0 1", "e3", "d5", -1, -200, -200},
    {"queen takes a defended pawn", "4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", "d1", "d5", -1, -850, -850},
    {"knight takes a defended knight", "4k3/8/2p5/3n4/8/4N3/8/4K3 w - - 0 1", "e3", "d5", -1, 0, 0},
    {"knight takes a lone knight", "4k3/8/8/3n4/8/4N3/8/4K3 w - - 0 1", "e3", "d5", -1, 300, 1600},
    {"rook takes, king retakes", "3rk3/8/8/8/8/8/8/3RK3 w - - 0 1", "d1", "d8", -1, 0, 0},
    // Knight takes, knight retakes, bishop retakes: a pawn up.
    {"bishop backs the knight", "4k3/8/1n6/3p4/8/1B2N3/8/4K3 w - - 0 1", "e3", "d5", -1, 100, 1400},
    // The queen would retake and lose itself to the bishop: black stops, a pawn down.
    {"queen should not retake", "3qk3/8/8/3p4/8/1B2N3/8/4K3 w - - 0 1", "e3", "d5", -1, 100, 1400},
    // Taking a queen and becoming one puts down the type it took: ordered as a capture that wins
    // the queen and the promotion, 1300 + 950 - 100 + 950.
    {"pawn takes a queen, becomes one", "3q3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "d8", QUEEN, 1800, 3100},
    // Becoming a knight is a promotion: 1350 + 300.
    {"pawn takes a queen, becomes knight", "3q3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "d8", KNIGHT, 1150,
     1650},
};

class ExchangeAndCaptureScores : public SearchPosition, public ::testing::WithParamInterface<capture_case> {};

TEST_P(ExchangeAndCaptureScores, BalanceAndScore) {
  const capture_case& c = GetParam();
  set_up(CHESS, c.fen);
  move_t m = move(c.from, c.to, c.drop_type);
  EXPECT_EQ(static_exchange(game, m), c.exchange);
  EXPECT_EQ(score_of(game, m), c.score);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeAndCaptureScores, ::testing::ValuesIn(CAPTURES),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Quiet moves of pieces: history when it says something, else the centrality gain.
struct quiet_case {
  int history_max;
  int history;  // of the white knight on c3
  int score;    // of b1-c3
};

class Ordering : public SearchPosition {};

TEST_F(Ordering, HistoryOrCentrality) {
  const quiet_case cases[] = {
      {0, 0, 6},          // no history yet: centre_bonus c3 8 - b1 2
      {1000, 1, 6},       // 500 / 1000 rounds to 0
      {1000, -200, 6},    // -100 + 100 would be 0 as well
      {1000, 400, 300},   // 200 + 100
      {1000, -1000, -400},
      {1000, 1000, 600},
      {16384, 33, 101},   // 16500 / 16384 = 1
  };
  for (const quiet_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.history << " of " << c.history_max);
    set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    game->history_max = c.history_max;
    game->history_score[WHITE][KNIGHT][console_test::sq("c3")] = c.history;
    EXPECT_EQ(score_of(game, move("b1", "c3")), c.score);
  }
}

// The fixed bands: hash move, mate killer, promotion, castling, passed-pawn pushes.
TEST_F(Ordering, FixedBands) {
  set_up(CHESS, "4k3/1P6/8/8/5p2/8/P3P3/R3K3 w Q - 0 1");
  move_t castle = move("e1", "c1");
  EXPECT_EQ(score_of(game, castle), 500);
  EXPECT_EQ(score_of(game, move("b7", "b8", QUEEN)), 1350 + 950);
  EXPECT_EQ(score_of(game, move("a2", "a4")), 1010);  // a passed pawn on the second rank
  EXPECT_EQ(score_of(game, move("e2", "e3")), 2);     // blocked by f4's control: centrality
  EXPECT_EQ(score_of(game, castle, castle), 16000);
  game->mate_killer[4] = castle;
  EXPECT_EQ(score_of(game, castle, 0, 4), 15900);
}

// Killers of the ply itself score 1300 and 1290; from ply 3 on those of two plies up follow at
// 1280 and 1270; before that they are not consulted.
struct killer_case {
  int killer_ply;
  int ply;
  int newer;  // score of the newer killer (b1-c3)
  int older;  // score of the older one (b1-a3)
};

TEST_F(Ordering, Killers) {
  const killer_case cases[] = {
      {2, 2, 1300, 1290},
      {0, 2, 6, 2},  // ply 0 is two plies up but not consulted at ply 2
      {1, 3, 1280, 1270},
      {3, 3, 1300, 1290},
      {1, 2, 6, 2},
      {4, 3, 6, 2},
  };
  for (const killer_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "killers of ply " << c.killer_ply << " at ply " << c.ply);
    set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    move_t newer = move("b1", "c3"), older = move("b1", "a3");
    record_killer(game, older, c.killer_ply);
    record_killer(game, newer, c.killer_ply);
    EXPECT_EQ(score_of(game, newer, 0, c.ply), c.newer);
    EXPECT_EQ(score_of(game, older, 0, c.ply), c.older);
  }
}

TEST_F(Ordering, KillerUpdateKeepsTwoDifferentMoves) {
  set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  move_t a = move("b1", "c3"), b = move("b1", "a3");
  record_killer(game, a, 5);
  record_killer(game, a, 5);
  EXPECT_EQ(game->killer[0][5], a);
  EXPECT_EQ(game->killer[1][5], 0u);
  record_killer(game, b, 5);
  EXPECT_EQ(game->killer[0][5], b);
  EXPECT_EQ(game->killer[1][5], a);
}

TEST(PickNextMove, BestFirstAndEqualScoresInListOrder) {
  movelist_t list;
  movelist_clear(&list);
  const int scores[] = {5, 7, 7, -3, 7, 5};
  for (int i = 0; i < 6; i++) {
    movelist_add(&list, move_t(100 + i));
    list.scores[i] = scores[i];
  }
  const move_t order[] = {101, 102, 104, 100, 105, 103};
  for (move_t expected : order) {
    EXPECT_EQ(pick_next_move(&list), expected);
    EXPECT_EQ(list.scores[list.next - 1], scores[expected - 100]);
  }
  EXPECT_EQ(list.next, 6);
}

// History: bonuses add up; once an entry's magnitude passes 16384 the maximum and every entry
// are halved, truncating toward zero.
struct history_case {
  int before;  // knight c3 entry, also the maximum
  int bonus;
  int after;
  int max_after;
  int other_after;  // an entry of -3 elsewhere in the table
};

TEST_F(Ordering, HistoryHalving) {
  const history_case cases[] = {
      {16000, 384, 16384, 16384, -3},   // 16384 is not past the limit
      {16000, 385, 8192, 8192, -1},     // 16385: all halved
      {-16000, -385, -8192, 8192, -1},  // a magnitude counts, whatever its sign
      {100, 16, 116, 116, -3},
  };
  for (const history_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.bonus);
    set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    int32_t& entry = game->history_score[WHITE][KNIGHT][console_test::sq("c3")];
    int32_t& other = game->history_score[BLACK][QUEEN][console_test::sq("h1")];
    entry = c.before;
    game->history_max = c.before < 0 ? -c.before : c.before;
    other = -3;
    update_history(game, move("b1", "c3"), c.bonus);
    EXPECT_EQ(entry, c.after);
    EXPECT_EQ(game->history_max, c.max_after);
    EXPECT_EQ(other, c.other_after);
  }
}

// Captures, promotions and moves made in check leave the history alone.
TEST_F(Ordering, HistoryOnlyForQuietMovesOutOfCheck) {
  set_up(CHESS, "4k3/1P6/8/3n4/4P3/8/8/4K3 w - - 0 1");
  update_history(game, move("e4", "d5"), 50);
  update_history(game, move("b7", "b8", QUEEN), 50);
  EXPECT_EQ(game->history_max, 0);
  EXPECT_EQ(game->history_score[WHITE][NORTH_PAWN][console_test::sq("d5")], 0);
  EXPECT_EQ(game->history_score[WHITE][QUEEN][console_test::sq("b8")], 0);

  set_up(CHESS, "4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
  update_history(game, move("e1", "e2"), 50);
  EXPECT_EQ(game->history_max, 0);
  EXPECT_EQ(game->history_score[WHITE][KING][console_test::sq("e2")], 0);
}

}  // namespace
