#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/attack_test.h"
#include "game/bitboard.h"
#include "game/make_move.h"
#include "movegen/generator.h"
#include "movegen/move_lists.h"
#include "tests/game/unchecked_board.h"
#include "tests/movegen/variant_position.h"

namespace {

using namespace variant_position;
using texts_t = std::vector<std::string>;

constexpr bitboard_t ALL = ~0ull;

class Generator : public VariantPosition {
 protected:
  movelist_t list{};

  texts_t generate(const board_t* b, bitboard_t from, bitboard_t to, int side, uint16_t choice) {
    movelist_clear(&list);
    generate_moves(&list, b, from, to, side, choice);
    return list_texts(list);
  }
  texts_t all_moves(const board_t* b) {
    generate_all_moves(&list, b, b->side_to_move);
    return list_texts(list);
  }
  // A Seirawan board no FEN gives (no white king, every white letter in hand), with every piece
  // on the back ranks unmoved: the most moves a list can be asked to hold.
  const board_t* full_hand_board(const char* placement) {
    board_t* b = set_up(SEIRAWAN, "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    *b = unchecked::board(placement);
    b->unmoved = b->occupied & 0xFF000000000000FFull;
    for (int type = 0; type < PIECE_TYPE_COUNT; ++type)
      if (white_letters[type] != ' ') b->holdings[WHITE] |= uint16_t(1u << type);
    return b;
  }
};

TEST_F(Generator, StartPositionInOrderWithFlags) {
  const board_t* b = set_up(CHESS, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  texts_t expected = {"wNb1>wNa3", "wNb1>wNc3", "wNg1>wNf3", "wNg1>wNh3"};
  for (char file = 'a'; file <= 'h'; ++file) {
    std::string f(1, file);
    expected.push_back("wP" + f + "2>wP" + f + "3 R");
    expected.push_back("wP" + f + "2>wP" + f + "4 RD");
  }
  EXPECT_EQ(generate(b, ALL, ALL, WHITE, PROMOTE_ALL), expected);
  EXPECT_TRUE(generate(b, ALL, b->by_side[BLACK], WHITE, PROMOTE_ALL).empty());
  EXPECT_EQ(generate(b, bit_of("g1"), ALL, WHITE, PROMOTE_ALL),
            texts_t({"wNg1>wNf3", "wNg1>wNh3"}));
  EXPECT_EQ(generate(b, ALL, bit_of("e4"), WHITE, PROMOTE_ALL), texts_t({"wPe2>wPe4 RD"}));
}

// Groups in their fixed order (orthogonal, diagonal, knight, ferz, lieutenant, captain, king,
// pawns), pieces by ascending square, quiet moves before captures within each piece.
TEST_F(Generator, GroupPieceAndTargetOrder) {
  const board_t* b = set_up(SPARTAN, "1wNlk3/g1c5/1h3B2/1P2N3/8/8/8/R3K3 b - - 0 1");
  EXPECT_EQ(all_moves(b), texts_t({
                              "bGa7>bGa2", "bGa7>bGa3", "bGa7>bGa4", "bGa7>bGa5", "bGa7>bGa6",
                              "bGa7>bGb7", "bGa7>bGa8", "bGa7 wRa1>bGa1",
                              "bWb8>bWa6", "bWb8>bWc6", "bWb8>bWd7",
                              // The lieutenant's sideways step never captures (c8 stays).
                              "bLd8>bLe7", "bLd8 wBf6>bLf6",
                              "bCc7>bCc5", "bCc7>bCc6", "bCc7>bCb7", "bCc7>bCd7", "bCc7>bCe7",
                              "bCc7 wNc8>bCc8",
                              "bSe8>bSd7", "bSe8>bSe7", "bSe8>bSf7", "bSe8>bSf8",
                              "bHb6>bHa5 R", "bHb6>bHc5 R", "bHb6 wPb5>bHb5 R",
                          }));

  // A group holding several types walks its squares in order: rook a1 before queen b1, and the
  // queen's diagonal moves come with the bishops afterwards.
  b = set_up(CHESS, "4k3/8/8/8/8/8/1PP5/RQB1K3 w - - 0 1");
  texts_t moves = all_moves(b);
  texts_t head(moves.begin(), moves.begin() + 10);
  EXPECT_EQ(head, texts_t({"wRa1>wRa2", "wRa1>wRa3", "wRa1>wRa4", "wRa1>wRa5", "wRa1>wRa6",
                           "wRa1>wRa7", "wRa1>wRa8", "wQb1>wQa2", "wBc1>wBd2", "wBc1>wBe3"}));
}

struct promotion_case_t {
  const char* what;
  variant_t variant;
  const char* fen;
  const char* pawn;
  uint16_t choice;
  texts_t expected;
};

TEST_F(Generator, PromotionsFollowTheChoice) {
  const char* lone_pawn = "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
  const promotion_case_t cases[] = {
      {"all", CHESS, lone_pawn, "b7", PROMOTE_ALL,
       {"wPb7>wNb8 R", "wPb7>wBb8 R", "wPb7>wRb8 R", "wPb7>wQb8 R", "wPb7 bRa8>wNa8 R",
        "wPb7 bRa8>wBa8 R", "wPb7 bRa8>wRa8 R", "wPb7 bRa8>wQa8 R"}},
      {"strong", CHESS, lone_pawn, "b7", PROMOTE_STRONG,
       {"wPb7>wNb8 R", "wPb7>wQb8 R", "wPb7 bRa8>wNa8 R", "wPb7 bRa8>wQa8 R"}},
      {"none", CHESS, lone_pawn, "b7", 0, {}},
      {"Seirawan adds hawk and elephant", SEIRAWAN, "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7",
       PROMOTE_ALL,
       {"wPb7>wNb8 R", "wPb7>wBb8 R", "wPb7>wRb8 R", "wPb7>wQb8 R", "wPb7>wWb8 R",
        "wPb7>wMb8 R"}},
      {"Spartan hoplite, lone king", SPARTAN, "4k3/8/8/8/8/8/1h6/4K3 b - - 0 1", "b2",
       PROMOTE_ALL,
       {"bHb2>bLa1 R", "bHb2>bCa1 R", "bHb2>bGa1 R", "bHb2>bWa1 R", "bHb2>bSa1 R", "bHb2>bLc1 R",
        "bHb2>bCc1 R", "bHb2>bGc1 R", "bHb2>bWc1 R", "bHb2>bSc1 R"}},
      {"Spartan hoplite, two kings: no third", SPARTAN, "3kk3/8/8/8/8/8/1h6/4K3 b - - 0 1", "b2",
       PROMOTE_ALL,
       {"bHb2>bLa1 R", "bHb2>bCa1 R", "bHb2>bGa1 R", "bHb2>bWa1 R", "bHb2>bLc1 R", "bHb2>bCc1 R",
        "bHb2>bGc1 R", "bHb2>bWc1 R"}},
      {"Spartan strong choice", SPARTAN, "4k3/8/8/8/8/8/1hN5/1N2K3 b - - 0 1", "b2", PROMOTE_STRONG,
       {"bHb2>bGa1 R", "bHb2>bWa1 R", "bHb2>bSa1 R", "bHb2>bGc1 R", "bHb2>bWc1 R", "bHb2>bSc1 R",
        "bHb2 wNb1>bGb1 R", "bHb2 wNb1>bWb1 R", "bHb2 wNb1>bSb1 R"}},
  };
  for (const auto& c : cases) {
    const board_t* b = set_up(c.variant, c.fen);
    EXPECT_EQ(generate(b, bit_of(c.pawn), ALL, b->side_to_move, c.choice), c.expected) << c.what;
  }
}

struct en_passant_case_t {
  const char* what;
  variant_t variant;
  const char* fen;
  const char* double_step;  // from, to
  std::string capture;
};

// The double step is made on the board, then the capture appears among the capturer's moves:
// before its pushes, with both pawns picked up and no clock reset.
TEST_F(Generator, EnPassantAfterADoubleStep) {
  const en_passant_case_t cases[] = {
      {"orthodox", CHESS, "4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", "e2e4", "bHd4 wPe4>bHe3"},
      {"orthodox, other side", CHESS, "4k3/8/8/8/5p2/8/4P3/4K3 w - - 0 1", "e2e4",
       "bHf4 wPe4>bHe3"},
      {"white captures", CHESS, "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1", "d7d5", "wPe5 bHd5>wPd6"},
      {"Berolina: victim beside the square passed over", BEROLINA,
       "4k3/8/8/8/3p4/8/2P5/4K3 w - - 0 1", "c2e4", "bHd4 wPe4>bHd3"},
      {"Berolina, white captures", BEROLINA, "4k3/1p6/8/2P5/8/8/8/4K3 b - - 0 1", "b7d5",
       "wPc5 bHd5>wPc6"},
  };
  for (const auto& c : cases) {
    set_up(c.variant, c.fen);
    const board_t* b = &game->board;
    all_moves(b);
    int from = square_of(c.double_step), to = square_of(c.double_step + 2);
    int index = find_move(&list, from, to);
    ASSERT_GE(index, 0) << c.what;
    EXPECT_TRUE(move_is_double_step(list.moves[index])) << c.what;
    make_move(game, list.moves[index]);
    texts_t replies = all_moves(b);
    auto at = std::find(replies.begin(), replies.end(), c.capture);
    ASSERT_NE(at, replies.end()) << c.what;
    const std::string& capturer = c.capture.substr(0, 4);
    auto by_capturer = [&](const std::string& m) { return m.compare(0, 4, capturer) == 0; };
    auto first_of_capturer = std::find_if(replies.begin(), replies.end(), by_capturer);
    EXPECT_EQ(at, first_of_capturer) << c.what << ": en passant comes before the pushes";
    // One ply later the chance is gone.
    take_back(game);
  }
}

TEST_F(Generator, EnPassantNeedsAnEnemyVictim) {
  // A stale en passant square whose victim square is empty or holds the capturer's own side must
  // not give a capture word that lifts a piece that is not there.
  board_t* b = set_up(CHESS, "4k3/8/8/8/3p4/8/8/4K3 b - - 0 1");
  b->ep_square = uint8_t(square_of("e3"));
  b->ep_victim = uint8_t(square_of("e4"));
  EXPECT_EQ(generate(b, bit_of("d4"), ALL, BLACK, PROMOTE_ALL), texts_t({"bHd4>bHd3 R"}));
}

struct castling_case_t {
  const char* what;
  const char* fen;
  bool king_side, queen_side;
};

TEST_F(Generator, CastlingConditions) {
  const castling_case_t cases[] = {
      {"both free", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
      {"f1 occupied", "r3k2r/8/8/8/8/8/8/R3KB1R w KQkq - 0 1", false, true},
      {"g1 occupied", "r3k2r/8/8/8/8/8/8/R3K1NR w KQkq - 0 1", false, true},
      {"b1 occupied", "r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", true, false},
      {"e1 attacked", "r3k2r/8/8/8/8/3n4/8/R3K2R w KQkq - 0 1", false, false},
      {"f1 attacked", "4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
      {"g1 attacked", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", false, true},
      {"f1 attacked by a pawn", "4k3/8/8/8/8/8/6p1/R3K2R w KQ - 0 1", false, true},
      {"d1 attacked", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
      {"c1 attacked", "2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, false},
      {"b1 attacked: the king does not cross it", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"h1 attacked: the rook may be", "4k3/7r/8/8/8/8/8/R3K2R w KQ - 0 1", true, true},
      {"h1 rook moved", "r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", false, true},
      {"a1 rook moved", "r3k2r/8/8/8/8/8/8/R3K2R w Kkq - 0 1", true, false},
      {"king moved", "r3k2r/8/8/8/8/8/8/R3K2R w kq - 0 1", false, false},
      {"no rook on the corner", "4k3/8/8/8/8/8/8/4K2R w KQ - 0 1", true, false},
      {"enemy piece on the corner", "4k3/8/8/8/8/8/8/n3K2R w KQ - 0 1", true, false},
      {"Fischer random: king away from e1", "1r4kr/8/8/8/8/8/8/1R4KR w KQkq - 0 1", false, false},
  };
  const std::string king_side = "wKe1 wRh1>wKg1 wRf1 R", queen_side = "wKe1 wRa1>wKc1 wRd1 R";
  for (const auto& c : cases) {
    const board_t* b = set_up(CHESS, c.fen);
    texts_t moves = generate(b, ALL, ALL, WHITE, PROMOTE_ALL);
    int castles = 0, captures = 0;
    for (int i = 0; i < list.count; ++i) {
      castles += move_is_castling(list.moves[i]);
      captures += move_is_capture(list.moves[i]);
    }
    EXPECT_EQ(std::count(moves.begin(), moves.end(), king_side), c.king_side) << c.what;
    EXPECT_EQ(std::count(moves.begin(), moves.end(), queen_side), c.queen_side) << c.what;
    EXPECT_EQ(castles, int(c.king_side) + int(c.queen_side)) << c.what;
    if (castles) {
      EXPECT_TRUE(moves.back() == king_side || moves.back() == queen_side) << c.what;
    }
    EXPECT_EQ(generate(b, ALL, b->by_side[BLACK], WHITE, PROMOTE_ALL).size(), size_t(captures))
        << c.what << ": with the enemy pieces as to-mask only captures remain";
  }
  // Black's wings, in order; and the piece on the rook square is moved whatever its type.
  const board_t* b = set_up(CHESS, "r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1");
  texts_t moves = generate(b, ALL, ALL, BLACK, PROMOTE_ALL);
  EXPECT_EQ(texts_t(moves.end() - 2, moves.end()),
            texts_t({"bKe8 bRh8>bKg8 bRf8 R", "bKe8 bRa8>bKc8 bRd8 R"}));
  b = set_up(CHESS, "4k3/8/8/8/8/8/8/4K2N w 0 1");  // no castling field: every piece unmoved
  EXPECT_EQ(generate(b, ALL, ALL, WHITE, PROMOTE_ALL).back(), "wKe1 wNh1>wKg1 wNf1 R");
  // A to-mask that admits only a path square is enough; one that admits none is not.
  b = set_up(CHESS, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
  EXPECT_EQ(generate(b, bit_of("e1"), bit_of("f1"), WHITE, 0), texts_t({"wKe1>wKf1", king_side}));
  EXPECT_EQ(generate(b, bit_of("e1"), bit_of("e2"), WHITE, 0), texts_t({"wKe1>wKe2"}));
}

struct pawn_case_t {
  const char* what;
  variant_t variant;
  const char* fen;
  const char* pawn;
  texts_t expected;
};

TEST_F(Generator, BerolinaAndHoplitePawns) {
  const pawn_case_t cases[] = {
      {"Berolina: d3 blocks e4, b3 is free", BEROLINA, "4k3/8/8/8/8/3n4/2P5/4K3 w - - 0 1", "c2",
       {"wPc2>wPb3 R", "wPc2>wPa4 RD"}},
      {"Berolina: b3 does not matter for e4", BEROLINA, "4k3/8/8/8/8/1n6/2P5/4K3 w - - 0 1", "c2",
       {"wPc2>wPd3 R", "wPc2>wPe4 RD"}},
      {"Berolina: captures straight ahead", BEROLINA, "4k3/8/8/8/8/1nn5/2P5/4K3 w - - 0 1", "c2",
       {"wPc2>wPd3 R", "wPc2>wPe4 RD", "wPc2 bNc3>wPc3 R"}},
      {"Berolina: double-step targets occupied", BEROLINA, "4k3/8/8/8/n3n3/8/2P5/4K3 w - - 0 1",
       "c2",
       {"wPc2>wPb3 R", "wPc2>wPd3 R"}},
      {"Berolina black pawn", BEROLINA, "4k3/3p4/8/8/8/8/8/4K3 b - - 0 1", "d7",
       {"bHd7>bHb5 RD", "bHd7>bHf5 RD", "bHd7>bHc6 R", "bHd7>bHe6 R"}},
      {"hoplite: the two-square move is a leap, no double step", SPARTAN,
       "4k3/h7/8/8/8/8/8/4K3 b - - 0 1", "a7", {"bHa7>bHc5 R", "bHa7>bHb6 R"}},
      {"hoplite: leaps over b6, captures only a6", SPARTAN, "4k3/h7/NN6/8/8/8/8/4K3 b - - 0 1",
       "a7", {"bHa7>bHc5 R", "bHa7 wNa6>bHa6 R"}},
      {"hoplite off its start rank", SPARTAN, "4k3/8/8/3h4/3N4/8/8/4K3 b - - 0 1", "d5",
       {"bHd5>bHc4 R", "bHd5>bHe4 R", "bHd5 wNd4>bHd4 R"}},
  };
  for (const auto& c : cases) {
    const board_t* b = set_up(c.variant, c.fen);
    EXPECT_EQ(generate(b, bit_of(c.pawn), ALL, b->side_to_move, PROMOTE_ALL), c.expected) << c.what;
  }
}

TEST_F(Generator, SeirawanGatingVariantsInOrder) {
  const board_t* b =
      set_up(SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1");
  texts_t moves = all_moves(b);
  ASSERT_EQ(moves.size(), 28u);
  EXPECT_EQ(moves[2], "wNg1>wNf3");
  EXPECT_EQ(texts_t(moves.begin() + 20, moves.end()),
            texts_t({"wNb1>wNa3 wWb1 RG", "wNb1>wNa3 wMb1 RG", "wNb1>wNc3 wWb1 RG",
                     "wNb1>wNc3 wMb1 RG", "wNg1>wNf3 wWg1 RG", "wNg1>wNf3 wMg1 RG",
                     "wNg1>wNh3 wWg1 RG", "wNg1>wNh3 wMg1 RG"}));

  // Castling: plain at the end of the plain moves, then gated on the king's square and, as a
  // separate pair, on the rook's square. A lone gate piece in hand gives one copy each.
  b = set_up(SEIRAWAN, "4k3/8/8/8/8/8/8/4K2R [HE] w K - 0 1");
  moves = all_moves(b);
  EXPECT_EQ(texts_t(moves.end() - 4, moves.end()),
            texts_t({"wKe1 wRh1>wKg1 wRf1 wWe1 RG", "wKe1 wRh1>wKg1 wRf1 wMe1 RG",
                     "wKe1 wRh1>wKg1 wRf1 wWh1 RG", "wKe1 wRh1>wKg1 wRf1 wMh1 RG"}));
  auto plain_castle = std::find(moves.begin(), moves.end(), "wKe1 wRh1>wKg1 wRf1 R");
  ASSERT_NE(plain_castle, moves.end());
  EXPECT_EQ(moves[(plain_castle - moves.begin()) + 1], "wRh1>wRf1 wWh1 RG");

  b = set_up(SEIRAWAN, "4k3/8/8/8/8/8/8/R3K3 [E] w Q - 0 1");
  moves = all_moves(b);
  EXPECT_EQ(texts_t(moves.end() - 2, moves.end()),
            texts_t({"wKe1 wRa1>wKc1 wRd1 wMe1 RG", "wKe1 wRa1>wKc1 wRd1 wMa1 RG"}));

  // Moved pieces and pieces off the back rank gate nothing.
  b = set_up(SEIRAWAN, "4k3/8/8/8/8/8/4N3/4K2R [HE] w - - 0 1");
  all_moves(b);
  EXPECT_GT(list.count, 0);
  for (int i = 0; i < list.count; ++i) EXPECT_FALSE(move_has_holding_change(list.moves[i]));
}

// A back-rank piece pinned to its king by an enemy rook on that rank keeps its legal moves along
// the pin, plain and gated, and each gated move is as legal as the same move without its gate.
TEST_F(Generator, PinnedBackRankPieceKeepsItsGatedMoves) {
  set_up(SEIRAWAN, "4k3/8/8/8/8/8/8/r1R1K3 [HE] w - - 0 1");
  board_t* b = &game->board;
  texts_t moves = all_moves(b);
  for (const char* m : {"wRc1>wRb1", "wRc1>wRd1", "wRc1 bRa1>wRa1", "wRc1>wRb1 wWc1 RG",
                        "wRc1>wRd1 wMc1 RG", "wRc1 bRa1>wRa1 wWc1 RG"})
    EXPECT_EQ(std::count(moves.begin(), moves.end(), m), 1) << m;

  std::set<std::string> legal, legal_gated;
  for (int i = 0; i < list.count; ++i) {
    move_t m = list.moves[i];
    make_move(game, m);
    if (legal_after_move(b, m))
      (move_has_holding_change(m) ? legal_gated : legal).insert(move_text(m));
    take_back(game);
  }
  EXPECT_TRUE(legal.count("wRc1>wRd1"));
  EXPECT_FALSE(legal.count("wRc1>wRc2"));
  const std::set<std::string> expected = {"wRc1>wRb1 wWc1 RG",      "wRc1>wRb1 wMc1 RG",
                                          "wRc1>wRd1 wWc1 RG",      "wRc1>wRd1 wMc1 RG",
                                          "wRc1 bRa1>wRa1 wWc1 RG", "wRc1 bRa1>wRa1 wMc1 RG"};
  EXPECT_EQ(legal_gated, expected);
}

TEST_F(Generator, FindMoveBySquares) {
  const board_t* b = set_up(CHESS, "r3k2r/1P6/8/8/8/8/4P3/R3K2R w KQkq - 0 1");
  all_moves(b);
  int e4 = find_move(&list, square_of("e2"), square_of("e4"));
  ASSERT_GE(e4, 0);
  EXPECT_TRUE(move_is_double_step(list.moves[e4]));
  int castle = find_move(&list, square_of("e1"), square_of("g1"));
  ASSERT_GE(castle, 0);
  EXPECT_EQ(move_text(list.moves[castle]), "wKe1 wRh1>wKg1 wRf1 R");
  int promotion = find_move(&list, square_of("b7"), square_of("b8"));
  ASSERT_GE(promotion, 0);
  EXPECT_EQ(move_text(list.moves[promotion]), "wPb7>wNb8 R");
  EXPECT_EQ(find_move(&list, square_of("e2"), square_of("e5")), -1);
  EXPECT_EQ(find_move(nullptr, square_of("e2"), square_of("e4")), -1);
}

// Plain moves, plus one copy per piece in hand of each plain move from a gate square, plus one
// per piece in hand of each castling move for its rook's square.
int expected_with_gates(const board_t* b, int side) {
  movelist_t plain{};
  generate_moves(&plain, b, ALL, ALL, side, PROMOTE_ALL);
  bitboard_t gates = b->unmoved & (side == WHITE ? 0xFFull : 0xFFull << 56);
  int hand = popcount(b->holdings[side]), total = plain.count;
  for (int i = 0; i < plain.count; ++i) {
    move_t m = plain.moves[i];
    if (gates >> move_from_square(m) & 1) total += hand;
    if (move_is_castling(m) && (gates >> entry_square(move_pickup(m, 1)) & 1)) total += hand;
  }
  return total;
}

TEST_F(Generator, LongListsAreGeneratedCompletely) {
  // Seirawan chess with both gate pieces in hand and five unmoved back-rank pieces: past 256.
  const board_t* b = set_up(SEIRAWAN, "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp6/kBQNQKQ1 [HE] w - - 0 1");
  texts_t moves = all_moves(b);
  EXPECT_GT(list.count, 256);
  EXPECT_EQ(list.count, expected_with_gates(b, WHITE));
  EXPECT_EQ(count_moves(b, ALL, ALL, WHITE, PROMOTE_ALL), uint64_t(list.count));
  EXPECT_EQ(std::set<std::string>(moves.begin(), moves.end()).size(), moves.size());
  EXPECT_EQ(moves.back(), "wNd1 bHb2>wNb2 wMd1 RG");

  // Every gate square unmoved and every white letter in hand: the list still fits.
  b = full_hand_board("kQ6/8/8/8/8/8/8/QQQQQQQQ");
  moves = all_moves(b);
  EXPECT_EQ(list.count, expected_with_gates(b, WHITE));
  EXPECT_EQ(std::set<std::string>(moves.begin(), moves.end()).size(), moves.size());
}

TEST_F(Generator, ListStopsAtItsCapacity) {
  // More moves than the list holds: it fills up and stops, and the scores are not touched.
  const board_t* b = full_hand_board("kQQQQQQQ/8/8/8/8/8/8/QQQQQQQQ");
  ASSERT_GT(expected_with_gates(b, WHITE), MOVELIST_CAPACITY);
  // Counting has no such bound.
  EXPECT_EQ(count_moves(b, ALL, ALL, WHITE, PROMOTE_ALL), uint64_t(expected_with_gates(b, WHITE)));
  std::fill(std::begin(list.scores), std::end(list.scores), 12345);
  all_moves(b);
  EXPECT_EQ(list.count, MOVELIST_CAPACITY);
  EXPECT_EQ(list.scores[0], 12345);
  // The kept part is the start of the full order: the plain moves come first, complete.
  movelist_t plain{};
  generate_moves(&plain, b, ALL, ALL, WHITE, PROMOTE_ALL);
  for (int i = 0; i < plain.count; ++i) ASSERT_EQ(list.moves[i], plain.moves[i]) << i;
}

// Counting gives the number of moves the list would hold, gated copies included: along random
// games of every variant, for the whole board and for random masks and promotion choices.
TEST_F(Generator, CountingMatchesTheList) {
  const struct {
    variant_t variant;
    const char* fen;
  } starts[] = {
      {CHESS, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"},
      {BEROLINA, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {SEIRAWAN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R [HEhe] w KQkq - 0 1"},
      {SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
  };
  const uint16_t choices[] = {PROMOTE_ALL, PROMOTE_STRONG, 0};
  std::mt19937_64 random(5);
  for (const auto& start : starts) {
    for (int game_number = 0; game_number < 6; ++game_number) {
      set_up(start.variant, start.fen);
      for (int ply = 0; ply < 120; ++ply) {
        const board_t* b = &game->board;
        for (int trial = 0; trial < 4; ++trial) {
          bitboard_t from = trial ? random() : ALL, to = trial ? random() | random() : ALL;
          uint16_t choice = choices[trial % 3];
          for (int side : {WHITE, BLACK}) {
            movelist_clear(&list);
            generate_moves(&list, b, from, to, side, choice);
            if (b->holdings[side]) add_gating_moves(&list, b, side);
            ASSERT_EQ(count_moves(b, from, to, side, choice), uint64_t(list.count))
                << start.fen << " ply " << ply << " trial " << trial;
          }
        }
        std::vector<move_t> legal = legal_moves(game);
        if (legal.empty()) break;
        make_move(game, legal[random() % legal.size()]);
      }
    }
  }
}

}  // namespace
