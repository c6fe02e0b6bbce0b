#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "eval/eval_tables.h"
#include "eval/evaluate.h"
#include "game/attacks.h"
#include "game/fen.h"
#include "game/pieces.h"
#include "game/variants.h"
#include "tests/game/unchecked_board.h"

namespace {

int sq(const char* name) { return make_square(name[0] - 'a', name[1] - '1'); }

std::string swap_case(std::string text) {
  for (char& c : text) c = char(std::isupper(c) ? std::tolower(c) : std::toupper(c));
  return text;
}

// The colour-mirrored twin of a FEN: ranks flipped, colours and side to move swapped, castling
// rights and holdings swapped, the en passant squares moved to the mirrored ranks.
std::string mirror_fen(const std::string& fen) {
  std::istringstream in(fen);
  std::string board, side, castling = "-", ep = "-", fifty = "0";
  in >> board >> side >> castling >> ep >> fifty;
  std::string holdings;
  if (size_t bracket = board.find('['); bracket != std::string::npos) {
    holdings = board.substr(bracket);
    board.erase(bracket);
  }
  std::vector<std::string> ranks;
  std::istringstream rank_in(board);
  for (std::string rank; std::getline(rank_in, rank, '/');) ranks.insert(ranks.begin(), rank);
  std::string flipped;
  for (const std::string& rank : ranks) flipped += (flipped.empty() ? "" : "/") + rank;
  if (ep != "-")
    for (size_t i = 1; i < ep.size(); i += 2) ep[i] = char('1' + '8' - ep[i]);
  return swap_case(flipped + holdings) + (side == "w" ? " b " : " w ") + swap_case(castling) + " " +
         ep + " " + fifty;
}

// Attack unions of both sides by piece type, as the evaluation gathers them.
struct attack_unions_t {
  bitboard_t by[2][PIECE_TYPE_COUNT] = {};
};

attack_unions_t attack_unions(const board_t* b) {
  attack_unions_t u;
  for (int s = 0; s < 64; ++s) {
    if (!(b->occupied >> s & 1)) continue;
    int side = (b->by_side[1] >> s) & 1, type = b->piece_at[s];
    u.by[side][type] |= attack_getters[type](s, b->occupied);
  }
  return u;
}

class Evaluate : public ::testing::Test {
 protected:
  game_t* game = nullptr;

  void use(game_t* (*setup)()) {
    game_free(game);
    game = setup();
    ASSERT_NE(game, nullptr);
    game->tt_entries = 1024;
    ASSERT_TRUE(game_reset(game));
  }
  const board_t* load(const std::string& fen) {
    read_fen(game, fen.c_str());
    return &game->board;
  }
  int score(const std::string& fen, int side = WHITE) { return evaluate(load(fen), side); }
  int danger(const std::string& fen, const char* king, int side) {
    const board_t* b = load(fen);
    attack_unions_t u = attack_unions(b);
    return king_danger_score(b, sq(king), side, u.by);
  }
  // Both colourings of a position score the same for their own side.
  void expect_mirror_symmetric(const std::vector<const char*>& positions) {
    for (const char* fen : positions) {
      std::string twin = mirror_fen(fen);
      EXPECT_EQ(score(fen), -score(twin)) << fen << "  vs  " << twin;
      EXPECT_EQ(score(fen, BLACK), -score(fen)) << fen;
    }
  }

  void SetUp() override { use(chess_setup); }
  void TearDown() override {
    game_free(game);
    init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
    init_evaluation();
    reset_piece_letters();
  }
};

const char* const CHESS_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
const char* const SEIRAWAN_START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQkq - 0 1";

TEST_F(Evaluate, StartPositionsScoreZero) {
  EXPECT_EQ(score(CHESS_START, WHITE), 0);
  EXPECT_EQ(score(CHESS_START, BLACK), 0);
  use(seirawan_setup);
  EXPECT_EQ(score(SEIRAWAN_START, WHITE), 0);
  EXPECT_EQ(score(SEIRAWAN_START, BLACK), 0);
}

// Every term worked out by hand. White: material +100, rook adjustments -3, simplification +12,
// few pawns -5 +10 (S = 114); mobility (188 - 200) / 8 = -1; pawn structure: d5 passed on its
// fifth rank 50, quartered by the rook on c8, plus f2-g2 neighbours, minus g7-h7 (P = 12);
// king safety fades to 0 against the small armies; open lines -5 for the black rook, piece-square
// 48, king centralisation 1 - 1 (E = 43).
TEST_F(Evaluate, WorkedRookEndgame) {
  const char* fen = "2r3k1/6pp/8/3P4/8/8/5PP1/3R2K1 w - - 0 1";
  EXPECT_EQ(score(fen, WHITE), 168);
  EXPECT_EQ(score(fen, BLACK), -168);
  EXPECT_EQ(score(mirror_fen(fen), BLACK), 168);
}

TEST_F(Evaluate, KingDangerScore) {
  struct case_t {
    const char* fen;
    const char* king;
    int side;
    int expected;
  } cases[] = {
      // Behind three pawns, nothing near: index 0.
      {"6k1/8/8/8/8/8/5PPP/6K1 w - - 0 1", "g1", WHITE, 0},
      // After h2-h3 the front keeps three squares but one pawn fewer: index 2.
      {"6k1/8/8/8/8/7P/5PP1/6K1 w - - 0 1", "g1", WHITE, -5},
      // A rook on the open h-file hits h1 and h2 (both defended by the king): index 4.
      {"k6r/8/8/8/8/8/5PP1/6K1 w - - 0 1", "g1", WHITE, -12},
      // A queen on h4 hits f2 and h2; its activity adds 24 / 14: index 3.
      {"4k3/8/8/8/7q/8/5PPP/6K1 w - - 0 1", "g1", WHITE, -8},
      // The same for black, seen from its own side.
      {"6k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "g8", BLACK, 0},
      {"6k1/5pp1/7p/8/8/8/8/6K1 b - - 0 1", "g8", BLACK, -5},
      {"6k1/5pp1/8/8/8/8/8/K6R b - - 0 1", "g8", BLACK, -12},
      // A king on its third rank starts at index 2, plus 6 for its empty front; an empty castling
      // square is scored the same way.
      {"4k3/8/8/8/8/4K3/8/8 w - - 0 1", "e3", WHITE, -31},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "c1", WHITE, -20},
  };
  for (const case_t& c : cases) EXPECT_EQ(danger(c.fen, c.king, c.side), c.expected) << c.fen;
  // Queen, rook, Elephant and Hawk all reach the zone: their activity 76 adds 76 / 14 = 5,
  // held at 4, to the two attacked (defended) box squares: index 6.
  use(seirawan_setup);
  EXPECT_EQ(danger("k7/8/8/4h3/4e2q/r7/5PPP/6K1 w - - 0 1", "g1", WHITE), -20);
}

TEST_F(Evaluate, HeldPiecesCountByTheirGatingSquares) {
  use(seirawan_setup);
  // A Hawk (825) in hand, by the number of unmoved back-rank squares left to gate it.
  const int share_of_hawk[9] = {0, 103, 103, 309, 412, 825, 825, 825, 825};
  for (int unmoved = 0; unmoved <= 8; ++unmoved) {
    bitboard_t rank1 = (1ull << unmoved) - 1, rank8 = 0xFFull << 56;
    board_t plain = *load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    plain.unmoved = rank1 | rank8;
    board_t white_holds = plain, black_holds = plain;
    white_holds.holdings[WHITE] = 1 << WARLORD;
    black_holds.holdings[BLACK] = 1 << WARLORD;
    int base = evaluate(&plain, WHITE);
    EXPECT_EQ(evaluate(&white_holds, WHITE) - base, share_of_hawk[unmoved]) << unmoved;
    // Black's back rank is complete, so its Hawk always counts in full.
    EXPECT_EQ(evaluate(&black_holds, WHITE) - base, -825) << unmoved;
  }
  // Holdings of both sides cancel; a one-sided Elephant counts in full.
  EXPECT_EQ(score("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQkq - 0 1"),
            score("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"));
  EXPECT_EQ(score("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEh] w KQkq - 0 1"), 900);
}

// Positions one side cannot win score only the lone-king term: -8 per step between the kings
// plus the bare king's distance from the centre.
TEST_F(Evaluate, MinorPieceAgainstLoneKing) {
  struct case_t {
    const char* fen;
    int expected;
  } cases[] = {
      {"k7/8/8/8/8/8/8/K6N w - - 0 1", 28},   // 84 from the corner, kings 7 apart
      {"k7/8/8/8/8/8/8/K5B1 w - - 0 1", 28},  // a bishop cannot mate either
      {"k7/8/8/8/8/8/8/K5NN w - - 0 1", 28},  // nor two knights
      // A centralised bare king makes the term negative; pawnless, it is halved.
      {"8/8/8/3k4/8/8/8/K6N w - - 0 1", -10},
  };
  for (const case_t& c : cases) {
    EXPECT_EQ(score(c.fen), c.expected) << c.fen;
    EXPECT_EQ(score(mirror_fen(c.fen)), -c.expected) << c.fen;
  }
  // A rook keeps its winning chances and its material.
  EXPECT_GT(score("k7/8/8/8/8/8/8/K6R w - - 0 1"), 500);
}

TEST_F(Evaluate, FiftyMoveCounterFadesTheScore) {
  const char* fen = "K4k2/8/8/1P2p3/3p4/1Pp3P1/8/4R3 w - - 0 1";
  board_t position = *load(fen);
  board_t twin = *load(mirror_fen(fen));
  struct case_t {
    int counter, expected;
  } cases[] = {{0, 420}, {80, 420}, {81, 420}, {90, 231}, {99, 42},
               {100, 21}, {101, 0}, {110, 0}, {127, 0}};
  for (const case_t& c : cases) {
    position.fifty_counter = twin.fifty_counter = int8_t(c.counter);
    EXPECT_EQ(evaluate(&position, WHITE), c.expected) << c.counter;
    EXPECT_EQ(evaluate(&twin, WHITE), -c.expected) << c.counter;
  }
}

TEST_F(Evaluate, SpartanAdjacentKingsHoldAgainstKingAndQueen) {
  use(spartan_setup);
  // Material is set to 0 and white cannot win, so only E remains: the queen on an open line 5,
  // its square 12, and the white king's centralisation 6 x 80 / 96 = 5.
  EXPECT_EQ(score("kk6/8/8/8/3Q4/8/8/4K3 w - - 0 1"), 22);
  EXPECT_EQ(score("kk6/8/8/8/3Q4/8/8/4K3 b - - 0 1", BLACK), -22);
  // Kings apart: the queen counts.
  EXPECT_GT(score("k1k5/8/8/8/3Q4/8/8/4K3 w - - 0 1"), 400);
  // With three pieces white keeps its chances only while a queen or rook is on the board:
  // bishop and knight score E alone (12 + 2 on their squares, 5 for the king).
  EXPECT_EQ(score("kk6/8/8/8/3B4/8/8/1N2K3 w - - 0 1"), 19);
  EXPECT_EQ(score("kk6/8/8/8/3Q4/8/8/1N2K3 w - - 0 1"), 35);  // E is 24; mobility and K count
}

// Against a full white army the danger to the Spartan kings counts in full. A king on d6 or g6
// (front empty, third rank from its side) has danger -31, on d5 -37; two kings share
// (d1 + d2) / 4, a single king carries its own.
TEST_F(Evaluate, SpartanKingSafety) {
  use(spartan_setup);
  const char* const white_army = "/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1";
  auto with_white_army = [&](const char* black) { return score(std::string(black) + white_army); };
  EXPECT_EQ(with_white_army("l7/8/6k1/3k4") - with_white_army("l7/8/3k2k1/8"),
            (-31 - 31) / 4 - (-37 - 31) / 4);
  EXPECT_EQ(with_white_army("l7/8/8/3k4") - with_white_army("l7/8/3k4/8"), -31 - -37);
}

// An orthodox king's safety weighs its square against the castled squares it may still reach.
// Here the king on e1 has danger -25 (scaled by 1.1 to -27), g1 -12 and c1 -16, against a full
// black army: with both wings the better option is scaled (-13), with one it is not.
TEST_F(Evaluate, CastlingOptionsWeighKingSafety) {
  const std::string board = "rnb1kb1r/ppppqppp/2p5/8/3n4/1P4PP/P1P2P2/RNBQK2R w ";
  EXPECT_EQ(danger(board + "kq - 0 1", "e1", WHITE), -25);
  EXPECT_EQ(danger(board + "kq - 0 1", "g1", WHITE), -12);
  EXPECT_EQ(danger(board + "kq - 0 1", "c1", WHITE), -16);
  int stuck = score(board + "kq - 0 1");  // (-27 - 27) / 2 = -27
  struct case_t {
    const char* rights;
    int gain;
  } cases[] = {
      {"KQkq", (-13 - 27) / 2 + 27},
      {"Kkq", (-12 - 27) / 2 + 27},
      {"Qkq", (-16 - 27) / 2 + 27},
  };
  for (const case_t& c : cases)
    EXPECT_EQ(score(board + c.rights + " - 0 1") - stuck, c.gain) << c.rights;
}

TEST_F(Evaluate, WorkedSpartanEndings) {
  use(spartan_setup);
  // Rook against two kings and a lieutenant: S = -275 + 15 (rook, no pawns) + 16 (lieutenant)
  // + 10 (simplification) - 25 + 25 (few pawns) = -234, quartered for the lieutenant to -58;
  // mobility 7; king safety -2 (white's king) - 0 (the two kings: (-16 - 20) / 4 faded);
  // E = 5 (open a-file) - 8 (lieutenant) + 4 (white king) = 1. Two kings of type 11 count as
  // majors, so the pawnless score is not halved.
  EXPECT_EQ(score("k1k5/8/8/8/8/2l5/8/R3K3 w - - 0 1"), -52);
  // Queen and pawn against captain, hoplite and king: S = 650 + 1 (captain against the queen)
  // - 35 (hoplite against one pawn) + 0 - 15 + 15 = 616; the pawns block each other's paths
  // (P = 0); king safety -1 - (-2); E = -4 (piece-square) + 1 (white king).
  EXPECT_EQ(score("c3k3/8/8/3h4/8/8/3P4/3Q2K1 w - - 0 1"), 614);
  // The rook ending with a captain instead: S = -275 + 15 - 6 (captain without a queen) + 10
  // = -256, quartered to -64; mobility 7; king safety -3 (the captain hits d3 and e3) - 0;
  // E = 5 - 8 + 4 = 1.
  EXPECT_EQ(score("k1k5/8/8/8/8/2c5/8/R3K3 w - - 0 1"), -59);
}

TEST_F(Evaluate, ChessPositionsMatchTheirMirroredTwins) {
  expect_mirror_symmetric({
      CHESS_START,
      "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
      // The d-file holds only a black pawn on d6: closed for the queen on d1 as for her twin.
      "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/2N5/PPP2PPP/R1BQKB1R b KQkq - 1 5",
      "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4",
      "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq - 6 8",
      "r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP2BPPP/R1BQ1RK1 w - - 0 8",
      "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2N2P2/PP2B1PP/R1BQNRK1 w - - 0 10",
      "r2qkb1r/pp1n1ppp/2p1pn2/5b2/3P4/2N2N2/PPP1BPPP/R1BQ1RK1 w kq - 0 8",
      "8/8/3k4/8/8/2QK4/8/6r1 w - - 0 60",
      "8/p4kpp/1p6/8/3N4/1P4P1/P4PKP/2b5 b - - 0 35",
      "K4k2/8/8/1P2p3/3p4/1Pp3P1/8/4R3 w - - 0 1",
      "2r3k1/6pp/8/3P4/8/8/5PP1/3R2K1 w - - 0 1",
      "8/8/8/3k4/8/8/8/KQ6 w - - 0 1",
      "6k1/8/8/8/8/8/6PP/6K1 w - - 90 1",
      "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
  });
}

TEST_F(Evaluate, SeirawanPositionsMatchTheirMirroredTwins) {
  use(seirawan_setup);
  expect_mirror_symmetric({
      SEIRAWAN_START,
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEh] w KQkq - 0 1",
      "rnbqkb1r/pppp1ppp/4pn2/8/2PP4/5N2/PP2PPPP/RNBQKB1R[HEhe] b KQkq - 1 3",
      "rnbqkb1r/pppppppp/5n2/8/3P4/5N2/PPP1PPPP/RNBQKBHR[Ehe] b KQkq - 2 2",
      "r3k2r/ppp1qppp/2nbbn2/3pp3/3PP3/2NBBN2/PPP1QPPP/R3K2R[HEhe] w KQkq - 4 8",
      "r1bq1rk1/pp2eppp/2n1pn2/2pp4/2PP4/2NHPN2/PP3PPP/R1BQ1RK1[Eh] w - - 4 9",
      "r4rk1/pp2qppp/2n1bn2/3p4/3P4/2NBPN2/PP3PPP/R2Q1RK1[He] w - - 0 12",
      "2r3k1/pp1h1ppp/4p3/8/3P4/4PE2/P4PPP/2R3K1 b - - 0 30",
      "6k1/5ppp/8/8/8/4E3/5PPP/6K1[h] w - - 0 40",
  });
}

// A rule that favours one side by design: a level score with few pieces is pushed toward black.
TEST_F(Evaluate, OneSidedRules) {
  const char* level_ending = "6k1/5ppp/8/8/8/8/5PPP/6K1 w - - 0 1";
  EXPECT_EQ(score(level_ending), -20);
  EXPECT_EQ(score(mirror_fen(level_ending)), -20);
}

// Boards no FEN gives any more: no kings, extra kings, pawns on their last rank, a board full of queens.
TEST_F(Evaluate, OddPositionsEvaluateWithoutFault) {
  struct case_t {
    game_t* (*setup)();
    const char* fen;
  } cases[] = {
      {chess_setup, "8/8/8/8/8/8/8/8 w - - 0 1"},
      {chess_setup, "8/pppppppp/8/8/8/8/PPPPPPPP/8 w - - 0 1"},
      {chess_setup, "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w - - 0 1"},
      {chess_setup, "8/8/8/8/8/8/8/4K3 w - - 0 1"},
      {chess_setup, "4k3/8/8/8/8/8/8/8 b - - 0 1"},
      {chess_setup, "4k3/8/8/8/8/8/8/N7 w - - 0 1"},
      {chess_setup, "n7/8/8/8/8/8/8/4K3 w - - 0 1"},
      {chess_setup, "4k3/8/8/8/8/8/8/NN6 w - - 0 1"},
      {chess_setup, "kk6/8/8/8/8/8/8/KK6 w - - 0 1"},
      {chess_setup, "PPPPPPPP/8/8/4k3/8/8/4K3/pppppppp w KQkq - 0 1"},
      {chess_setup, "QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/QQQQQQQQ w"},
      {chess_setup, "qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqqqqq/qqqqkqqq b"},
      {chess_setup, "7k/8/8/8/8/8/8/K7 w - - 127 1"},
      {seirawan_setup, "4k3/8/8/8/8/8/8/8[HEhe] w - - 0 1"},
      {seirawan_setup, "eeeeeeee/hhhhhhhh/8/8/8/8/HHHHHHHH/EEEEEEEE[HEhe] w - - 0 1"},
      {spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
      {spartan_setup, "lgcwl3/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
      {spartan_setup, "kkk5/8/8/8/8/8/8/8 w - - 0 1"},
      {spartan_setup, "k7/8/8/8/8/8/8/8 w - - 0 1"},
      {spartan_setup, "hhhhhhhh/8/8/8/8/8/8/hhhhhhhh w - - 0 1"},
      {berolina_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {berolina_setup, "8/pppppppp/8/8/8/8/PPPPPPPP/8 b - - 0 1"},
  };
  for (const case_t& c : cases) {
    use(c.setup);
    board_t odd = unchecked::board(c.fen);
    int white = evaluate(&odd, WHITE), black = evaluate(&odd, BLACK);
    EXPECT_GE(white, INT16_MIN) << c.fen;
    EXPECT_LE(white, INT16_MAX) << c.fen;
    if (white != INT16_MIN) {
      EXPECT_EQ(black, -white) << c.fen;
    }
  }
  use(chess_setup);
  board_t empty = unchecked::board("8/8/8/8/8/8/8/8");
  EXPECT_EQ(evaluate(&empty, WHITE), 0);
  // A bare knight is the weak side but has no king to drive: no lone-king term, only material
  // (-175, knight without pawns -20, simplification +4).
  board_t bare_knight = unchecked::board("4k3/8/8/8/8/8/8/N7");
  EXPECT_EQ(evaluate(&bare_knight, WHITE), -191);
  // A board whose piece_at disagrees with its sets is read from the sets alone.
  board_t stray = *load("4k3/8/8/8/8/8/8/4K2Q w - - 0 1");
  int expected = evaluate(&stray, WHITE);
  for (int s = 0; s < 64; ++s) stray.piece_at[s] = 255;
  EXPECT_EQ(evaluate(&stray, WHITE), expected);
}

}  // namespace
