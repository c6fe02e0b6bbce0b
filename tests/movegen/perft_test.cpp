/*
 * Counts the leaves of the move tree below fixed positions and compares them with stored totals,
 * so a missing, extra or illegal move shows up as a wrong number. The table-driven tests set a
 * position up through the base fixture and run perft on the shared game, which must come back
 * unchanged from each call because the next depth starts from it. A randomised test instead
 * compares the one-ply count with a list built by making and testing each move. The last test
 * checks the restoration the others rely on, and what perft returns at its depth limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include "movegen/perft.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;

// The counts run from depth 1 without gaps, since the position in the vector is the depth; a case
// that wants one deep total alone uses deep_case_t.
struct perft_case_t {
  const char* name;
  variant_t variant;
  const char* fen;
  std::vector<uint64_t> counts;  // depth 1, 2, ...
};

class Perft : public VariantPosition {
 protected:
  // Sets the position up once and walks it at each depth in turn, so a perft that failed to take
  // back a move would also spoil the deeper counts. For the chess start, depth 3 is compared with
  // counts[2], 8902.
  void expect_counts(const perft_case_t& c) {
    set_up(c.variant, c.fen);
    // Shallow depths come first and a mismatch does not stop the loop, so the first depth reported
    // is the shortest walk that reproduces an error.
    for (size_t depth = 1; depth <= c.counts.size(); ++depth)
      EXPECT_EQ(perft(game, int(depth)), c.counts[depth - 1]) << c.name << " depth " << depth;
  }
};

// Also used for Berolina: the FEN letters stay the same and the variant passed to set_up decides
// how the pawns move.
const char* const ORTHODOX_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST_F(Perft, ChessStartToDepthFive) {
  expect_counts({"start", CHESS, ORTHODOX_START, {20, 400, 8902, 197281, 4865609}});
}

TEST_F(Perft, KiwipeteToDepthFour) {
  // The 48 moves at depth 1 include both white castlings; the first en passant capture comes at
  // depth 2, after a2-a4 b4xa3.
  expect_counts({"Kiwipete", CHESS,
                 "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                 {48, 2039, 97862, 4085603}});
}

TEST_F(Perft, VariantStartPositionsToDepthFour) {
  // The first counts can be checked by hand. Berolina has 14 single and 12 double diagonal pawn
  // steps plus 4 knight moves, 30 in all. Seirawan has the 20 orthodox moves plus 8, as each of
  // the 4 knight moves may also bring in either piece in hand. In Spartan, White has the usual 20
  // and Black 32 replies to each on average, giving 640.
  const perft_case_t cases[] = {
      {"Berolina", BEROLINA, ORTHODOX_START, {30, 900, 28328, 882717}},
      {"Seirawan", SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1",
       {28, 784, 24830, 782599}},
      {"Spartan", SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1",
       {20, 640, 14244, 473282}},
  };
  for (const auto& c : cases) expect_counts(c);
}

// Well-known orthodox test positions: en passant (legal, illegal through a pin, giving check,
// answering check), castling rights and through-check, promotions and under-promotions.
TEST_F(Perft, OrthodoxTestPositions) {
  // Position 4 and its mirror swap the colours and the side to move, so their counts must be
  // equal; a difference between them points to code that treats one side differently.
  const perft_case_t cases[] = {
      {"position 3", CHESS, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
       {14, 191, 2812, 43238, 674624}},
      {"position 4", CHESS, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
       {6, 264, 9467, 422333}},
      {"position 4 mirrored", CHESS,
       "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", {6, 264, 9467, 422333}},
      {"position 5", CHESS, "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
       {44, 1486, 62379}},
      {"position 6", CHESS,
       "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
       {46, 2079, 89890}},
      {"promotions", CHESS, "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", {24, 496, 9483, 182838}},
  };
  for (const auto& c : cases) expect_counts(c);
}

// One total at one depth, for positions whose point may only arise some plies into the walk. A
// mismatch names the case but not the depth where it begins.
struct deep_case_t {
  const char* name;
  const char* fen;
  int depth;
  uint64_t count;
};

TEST_F(Perft, OrthodoxEdgePositions) {
  // In the first case Black may play d7-d5, and c5xd6 en passant would then take both pawns off
  // the fifth rank, opening it from the h5 rook to the a5 king. Neither pawn is pinned alone, so
  // an ordinary pin test misses this. The two cases with 17879 are colour mirrors of each other.
  const deep_case_t cases[] = {
      {"en passant would expose the king", "3k4/3p4/8/K1P4r/8/8/8/8 b - - 0 1", 5, 185429},
      {"en passant gives check", "8/8/1k6/2b5/2pP4/8/5K2/8 b - d3 0 1", 5, 206379},
      {"en passant answers a pawn check", "4k3/8/8/3pP3/2K5/8/8/8 w - d6 0 1", 5, 17879},
      {"en passant answers, black", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 5, 17879},
      {"two capturers against the check", "4k3/8/8/2PpP3/4K3/8/8/8 w - d6 0 1", 5, 19579},
      {"en passant blocks a bishop", "5b1k/8/8/3pP3/8/K7/8/8 w - d6 0 1", 5, 20977},
      {"en passant through a rank pin", "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 5, 117741},
      {"short castling gives check", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 5, 120330},
      {"long castling gives check", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 5, 141077},
      {"castling rights", "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 3, 27826},
      {"castling prevented", "r3k2r/8/3Q4/8/8/5q2/8/R3K2R b KQkq - 0 1", 3, 50509},
      {"promote out of check", "2K2r2/4P3/8/8/8/8/8/3k4 w - - 0 1", 5, 266199},
      {"discovered check", "8/8/1P2K3/8/2n5/1q6/8/5k2 b - - 0 1", 4, 31961},
      {"promote to give check", "4k3/1P6/8/8/8/8/K7/8 w - - 0 1", 6, 217342},
      {"under-promote to give check", "8/P1k5/K7/8/8/8/8/8 w - - 0 1", 6, 92683},
      {"self stalemate", "K1k5/8/P7/8/8/8/8/8 w - - 0 1", 6, 2217},
      {"stalemate and checkmate", "8/k1P5/8/1K6/8/8/8/8 w - - 0 1", 6, 43261},
      {"stalemate and checkmate, black", "8/8/2k5/5q2/5n2/8/5K2/8 b - - 0 1", 4, 23527},
      {"bishop and pawns", "8/8/4k3/8/2p5/8/B2P2K1/8 w - - 0 1", 5, 135655},
  };
  for (const auto& c : cases) {
    set_up(CHESS, c.fen);
    EXPECT_EQ(perft(game, c.depth), c.count) << c.name;
  }
}

// Fischer random castling, counted as Stockfish 15.1 counts it with UCI_Chess960 on: both wings,
// king or rook already on its target, king and rook swapping squares, a rook pinned to its king
// along the rank, a path square attacked, a castling rook captured on its square, castling that
// gives check, and start positions.
TEST_F(Perft, FischerRandomCastling) {
  // With the king on f1 and the rook on g1, the 13 moves are 4 king steps, 8 rook moves and 1
  // castling, in which the two swap squares. The castling must therefore be counted although its
  // target is occupied by the king's own rook.
  const perft_case_t cases[] = {
      {"both wings", FISCHERANDOM, "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1",
       {25, 625, 15131, 366277}},
      {"both wings, open board", FISCHERANDOM, "1r2k1r1/8/8/8/8/8/8/1R2K1R1 w GBgb - 0 1",
       {25, 525, 12297, 272627}},
      {"king on its target", FISCHERANDOM, "r5kr/8/8/8/8/8/8/R5KR w KQkq - 0 1",
       {24, 479, 11069, 242097}},
      {"rook on its target", FISCHERANDOM, "3rk2r/8/8/8/8/8/8/3RK2R w KQkq - 0 1",
       {23, 441, 9853, 210681}},
      {"king and rook swap", FISCHERANDOM, "2rk2r1/8/8/8/8/8/8/2RK2R1 w KQkq - 0 1",
       {22, 403, 8909, 189874}},
      {"king and rook swap, black", FISCHERANDOM, "2rk2r1/8/8/8/8/8/8/2RK2R1 b KQkq - 0 1",
       {22, 403, 8909, 189874}},
      {"rook pinned along the rank", FISCHERANDOM, "1r1k2r1/8/8/8/8/8/8/qR1K2R1 w KQk - 0 1",
       {17, 585, 11143, 396417}},
      {"attacked path", FISCHERANDOM, "1r4kr/8/8/8/5b2/8/8/1R4KR w KQkq - 0 1",
       {23, 673, 14762, 434386}},
      {"rook captured on its square", FISCHERANDOM, "rk5r/8/8/8/8/6n1/8/RK5R b KQkq - 0 1",
       {30, 585, 16041, 346840}},
      {"rook captured, white", FISCHERANDOM, "rk5r/8/8/8/8/6n1/8/RK5R w KQkq - 0 1",
       {23, 583, 13362, 347769}},
      {"queen-side castling checks", FISCHERANDOM, "3k4/8/8/8/8/8/8/1KR5 w C - 0 1",
       {17, 61, 1041, 5830, 106300}},
      {"king lands on its rook's square and checks", FISCHERANDOM,
       "5k2/8/8/8/8/8/8/5KR1 w G - 0 1", {13, 43, 719, 3975, 73098}},
      {"inner rooks named by file", FISCHERANDOM, "2r1kr2/8/8/8/8/8/8/1R1K1R2 w BFcf - 0 1",
       {22, 435, 9103, 199164}},
      {"midgame", FISCHERANDOM, "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9",
       {21, 528, 12189, 326672}},
      {"midgame 2", FISCHERANDOM,
       "2nnrbkr/p1qppppp/8/1ppb4/6PP/3PP3/PPP2P2/BQNNRBKR w HEhe - 1 9", {21, 807, 18002, 667366}},
      {"start position 0", FISCHERANDOM, "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1",
       {20, 400, 9006, 201143}},
      {"the orthodox array", FISCHERANDOM,
       "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862}},
  };
  for (const auto& c : cases) expect_counts(c);
}

// A lone Spartan king: its pieces pinned by sliders, where a captain, lieutenant or hoplite could
// leap over the pinner and a pinned hoplite may still make a second king.
TEST_F(Perft, SpartanLoneKingPins) {
  // In the captain case the 5 moves are 4 king steps and the capture of the rook on e6. Landing
  // beyond the rook on e5 would leave the file to the e8 king open, so a leaper's pin must allow
  // the pinner's square but not those behind it.
  const perft_case_t cases[] = {
      {"captain leaps over its pinner", SPARTAN, "4k3/4c3/4R3/8/8/8/8/4K3 b - - 0 1",
       {5, 73, 740, 12406}},
      {"hoplite leaps over its pinner", SPARTAN, "k7/1h6/2B5/8/8/8/8/4K3 b - - 0 1",
       {2, 30, 188, 2710}},
      {"lieutenant leaps over its pinner", SPARTAN, "k7/1l6/2B5/8/8/8/8/4K3 b - - 0 1",
       {3, 35, 358, 4711}},
      {"pinned pieces on both lines", SPARTAN, "kc2R3/1l6/2B5/8/8/8/1h6/4K3 b - - 0 1",
       {14, 278, 3950, 85001}},
      {"pinned hoplite makes a second king", SPARTAN, "K7/8/8/8/8/8/R3h2k/8 b - - 0 1",
       {7, 97, 1169, 18879}},
      {"pinned hoplite, all promotions", SPARTAN, "K7/8/8/8/8/8/R2Bh1ck/4N3 b - - 0 1",
       {23, 514, 8450}},
  };
  for (const auto& c : cases) expect_counts(c);
}

// Perft counts the last ply mostly without making the moves. Along random games of every variant,
// from positions with pins by every slider, en passant, castling, pieces in hand and one or two
// Spartan kings, its count of one ply is that of making and testing every move.
TEST_F(Perft, LastPlyCountedAsIfEveryMoveWereMade) {
  const struct {
    variant_t variant;
    const char* fen;
  } starts[] = {
      {CHESS, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
      {CHESS, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
      {BEROLINA, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
      {BEROLINA, ORTHODOX_START},
      {SEIRAWAN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R [HEhe] w KQkq - 0 1"},
      {SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1"},
      {SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
      {SPARTAN, "lgc1kw1l/hhh2hhh/3hc3/3h4/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQ - 0 1"},
      {FISCHERANDOM, "2rk2r1/pppppppp/8/8/8/8/PPPPPPPP/2RK2R1 w KQkq - 0 1"},
      {FISCHERANDOM, "r5kr/8/3p4/8/8/4P3/8/R5KR w KQkq - 0 1"},
  };
  // The fixed seed makes each run play the same games, so a failure can be repeated. The generator
  // is shared by all starts, so adding or reordering entries changes the games that follow.
  std::mt19937 random(11);
  for (const auto& start : starts) {
    for (int game_number = 0; game_number < 8; ++game_number) {
      set_up(start.variant, start.fen);
      for (int ply = 0; ply < 120; ++ply) {
        std::vector<move_t> legal = legal_moves(game);
        // Compared before the test for an empty list, so mate and stalemate are checked too, where
        // perft must give 0.
        ASSERT_EQ(perft(game, 1), legal.size()) << start.fen << " ply " << ply;
        // Ends the game, and also keeps the modulo below from dividing by zero.
        if (legal.empty()) break;
        // This move is not taken back: it carries the game on to the next position.
        make_move(game, legal[random() % legal.size()]);
      }
    }
  }
}

TEST_F(Perft, LeavesTheGameAsItWas) {
  set_up(SEIRAWAN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R [HEhe] w KQkq - 0 1");
  // A copy by value, since perft works on the game's own board; the later reference to that board
  // reads its state after the walk.
  board_t before = game->board;
  std::vector<uint8_t> repetitions(game->repetition_table,
                                   game->repetition_table + REPETITION_SLOTS);
  // A walk that returned 0 without making a move would pass the comparisons below and prove
  // nothing.
  EXPECT_GT(perft(game, 3), 0u);
  const board_t& after = game->board;
  EXPECT_EQ(std::memcmp(before.by_type, after.by_type, sizeof before.by_type), 0);
  EXPECT_EQ(std::memcmp(before.by_side, after.by_side, sizeof before.by_side), 0);
  EXPECT_EQ(before.occupied, after.occupied);
  EXPECT_EQ(before.unmoved, after.unmoved);
  // Visits the occupied squares by clearing the lowest set bit each round: 10100 in binary gives
  // square 2, then 4. What piece_at holds on empty squares is not compared.
  for (bitboard_t rest = before.occupied; rest; rest &= rest - 1) {
    int s = std::countr_zero(rest);
    EXPECT_EQ(before.piece_at[s], after.piece_at[s]) << s;
  }
  EXPECT_EQ(before.hash_key, after.hash_key);
  EXPECT_EQ(before.side_to_move, after.side_to_move);
  EXPECT_EQ(before.ep_square, after.ep_square);
  EXPECT_EQ(before.ep_victim, after.ep_victim);
  EXPECT_EQ(before.fifty_counter, after.fifty_counter);
  EXPECT_EQ(before.in_check, after.in_check);
  // Gating spends pieces in hand, so taking a move back has to return them as well as restore the
  // board.
  EXPECT_EQ(before.holdings[0], after.holdings[0]);
  EXPECT_EQ(before.holdings[1], after.holdings[1]);
  EXPECT_EQ(game->ply_count, 0u);
  // Repetition entries lie outside the board, so they need their own comparison.
  EXPECT_TRUE(std::equal(repetitions.begin(), repetitions.end(), game->repetition_table));

  // At depth 0 the position itself is the single leaf.
  EXPECT_EQ(perft(game, 0), 1u);
  // A walk deeper than the history keeps room for is refused rather than run past the arrays.
  EXPECT_EQ(perft(game, int(HISTORY_SEARCH_RESERVE) + 1), 0u);
}

}  // namespace
