#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "movegen/move_lists.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;

struct position_t {
  variant_t variant;
  const char* fen;
};

// Pairs that differ in one detail (en passant square, castling right, pieces in hand, side to
// move) give each other moves that look right but are not there: what a table entry of another
// position with the same key hands out.
const position_t POSITIONS[] = {
    {CHESS, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"},
    {CHESS, "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1"},
    {CHESS, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1"},
    {CHESS, "r3k3/1P6/8/3pP3/8/8/8/R3K2R w KQ d6 0 1"},
    {CHESS, "r3k3/1P6/8/3pP3/8/8/8/R3K2R w KQ - 0 1"},
    {CHESS, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
    {CHESS, "4k3/8/8/8/8/5n2/8/R3K2R w KQ - 0 1"},  // in check: the evasions
    {BEROLINA, "4k3/8/8/8/3p4/8/2P5/4K3 w - - 0 1"},
    {BEROLINA, "4k3/1p6/8/2P5/8/8/8/4K3 b - - 0 1"},
    {SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1"},
    {SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [Ehe] w KQkq - 0 1"},
    {SEIRAWAN, "4k3/8/8/8/8/8/8/R3K2R [HE] w KQ - 0 1"},
    {SEIRAWAN, "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
    {SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
    {SPARTAN, "4k3/8/8/8/8/8/1h6/4K3 b - - 0 1"},
    {SPARTAN, "R1k2k2/3w4/7B/6c1/8/8/8/4K3 b - - 0 1"},  // both kings attacked
    {FISCHERANDOM, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1"},
    {FISCHERANDOM, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w Ggb - 0 1"},
};

class GeneratesMove : public VariantPosition {
 protected:
  movelist_t list{}, scratch{};

  std::vector<move_t> all_moves(const position_t& p) {
    const board_t* b = set_up(p.variant, p.fen);
    generate_all_moves(&list, b, b->side_to_move);
    return std::vector<move_t>(list.moves, list.moves + list.count);
  }
};

// A move counts exactly when the full list has it: every move of the position, and none of the
// other positions' moves or of the words one bit away from a listed move that it lacks.
TEST_F(GeneratesMove, ExactlyTheMovesOfTheList) {
  std::vector<std::vector<move_t>> lists;
  std::set<move_t> candidates = {0};
  for (const position_t& p : POSITIONS) {
    lists.push_back(all_moves(p));
    for (move_t m : lists.back()) {
      candidates.insert(m);
      for (int bit = 0; bit < 64; ++bit) candidates.insert(m ^ (1ull << bit));
    }
  }
  for (size_t i = 0; i < std::size(POSITIONS); ++i) {
    const board_t* b = set_up(POSITIONS[i].variant, POSITIONS[i].fen);
    ASSERT_FALSE(lists[i].empty()) << POSITIONS[i].fen;
    std::set<move_t> listed(lists[i].begin(), lists[i].end());
    int found = 0;
    for (move_t m : candidates) {
      bool expected = listed.count(m) != 0;
      EXPECT_EQ(generates_move(b, b->side_to_move, m, &scratch), expected)
          << POSITIONS[i].fen << ": " << move_text(m);
      found += expected;
    }
    EXPECT_EQ(found, int(listed.size())) << POSITIONS[i].fen;
  }
}

// The kinds of move a table can hand back, each found in its own position and refused where one
// detail differs.
TEST_F(GeneratesMove, SpecialMovesNeedTheirConditions) {
  struct case_t {
    const char* what;
    position_t has, lacks;
    const char* move;
  };
  const case_t cases[] = {
      {"castling", POSITIONS[0], POSITIONS[1], "wKe1 wRh1>wKg1 wRf1 R"},
      {"en passant", POSITIONS[3], POSITIONS[4], "wPe5 bHd5>wPd6"},
      {"promotion", POSITIONS[3], POSITIONS[2], "wPb7>wNb8 R"},
      {"gating", POSITIONS[9], POSITIONS[10], "wNg1>wNf3 wWg1 RG"},
      {"castling gated on the rook's square", POSITIONS[11], POSITIONS[12],
       "wKe1 wRh1>wKg1 wRf1 wMh1 RG"},
      {"hoplite made a second king", POSITIONS[14], POSITIONS[13], "bHb2>bSc1 R"},
      {"castling from other files", POSITIONS[16], POSITIONS[17], "wKe1 wRb1>wKc1 wRd1 R"},
  };
  for (const case_t& c : cases) {
    std::vector<move_t> moves = all_moves(c.has);
    auto it = std::find_if(moves.begin(), moves.end(),
                           [&](move_t m) { return move_text(m) == c.move; });
    ASSERT_NE(it, moves.end()) << c.what;
    move_t m = *it;
    const board_t* b = set_up(c.has.variant, c.has.fen);
    EXPECT_TRUE(generates_move(b, b->side_to_move, m, &scratch)) << c.what;
    b = set_up(c.lacks.variant, c.lacks.fen);
    EXPECT_FALSE(generates_move(b, b->side_to_move, m, &scratch)) << c.what;
  }
}

}  // namespace
