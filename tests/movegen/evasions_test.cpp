#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/make_move.h"
#include "movegen/move_lists.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;
using texts_t = std::vector<std::string>;

// Whether `side` is left in check by `move`, judged on a copy of the board with the move's gate
// left out (a gated move is legal exactly when the same move without its gate is).
bool leaves_in_check(const board_t& board, move_t move, int side) {
  board_t after = board;
  int pickups = move_pickups(move), entries = pickups + move_drops(move);
  if (move_has_holding_change(move)) --entries;
  for (int k = 0; k < entries; ++k) {
    unsigned e = move_entry(move, k);
    bitboard_t bit = square_bit[entry_square(e)];
    if (k >= pickups) after.piece_at[entry_square(e)] = uint8_t(entry_type(e));
    after.by_type[entry_type(e)] ^= bit;
    after.by_side[entry_side(e)] ^= bit;
    after.occupied ^= bit;
  }
  return side_in_check(&after, side);
}

// The legal moves by brute force: every pseudo-legal move and gating variant, kept when it does
// not leave the side in check.
std::multiset<std::string> legal_by_brute_force(const board_t& b, int side) {
  movelist_t list{};
  generate_moves(&list, &b, ~0ull, ~0ull, side, PROMOTE_ALL);
  if (b.holdings[side]) add_gating_moves(&list, &b, side);
  std::multiset<std::string> legal;
  for (int i = 0; i < list.count; ++i)
    if (!leaves_in_check(b, list.moves[i], side)) legal.insert(move_text(list.moves[i]));
  return legal;
}

std::multiset<std::string> evasions_of(const board_t& b) {
  movelist_t list{};
  generate_evasions(&list, &b, b.side_to_move);
  texts_t texts = list_texts(list);
  return std::multiset<std::string>(texts.begin(), texts.end());
}

class Evasions : public VariantPosition {
 protected:
  movelist_t list{};

  texts_t evasions(const board_t* b) {
    EXPECT_TRUE(b->in_check);
    generate_all_moves(&list, b, b->side_to_move);
    return list_texts(list);
  }
};

TEST_F(Evasions, RookCheckInOrder) {
  // Ke1 against Re8: king steps (not e2, which the rook sees through e1; not d2, own bishop),
  // then captures and interpositions by every unpinned piece; the bishop on d2 is pinned.
  const board_t* b = set_up(CHESS, "4r2k/2N5/8/1B6/1b6/8/3B4/4K3 w - - 0 1");
  EXPECT_EQ(evasions(b), texts_t({"wKe1>wKd1", "wKe1>wKf1", "wKe1>wKf2", "wBb5>wBe2",
                                  "wBb5 bRe8>wBe8", "wNc7>wNe6", "wNc7 bRe8>wNe8"}));
}

TEST_F(Evasions, DoubleCheckLeavesOnlyKingSteps) {
  const board_t* b = set_up(CHESS, "4r2k/8/8/8/1b6/8/5N2/2R1K3 w - - 0 1");
  EXPECT_EQ(evasions(b), texts_t({"wKe1>wKd1", "wKe1>wKf1"}));
}

struct en_passant_case_t {
  const char* what;
  variant_t variant;
  const char* fen;
  const char* capture;  // the en passant evasion, or null when it must not appear
  const char* illegal;  // an en passant capture that must not appear, or null
};

TEST_F(Evasions, EnPassantAnswersTheCheck) {
  const en_passant_case_t cases[] = {
      {"capture the pawn that gave check", CHESS, "4k3/8/8/3pP3/2K5/8/8/8 w - d6 0 1",
       "wPe5 bHd5>wPd6", nullptr},
      {"either capturer", CHESS, "4k3/8/8/2PpP3/4K3/8/8/8 w - d6 0 1", "wPe5 bHd5>wPd6",
       nullptr},
      {"black captures", CHESS, "8/8/8/4k3/3Pp3/8/8/4K3 b - d3 0 1", "bHe4 wPd4>bHd3", nullptr},
      {"land on a square that blocks a bishop", CHESS, "5b1k/8/8/3pP3/8/K7/8/8 w - d6 0 1",
       "wPe5 bHd5>wPd6", nullptr},
      {"Berolina: the victim is not beside the landing square", BEROLINA,
       "4k3/8/8/2Pp4/3K4/8/8/8 w - c6d5 0 1", "wPc5 bHd5>wPc6", nullptr},
      {"Berolina: capturer pinned, the capture would expose the king", BEROLINA,
       "4k3/b7/8/2Pp4/3K4/8/8/8 w - c6d5 0 1", nullptr, "wPc5 bHd5>wPc6"},
      {"landing square off the checking line", CHESS, "4k3/8/8/3pP3/8/8/8/r3K3 w - d6 0 1",
       nullptr, "wPe5 bHd5>wPd6"},
  };
  for (const auto& c : cases) {
    const board_t* b = set_up(c.variant, c.fen);
    ASSERT_NE(b->ep_square, 0) << c.what;
    texts_t moves = evasions(b);
    if (c.capture) {
      EXPECT_EQ(std::count(moves.begin(), moves.end(), c.capture), 1) << c.what;
      // After the general answers: only second-king promotions and gating may follow.
      EXPECT_EQ(moves.back(), c.capture) << c.what;
    }
    if (c.illegal) {
      EXPECT_EQ(std::count(moves.begin(), moves.end(), c.illegal), 0) << c.what;
    }
    EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, b->side_to_move)) << c.what;
  }
}

TEST_F(Evasions, EnPassantMadeOnTheBoardIsLegal) {
  // Reached by a real double step: the capture is offered, made and leaves White out of check.
  set_up(CHESS, "4k3/3p4/8/4P3/2K5/8/8/8 b - - 0 1");
  board_t* b = &game->board;
  generate_all_moves(&list, b, BLACK);
  int push = find_move(&list, square_of("d7"), square_of("d5"));
  ASSERT_GE(push, 0);
  make_move(game, list.moves[push]);
  texts_t moves = evasions(b);
  auto at = std::find(moves.begin(), moves.end(), "wPe5 bHd5>wPd6");
  ASSERT_NE(at, moves.end());
  make_move(game, list.moves[at - moves.begin()]);
  EXPECT_FALSE(side_in_check(b, WHITE));
}

struct promotion_case_t {
  const char* what;
  const char* fen;
  texts_t promotions;
};

// A lone Spartan king in check: a hoplite on rank 2 may make a second king on every safe square
// it can reach, pushes and captures alike, ascending.
TEST_F(Evasions, SpartanSecondKingOnEverySafeSquare) {
  const promotion_case_t cases[] = {
      {"both diagonals and the capture", "4k3/8/8/7Q/8/7K/1h6/1N6 b - - 0 1",
       {"bHb2>bSa1 R", "bHb2 wNb1>bSb1 R", "bHb2>bSc1 R"}},
      {"b1 is seen by the rook once the hoplite leaves", "4k3/8/1R6/7Q/8/7K/1h6/1N6 b - - 0 1",
       {"bHb2>bSa1 R", "bHb2>bSc1 R"}},
      {"c1 attacked as well", "4k3/8/1R6/7Q/8/4B2K/1h6/1N6 b - - 0 1", {"bHb2>bSa1 R"}},
      {"every destination attacked", "4k3/8/1R6/7Q/8/4B2K/1h6/RN6 b - - 0 1", {}},
      {"two hoplites, in square order", "4k3/8/8/7Q/8/7K/h5h1/8 b - - 0 1",
       {"bHa2>bSb1 R", "bHg2>bSf1 R", "bHg2>bSh1 R"}},
      {"a pinned hoplite still makes a safe second king", "2R4K/8/8/8/8/2k5/1h6/B7 b - - 0 1",
       {"bHb2>bSc1 R"}},
      {"a pinned hoplite takes the checker as a king", "8/8/8/8/8/7k/6h1/K4BN1 b - - 0 1",
       {"bHg2 wNg1>bSg1 R", "bHg2>bSh1 R"}},
  };
  for (const auto& c : cases) {
    const board_t* b = set_up(SPARTAN, c.fen);
    texts_t moves = evasions(b);
    texts_t promotions;
    for (const std::string& m : moves)
      if (m.find(">bS") != std::string::npos && m.compare(0, 2, "bH") == 0) promotions.push_back(m);
    EXPECT_EQ(promotions, c.promotions) << c.what;
    // They come last (no pieces in hand), and they are the only legal promotions.
    EXPECT_TRUE(std::equal(promotions.rbegin(), promotions.rend(), moves.rbegin())) << c.what;
    EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, BLACK)) << c.what;
  }
}

TEST_F(Evasions, SpartanTwoKingsBothAttacked) {
  // Rook on c8 and bishop on f8: saving either king is enough.
  const board_t* b = set_up(SPARTAN, "R1k2k2/3w4/7B/6c1/8/8/8/4K3 b - - 0 1");
  texts_t moves = evasions(b);
  for (const char* m : {"bSc8>bSb7", "bWd7>bWb8", "bCg5>bCg7", "bSf8>bSe7"})
    EXPECT_EQ(std::count(moves.begin(), moves.end(), m), 1) << m;
  EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, BLACK));

  // One king is enough: after Kc8-b7 the f8 king is still attacked, and Black is not in check.
  set_up(SPARTAN, "R1k2k2/3w4/7B/6c1/8/8/8/4K3 b - - 0 1");
  generate_all_moves(&list, &game->board, BLACK);
  int step = find_move(&list, square_of("c8"), square_of("b7"));
  ASSERT_GE(step, 0);
  make_move(game, list.moves[step]);
  EXPECT_TRUE(is_square_attacked(&game->board, square_of("f8"), WHITE, game->board.occupied));
  EXPECT_FALSE(side_in_check(&game->board, BLACK));
}

TEST_F(Evasions, SeirawanGatedEvasions) {
  // Rook b1 checks along the back rank: king steps and the rook capture, each also gated on the
  // square it leaves (e1 and a1 are unmoved).
  const board_t* b = set_up(SEIRAWAN, "4k3/8/8/8/8/8/8/Rr2K2R [HE] w KQ - 0 1");
  EXPECT_EQ(evasions(b),
            texts_t({"wKe1>wKd2", "wKe1>wKe2", "wKe1>wKf2", "wRa1 bRb1>wRb1", "wKe1>wKd2 wWe1 RG",
                     "wKe1>wKd2 wMe1 RG", "wKe1>wKe2 wWe1 RG", "wKe1>wKe2 wMe1 RG",
                     "wKe1>wKf2 wWe1 RG", "wKe1>wKf2 wMe1 RG", "wRa1 bRb1>wRb1 wWa1 RG",
                     "wRa1 bRb1>wRb1 wMa1 RG"}));
  EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, WHITE));
}

struct check_position_t {
  variant_t variant;
  const char* fen;
};

// Positions in check from all four variants: the evasions are exactly the legal moves.
TEST_F(Evasions, EqualTheLegalMoves) {
  const check_position_t positions[] = {
      {CHESS, "r3k2r/p1pp1pb1/bn2Qnp1/2qPN3/1p2P3/2N5/PPPBBPpP/R3K2R b KQkq - 0 1"},
      {CHESS, "4k3/8/8/8/8/5n2/8/R3K2R w KQ - 0 1"},
      {CHESS, "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1"},
      {CHESS, "1nb2k2/P2P4/8/8/8/8/8/r3K2R w K - 0 1"},
      {BEROLINA, "rnbqkbnr/ppp1pppp/8/8/3p4/3K4/8/8 w - - 0 1"},
      {BEROLINA, "4k3/8/8/2Pp4/3K4/8/8/8 w - c6d5 0 1"},
      {SEIRAWAN, "rnb1kbnr/pppp1ppp/8/4p3/5P1q/8/PPPPP1PP/RNBQKBNR [HEhe] w KQkq - 0 1"},
      {SEIRAWAN, "4k3/8/8/8/8/8/3q4/RNB1KBNR [HE] w KQ - 0 1"},
      {SPARTAN, "lgkQ1kwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNB1KBNR b KQ - 0 1"},
      {SPARTAN, "4k3/8/8/8/8/8/1h5h/R3R1K1 b - - 0 1"},
      {SPARTAN, "4k3/8/8/8/Q7/8/3h4/4K3 b - - 0 1"},
  };
  for (const auto& p : positions) {
    const board_t* b = set_up(p.variant, p.fen);
    ASSERT_TRUE(b->in_check) << p.fen;
    EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, b->side_to_move)) << p.fen;
  }
}

// Every check met in random games of each variant: the evasions are exactly the legal moves.
TEST_F(Evasions, EqualTheLegalMovesInRandomGames) {
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  auto next = [&seed] {
    seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
    return seed;
  };
  for (variant_t variant : {CHESS, BEROLINA, SEIRAWAN, SPARTAN}) {
    int checks = 0;
    for (int g = 0; g < 40; ++g) {
      set_up(variant, nullptr);
      board_t* b = &game->board;
      for (int ply = 0; ply < 160; ++ply) {
        generate_all_moves(&list, b, b->side_to_move);
        if (b->in_check) {
          ++checks;
          EXPECT_EQ(evasions_of(*b), legal_by_brute_force(*b, b->side_to_move));
        }
        std::vector<move_t> legal;
        bool evading = b->in_check;
        for (int i = 0; i < list.count; ++i) {
          make_move(game, list.moves[i]);
          if (evading || legal_after_move(b, list.moves[i])) legal.push_back(list.moves[i]);
          take_back(game);
        }
        if (legal.empty()) break;
        make_move(game, legal[next() % legal.size()]);
      }
    }
    EXPECT_GT(checks, 100) << "variant " << variant;
  }
}

TEST_F(Evasions, CapturesAndPromotionsOnly) {
  const board_t* b = set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  generate_all_moves(&list, b, WHITE);
  EXPECT_EQ(list.count, 20);
  generate_captures(&list, b, WHITE);
  EXPECT_EQ(list.count, 0);

  // Strong promotions with and without capture; no en passant, no castling.
  b = set_up(CHESS, "r3k3/1P6/8/3pP3/8/8/8/R3K2R w KQ d6 0 1");
  ASSERT_NE(b->ep_square, 0);
  generate_captures(&list, b, WHITE);
  EXPECT_EQ(list_texts(list), texts_t({"wRa1 bRa8>wRa8", "wPb7 bRa8>wNa8 R", "wPb7 bRa8>wQa8 R",
                                       "wPb7>wNb8 R", "wPb7>wQb8 R"}));

  // Gated captures in Seirawan chess.
  b = set_up(SEIRAWAN, "r3k3/8/8/8/8/8/8/R3K3 [H] w Q - 0 1");
  generate_captures(&list, b, WHITE);
  EXPECT_EQ(list_texts(list), texts_t({"wRa1 bRa8>wRa8", "wRa1 bRa8>wRa8 wWa1 RG"}));
}

}  // namespace
