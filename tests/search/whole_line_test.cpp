// Whole lines from the table: the table's moves are followed while each is generated and legal
// where it is played, before a position repeats and up to the length asked; the game and the
// table are left as they were.
#include "search/whole_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "search/tt.h"
#include "tests/search/search_fixture.h"

namespace {

using namespace search_test;

struct square_pair {
  const char* from;
  const char* to;
};

class WholeLine : public SearchPosition {
 protected:
  // Store each move as the table's move of the position it is played from, playing them in turn;
  // the game is back at the start after.
  void store_path(const std::vector<square_pair>& path) {
    for (const square_pair& p : path) {
      move_t m = move(p.from, p.to);
      tt_store(game->tt, game->board.hash_key, 3, 0, BOUND_EXACT, m);
      make_move(game, m);
    }
    for (size_t i = 0; i < path.size(); i++) take_back(game);
  }
  std::vector<move_t> moves_of(const std::vector<square_pair>& path) {
    std::vector<move_t> moves;
    for (const square_pair& p : path) {
      moves.push_back(move(p.from, p.to));
      make_move(game, moves.back());
    }
    for (size_t i = 0; i < path.size(); i++) take_back(game);
    return moves;
  }
};

TEST_F(WholeLine, FollowsTheTableWhileItCan) {
  const char* START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  struct line_case {
    const char* name;
    std::vector<square_pair> table;  // the moves stored along the path
    std::vector<square_pair> line;   // the line given
    int max_length;
    size_t expected;                 // moves of table path the result holds
  };
  const line_case cases[] = {
      {"to the table's end", {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}}, {{"e2", "e4"}}, 10, 4},
      {"up to the length asked", {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}}, {{"e2", "e4"}}, 3, 3},
      {"a full line is kept", {{"e2", "e4"}, {"e7", "e5"}}, {{"e2", "e4"}, {"e7", "e5"}}, 2, 2},
      {"before the start position comes back",
       {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"}}, {{"g1", "f3"}}, 10, 3},
  };
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, START);
    store_path(c.table);
    std::vector<move_t> expected = moves_of(c.table);
    expected.resize(c.expected);
    move_t line[MAX_PLY] = {};
    std::vector<move_t> given = moves_of(c.line);
    std::copy(given.begin(), given.end(), line);
    uint64_t key = game->board.hash_key;
    size_t plies = game->ply_count;
    int length = lengthen_line(game, line, int(given.size()), c.max_length);
    EXPECT_EQ(std::vector<move_t>(line, line + length), expected);
    EXPECT_EQ(game->board.hash_key, key);
    EXPECT_EQ(game->ply_count, plies);
  }
}

// A stored move that is not a legal move where it is stored ends the line there: a move of
// another position, and one that leaves the king in check (the d-pawn is pinned by the queen).
TEST_F(WholeLine, StopsAtAMoveThatIsNotLegalThere) {
  set_up(CHESS, "4k3/8/8/8/q7/8/3P4/4K3 w - - 0 1");
  move_t king_step = move("e1", "f1");
  const move_t elsewhere = move("e1", "f2");
  make_move(game, king_step);
  move_t reply = move("a4", "a5");
  tt_store(game->tt, game->board.hash_key, 3, 0, BOUND_EXACT, reply);
  make_move(game, reply);
  tt_store(game->tt, game->board.hash_key, 3, 0, BOUND_EXACT, elsewhere);  // the king is on f1
  take_back(game);
  take_back(game);
  move_t line[MAX_PLY] = {king_step};
  EXPECT_EQ(lengthen_line(game, line, 1, 10), 2);
  EXPECT_EQ(line[1], reply);

  set_up(CHESS, "4k3/8/8/q7/8/8/3P4/4K3 w - - 0 1");
  move_t pinned = move("d2", "d3");
  tt_store(game->tt, game->board.hash_key, 3, 0, BOUND_EXACT, pinned);
  move_t none[MAX_PLY] = {};
  EXPECT_EQ(lengthen_line(game, none, 0, 10), 0);
  move_t own[MAX_PLY] = {pinned, move("e1", "f1")};
  EXPECT_EQ(lengthen_line(game, own, 2, 10), 0);  // the line's own first move is not legal
}

// A later bound of a position on the line took the slot of its exact result, a fail low with no
// move or a fail high with another move: the line goes on with the exact result's move, which
// leads on to the next exact result.
TEST_F(WholeLine, GoesOnWithTheExactMoveWhereABoundTookTheSlot) {
  struct bound_case_t {
    const char* name;
    int plies;  // into the line, of the position whose slot the bound takes
    int depth, score, bound;
    square_pair bound_move;  // empty squares: the bound has no move
  };
  const bound_case_t cases[] = {
      {"fail low without a move", 2, 5, -30, BOUND_UPPER, {"", ""}},
      {"fail high with another move", 1, 6, 40, BOUND_LOWER, {"d7", "d5"}},
  };
  for (const bound_case_t& c : cases) {
    SCOPED_TRACE(c.name);
    set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    const std::vector<square_pair> path = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}};
    store_path(path);
    const std::vector<move_t> moves = moves_of(path);
    for (int i = 0; i < c.plies; i++) make_move(game, moves[i]);
    move_t bound_move = *c.bound_move.from ? move(c.bound_move.from, c.bound_move.to) : 0;
    tt_store(game->tt, game->board.hash_key, c.depth, c.score, c.bound, bound_move);
    for (int i = 0; i < c.plies; i++) take_back(game);
    move_t line[MAX_PLY] = {moves[0]};
    EXPECT_EQ(lengthen_line(game, line, 1, 10), 4);
    EXPECT_EQ(std::vector<move_t>(line, line + 4), moves);
  }
}

// The reply the table holds: the deepest exact result's move, else the slot's, and only a legal
// one.
TEST_F(WholeLine, TableReplyIsALegalMoveTheTableHolds) {
  set_up(CHESS, "4k3/8/8/q7/8/8/3P4/4K3 w - - 0 1");
  const uint64_t key = game->board.hash_key;
  EXPECT_EQ(table_reply(game), 0u);
  tt_store(game->tt, key, 3, 0, BOUND_EXACT, move("d2", "d3"));  // the pawn is pinned
  EXPECT_EQ(table_reply(game), 0u);
  tt_store(game->tt, key, 4, 0, BOUND_LOWER, move("e1", "e2"));
  EXPECT_EQ(table_reply(game), move("e1", "e2"));
  tt_store(game->tt, key, 3, 0, BOUND_EXACT, move("e1", "f2"));
  tt_store(game->tt, key, 5, 0, BOUND_LOWER, move("e1", "e2"));
  EXPECT_EQ(table_reply(game), move("e1", "f2"));
  EXPECT_EQ(game->board.hash_key, key);
  EXPECT_EQ(game->ply_count, 0u);
}

// Reading the table changes nothing it keeps: a search after it sees the same slots.
TEST_F(WholeLine, TableIsOnlyRead) {
  set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  store_path({{"e2", "e4"}, {"e7", "e5"}});
  tt_new_search(game->tt);
  const hash_table_t* t = game->tt;
  std::vector<hash_entry_t> before(t->entries, t->entries + t->entry_count + TT_BUCKET_SLOTS);
  move_t line[MAX_PLY] = {move("e2", "e4")};
  EXPECT_EQ(lengthen_line(game, line, 1, 5), 2);
  EXPECT_EQ(std::memcmp(before.data(), t->entries, before.size() * sizeof(hash_entry_t)), 0);
}

}  // namespace
