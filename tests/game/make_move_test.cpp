/*
 * Drives make_move, make_null_move and take_back over hand-written positions and over generated
 * move trees, and compares the board, hash key, histories and repetition table with values worked
 * out separately. The fixed cases pass through two tests: one undoes the move and expects the old
 * state back, the other checks what the move left behind. Further tests cover the en passant
 * squares, null moves, the ceiling of the fifty-move counter and the repetition count. Hash keys
 * and attack tables are shared state that has to be filled before a position is built, and each
 * test that changes the attack tables leaves them in one agreed setting.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/attack_test.h"
#include "game/attacks.h"
#include "game/bitboard.h"
#include "game/fen.h"
#include "game/hash_keys.h"
#include "game/make_move.h"
#include "game/variants.h"
#include "movegen/move_lists.h"
#include "tests/game/board_builder.h"

namespace {

using namespace test_board;

// Compares field by field rather than with one memcmp, because piece_at may hold leftover values
// on empty squares and a bytewise comparison would trip over them. The EXPECT checks do not stop
// at the first difference, so one run shows each field that went wrong.
void expect_same_board(const board_t& a, const board_t& b, const char* what) {
  for (int t = 0; t < PIECE_TYPE_COUNT; ++t) EXPECT_EQ(a.by_type[t], b.by_type[t]) << what << " type " << t;
  EXPECT_EQ(a.by_side[0], b.by_side[0]) << what;
  EXPECT_EQ(a.by_side[1], b.by_side[1]) << what;
  EXPECT_EQ(a.occupied, b.occupied) << what;
  EXPECT_EQ(a.unmoved, b.unmoved) << what;
  // piece_at has meaning only on occupied squares: a square emptied by a move keeps its value.
  for (int s = 0; s < 64; ++s)
    if (a.occupied >> s & 1) {
      EXPECT_EQ(a.piece_at[s], b.piece_at[s]) << what << " square " << s;
    }
  EXPECT_EQ(a.hash_key, b.hash_key) << what;
  EXPECT_EQ(a.side_to_move, b.side_to_move) << what;
  EXPECT_EQ(a.ep_square, b.ep_square) << what;
  EXPECT_EQ(a.ep_victim, b.ep_victim) << what;
  EXPECT_EQ(a.fifty_counter, b.fifty_counter) << what;
  EXPECT_EQ(a.in_check, b.in_check) << what;
  EXPECT_EQ(a.holdings[0], b.holdings[0]) << what;
  EXPECT_EQ(a.holdings[1], b.holdings[1]) << what;
}

// The key from scratch: pieces, side to move, and holdings bits changed since the set-up.
uint64_t scratch_key(const board_t& b, const uint16_t setup_holdings[2]) {
  // Black to move contributes side_key and white to move contributes nothing, so passing the turn
  // is a single XOR with side_key.
  uint64_t key = b.side_to_move == BLACK ? side_key : 0;
  for (int s = 0; s < 64; ++s)
    if (b.occupied >> s & 1) key ^= piece_keys[b.piece_at[s]][(b.by_side[1] >> s) & 1][s];
  // Only bits that differ from the set-up holdings count, so the holdings a game starts with add
  // nothing to the key. If a side starts with two pieces in hand and gates one, exactly one bit
  // differs and one holding key is XORed in.
  for (int side = 0; side < 2; ++side)
    for (int t = 0; t < PIECE_TYPE_SLOTS; ++t)
      if ((b.holdings[side] ^ setup_holdings[side]) >> t & 1) key ^= holding_keys[side][t];
  return key;
}

class MakeMove : public ::testing::Test {
 protected:
  void SetUp() override {
    init_hash_keys();
    init_attack_tables(PAWN_ORTHODOX, PAWN_ORTHODOX);
  }
  // The tables outlive a test, and EnPassantSquares even swaps them halfway through. Setting them
  // here leaves the same pawn pair for whatever runs next, whichever test ran last.
  void TearDown() override { init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE); }
};

struct move_case_t {
  const char* what;
  std::vector<const char*> pieces;
  // The side making the move. It is also the side that game_for gives pieces in hand, so gated
  // cases have something to place.
  int side;
  move_t move;
  bool gives_check;
  int fifty_after;  // from a set-up counter of 10
};

const char* const CASTLE_BOARD[] = {"wKe1", "wRh1", "wRa1", "bKf8"};

// Every kind of move word, with the in-check flag and fifty-move counter it leaves.
const std::vector<move_case_t>& move_cases() {
  // Built once, on the first call, and then shared by both tests. The counter expectations show
  // that a reset does not depend on MOVE_CLOCK_RESET alone: the capture on a7 and the promotion to
  // a knight carry no flag and still expect 0. With two kings, check means that both are attacked:
  // a rook reaching c1 hits only c8 and gives no check, but with a second rook already on f1
  // facing f8 it does.
  static const std::vector<move_case_t> cases = {
      {"quiet knight move", {"wKe1", "wNg1", "bKe8"}, WHITE, word({"wNg1"}, {"wNf3"}), false, 11},
      {"knight check", {"wKe1", "wNe5", "bKe8"}, WHITE, word({"wNe5"}, {"wNd6"}), true, 11},
      {"capture", {"wKe1", "wRa1", "bNa7", "bKe8"}, WHITE, word({"wRa1", "bNa7"}, {"wRa7"}), false, 0},
      {"capture with check", {"wKe1", "wRa1", "bNa8", "bKe8"}, WHITE, word({"wRa1", "bNa8"}, {"wRa8"}), true, 0},
      {"discovered check", {"wKa1", "wRe1", "wNe4", "bKe8"}, WHITE, word({"wNe4"}, {"wNc5"}), true, 11},
      {"double check", {"wKa1", "wRe1", "wNe4", "bKe8"}, WHITE, word({"wNe4"}, {"wNf6"}), true, 11},
      {"move along the checking line blocks", {"wKa1", "wRe1", "wRe4", "bKe8"}, WHITE, word({"wRe4"}, {"wRe6"}), true, 11},
      {"piece moves in front of its own slider", {"wKa1", "wRe1", "wNc5", "bKe8"}, WHITE, word({"wNc5"}, {"wNe4"}), false, 11},
      {"pawn push", {"wKe1", "wPe2", "bKe8"}, WHITE, word({"wPe2"}, {"wPe3"}, MOVE_CLOCK_RESET), false, 0},
      {"pawn push checks", {"wKe1", "wPe6", "bKf8"}, WHITE, word({"wPe6"}, {"wPe7"}, MOVE_CLOCK_RESET), true, 0},
      {"double step", {"wKe1", "wPd2", "bKe8"}, WHITE,
       word({"wPd2"}, {"wPd4"}, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP), false, 0},
      {"en passant", {"wKe1", "wPe5", "bPd5", "bKa8"}, WHITE, word({"wPe5", "bPd5"}, {"wPd6"}), false, 0},
      {"en passant uncovers a check", {"wKe1", "wBb3", "wPd5", "bPc5", "bKf7"}, WHITE,
       word({"wPd5", "bPc5"}, {"wPc6"}), true, 0},
      {"en passant opens the rank", {"wKa1", "wRa5", "wPc5", "bPd5", "bKh5"}, WHITE,
       word({"wPc5", "bPd5"}, {"wPd6"}), true, 0},
      {"promotion", {"wKe1", "wPa7", "bKh8"}, WHITE, word({"wPa7"}, {"wQa8"}, MOVE_CLOCK_RESET), true, 0},
      {"promotion without reset flag", {"wKe1", "wPa7", "bKh7"}, WHITE, word({"wPa7"}, {"wNa8"}), false, 0},
      {"capturing promotion", {"wKe1", "wPa7", "bRb8", "bKb6"}, WHITE, word({"wPa7", "bRb8"}, {"wNb8"}), false, 0},
      {"king move", {"wKe1", "bKe8"}, WHITE, word({"wKe1"}, {"wKe2"}), false, 11},
      {"king uncovers a check", {"wKe2", "wRe1", "bKe8"}, WHITE, word({"wKe2"}, {"wKd3"}), true, 11},
      {"castling gives check", {"wKe1", "wRh1", "bKf8"}, WHITE,
       word({"wKe1", "wRh1"}, {"wKg1", "wRf1"}, MOVE_CLOCK_RESET), true, 0},
      {"long castling", {"wKe1", "wRa1", "bKf8"}, WHITE,
       word({"wKe1", "wRa1"}, {"wKc1", "wRd1"}, MOVE_CLOCK_RESET), false, 0},
      {"castling from any files: king and rook swap squares", {"wKf1", "wRg1", "bKf8"}, WHITE,
       word({"wKf1", "wRg1"}, {"wKg1", "wRf1"}, MOVE_CLOCK_RESET), true, 0},
      {"castling from any files: the king stays, the rook checks", {"wKg1", "wRh1", "bKf8"}, WHITE,
       word({"wKg1", "wRh1"}, {"wKg1", "wRf1"}, MOVE_CLOCK_RESET), true, 0},
      {"castling from any files: the king leaves its rook's line", {"wKb1", "wRa1", "bKd8"}, WHITE,
       word({"wKb1", "wRa1"}, {"wKc1", "wRd1"}, MOVE_CLOCK_RESET), true, 0},
      {"black move", {"wKe1", "bKe8", "bQd8"}, BLACK, word({"bQd8"}, {"bQd1"}), true, 11},
      {"black double step", {"wKe1", "bKe8", "bHc7"}, BLACK,
       word({"bHc7"}, {"bHc5"}, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP), false, 0},
      {"gated piece gives check", {"wKe1", "wBf1", "bKf8"}, WHITE,
       gated(word({"wBf1"}, {"wBb5"}), "wMf1"), true, 0},
      {"gated castling, gate on the rook square", {"wKe1", "wRh1", "bKh7"}, WHITE,
       gated(word({"wKe1", "wRh1"}, {"wKg1", "wRf1"}, MOVE_CLOCK_RESET), "wMh1"), true, 0},
      {"gated capture", {"wKe1", "wNg1", "bPh3", "bKe8"}, WHITE,
       gated(word({"wNg1", "bPh3"}, {"wNh3"}), "wWg1"), false, 0},
      {"gate blocks a discovered check", {"wKa1", "wRe1", "wNe2", "bKe8"}, WHITE,
       gated(word({"wNe2"}, {"wNc3"}), "wWe2"), false, 0},
      {"two kings, one attacked", {"wKe1", "wRa1", "bSc8", "bSf8"}, WHITE, word({"wRa1"}, {"wRc1"}), false, 11},
      {"two kings, both attacked", {"wKe1", "wRa1", "wRf1", "bSc8", "bSf8"}, WHITE,
       word({"wRa1"}, {"wRc1"}), true, 11},
      {"two kings, one move attacks both", {"wKe1", "wQa1", "bSc8", "bSf8"}, WHITE,
       word({"wQa1"}, {"wQc5"}), true, 11},
      {"two kings, discovered on the second", {"wKe1", "wRc1", "wRf1", "wNf4", "bSc8", "bSf8"}, WHITE,
       word({"wNf4"}, {"wNh5"}), true, 11},
      {"lieutenant sideways step", {"wKe1", "bKe8", "bLc6"}, BLACK, word({"bLc6"}, {"bLd6"}), false, 11},
      {"no royal piece on the other side", {"wKe1", "wRa1", "bNa8"}, WHITE, word({"wRa1"}, {"wRa7"}), false, 11},
  };
  return cases;
}

game_t* game_for(const move_case_t& c) {
  board_t b = make_board(c.pieces, c.side);
  // Two bits are set so that a gate clears one and leaves the other, which shows that only the
  // gated piece leaves the hand.
  b.holdings[c.side] = uint16_t(1u << WARLORD | 1u << ROOK_KNIGHT);
  // A starting value other than 0 tells the outcomes apart: 11 means the move was counted, 0 means
  // it reset the counter.
  b.fifty_counter = 10;
  return make_game(b);
}

TEST_F(MakeMove, TakeBackRestoresEverything) {
  for (const auto& c : move_cases()) {
    game_t* game = game_for(c);
    board_t before = game->board;
    // The table is copied whole, so the memcmp after the take-back also catches a count changed in
    // a slot that has nothing to do with this move.
    std::vector<uint8_t> repetitions(game->repetition_table, game->repetition_table + REPETITION_SLOTS);
    make_move(game, c.move);
    EXPECT_EQ(game->ply_count, 1u) << c.what;
    EXPECT_EQ(game->move_history[0], c.move) << c.what;
    EXPECT_EQ(game->key_history[0], before.hash_key) << c.what;
    // The slot is the low 16 bits of the key, so different positions can share one. The test
    // therefore expects one more than the saved count instead of a fixed 1.
    EXPECT_EQ(game->repetition_table[game->board.hash_key & 0xFFFF],
              repetitions[game->board.hash_key & 0xFFFF] + 1) << c.what;
    take_back(game);
    EXPECT_EQ(game->ply_count, 0u) << c.what;
    expect_same_board(game->board, before, c.what);
    EXPECT_EQ(0, std::memcmp(game->repetition_table, repetitions.data(), REPETITION_SLOTS)) << c.what;
    game_free(game);
  }
}

TEST_F(MakeMove, FlagsKeyAndCounterAfterMake) {
  for (const auto& c : move_cases()) {
    game_t* game = game_for(c);
    // Copied before the move because make_move changes the holdings on the board, and scratch_key
    // needs the old ones to see which bits changed.
    const uint16_t setup_holdings[2] = {game->board.holdings[0], game->board.holdings[1]};
    make_move(game, c.move);
    const board_t& b = game->board;
    // The flag is checked twice: against the answer written in the table and against
    // side_in_check, which looks at the finished board. A mistake in a table entry thus shows up
    // apart from one in the flag.
    EXPECT_EQ(b.in_check, c.gives_check) << c.what;
    EXPECT_EQ(b.in_check, side_in_check(&b, b.side_to_move)) << c.what;
    // check_history and fifty_history are indexed by the ply reached, so the state after the first
    // move is in slot 1. move_history and key_history instead keep the move and the key it started
    // from in slot 0.
    EXPECT_EQ(game->check_history[1], b.in_check) << c.what;
    EXPECT_EQ(b.fifty_counter, c.fifty_after) << c.what;
    EXPECT_EQ(game->fifty_history[1], c.fifty_after) << c.what;
    EXPECT_EQ(b.side_to_move, 1 - c.side) << c.what;
    EXPECT_EQ(b.hash_key, scratch_key(b, setup_holdings)) << c.what;
    EXPECT_EQ(b.occupied, b.by_side[0] | b.by_side[1]) << c.what;
    EXPECT_EQ(b.by_side[0] & b.by_side[1], 0u) << c.what;
    // The gated piece is the last entry of the move word. Its bit was set in the set-up holdings,
    // so the XOR here expects it cleared and the other bits untouched.
    if (move_has_holding_change(c.move)) {
      EXPECT_EQ(b.holdings[c.side], setup_holdings[c.side] ^ (1u << entry_type(move_last_entry(c.move))))
          << c.what;
    } else {
      EXPECT_EQ(b.holdings[c.side], setup_holdings[c.side]) << c.what;
    }
    // The origin square must lose its unmoved mark even when the king castles without leaving its
    // square, as in the case with the king already on g1.
    EXPECT_EQ(b.unmoved & (1ull << move_from_square(c.move)), 0u) << c.what;
    game_free(game);
  }
}

TEST_F(MakeMove, EnPassantSquares) {
  game_t* game = make_game(make_board({"wKe1", "wPd2", "wNg1", "bKe8", "bHc7"}));
  make_move(game, word({"wPd2"}, {"wPd4"}, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP));
  EXPECT_EQ(game->board.ep_square, sq("d3"));
  EXPECT_EQ(game->board.ep_victim, sq("d4"));
  make_move(game, word({"bHc7"}, {"bHc5"}, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP));
  EXPECT_EQ(game->board.ep_square, sq("c6"));
  EXPECT_EQ(game->board.ep_victim, sq("c5"));
  // Any move that is not a double step must clear both fields, or the right to capture en passant
  // would last longer than one reply. Zero stands for no square.
  make_move(game, word({"wNg1"}, {"wNf3"}));
  EXPECT_EQ(game->board.ep_square, 0);
  EXPECT_EQ(game->board.ep_victim, 0);
  take_back(game);
  EXPECT_EQ(game->board.ep_square, sq("c6"));
  EXPECT_EQ(game->board.ep_victim, sq("c5"));
  // Passing also gives up the en passant capture, so the null move has to clear the square as an
  // ordinary move does.
  make_null_move(game);
  EXPECT_EQ(game->board.ep_square, 0);
  // The first take_back undoes the null move and the second the step to c5, which leads back to
  // the position after d2-d4, where d3 is the square passed over.
  take_back(game);
  take_back(game);
  EXPECT_EQ(game->board.ep_square, sq("d3"));
  game_free(game);

  // A Berolina double step lands diagonally: the square passed over is the midpoint.
  init_attack_tables(PAWN_BEROLINA, PAWN_BEROLINA);
  game = make_game(make_board({"wKe1", "wPb2", "bKe8"}));
  make_move(game, word({"wPb2"}, {"wPd4"}, MOVE_CLOCK_RESET | MOVE_DOUBLE_STEP));
  EXPECT_EQ(game->board.ep_square, sq("c3"));
  EXPECT_EQ(game->board.ep_victim, sq("d4"));
  game_free(game);
}

TEST_F(MakeMove, NullMove) {
  game_t* game = make_game(make_board({"wKe1", "wNg1", "bKe8", "bNg8"}));
  // The board and slot 0 of the history are set together, so that the saved counter agrees with
  // the one on the board when moves are made and taken back.
  game->board.fifty_counter = 7;
  game->fifty_history[0] = 7;
  board_t before = game->board;
  make_null_move(game);
  // Only the turn changes, so the key may differ by side_key alone. The counter stays at 7,
  // neither raised nor reset, yet the null move still takes up a ply, is recorded as move 0 and is
  // counted in the repetition table.
  EXPECT_EQ(game->board.hash_key, before.hash_key ^ side_key);
  EXPECT_EQ(game->board.side_to_move, BLACK);
  EXPECT_EQ(game->board.fifty_counter, 7);
  EXPECT_EQ(game->fifty_history[1], 7);
  EXPECT_EQ(game->move_history[0], 0u);
  EXPECT_EQ(game->ply_count, 1u);
  EXPECT_EQ(game->repetition_table[game->board.hash_key & 0xFFFF], 1);
  // An ordinary move after a null move goes on from the counter it finds, 7 to 8.
  make_move(game, word({"bNg8"}, {"bNf6"}));
  EXPECT_EQ(game->board.fifty_counter, 8);
  take_back(game);
  take_back(game);
  expect_same_board(game->board, before, "null move");
  // The set-up position is counted once when the game is made, so undoing both plies leaves 1
  // here, not 0.
  EXPECT_EQ(game->repetition_table[game->board.hash_key & 0xFFFF], 1);
  game_free(game);
}

TEST_F(MakeMove, FiftyCounterSaturates) {
  game_t* game = make_game(make_board({"wKe1", "wNg1", "bKe8", "bNg8"}));
  game->board.fifty_counter = 126;
  game->fifty_history[0] = 126;
  const move_t shuffle[4] = {word({"wNg1"}, {"wNf3"}), word({"bNg8"}, {"bNf6"}),
                             word({"wNf3"}, {"wNg1"}), word({"bNf6"}, {"bNg8"})};
  for (int i = 0; i < 4; ++i) make_move(game, shuffle[i]);
  // The first knight move takes 126 to 127 and the other three leave it there.
  EXPECT_EQ(game->board.fifty_counter, 127);
  EXPECT_EQ(game->fifty_history[4], 127);
  for (int i = 0; i < 4; ++i) take_back(game);
  // Counting down would give 127 - 4 = 123. Getting 126 back shows that take_back must restore a
  // saved value instead of subtracting.
  EXPECT_EQ(game->board.fifty_counter, 126);
  game_free(game);
}

TEST_F(MakeMove, Repetitions) {
  game_t* game = make_game(make_board({"wKe1", "wNg1", "wPa2", "bKe8", "bNg8", "bPh7"}));
  const move_t shuffle[4] = {word({"wNg1"}, {"wNf3"}), word({"bNg8"}, {"bNf6"}),
                             word({"wNf3"}, {"wNg1"}), word({"bNf6"}, {"bNg8"})};
  EXPECT_EQ(count_repetitions(game), 0u);
  for (int i = 0; i < 4; ++i) make_move(game, shuffle[i]);
  // The result counts earlier occurrences and leaves out the current one, whereas the repetition
  // table counts both. After one round trip of the knights that makes 1 here and 2 in the table.
  EXPECT_EQ(count_repetitions(game), 1u);
  EXPECT_EQ(game->repetition_table[game->board.hash_key & 0xFFFF], 2);
  make_move(game, shuffle[0]);
  EXPECT_EQ(count_repetitions(game), 1u);  // same placement as after ply 1, white's move made
  // Starts at 1 because shuffle[0] has just been made. The set-up position then stands at plies 0,
  // 4 and 8, so two earlier occurrences are found.
  for (int i = 1; i < 4; ++i) make_move(game, shuffle[i]);
  EXPECT_EQ(count_repetitions(game), 2u);
  // Positions count only with the same side to move: a null move gives the set-up placement
  // with the other side to move, a second one gives the set-up position again.
  game_free(game);
  game = make_game(make_board({"wKe1", "wNg1", "bKe8"}));
  make_null_move(game);
  EXPECT_EQ(count_repetitions(game), 0u);
  // The match lies just two plies back, so the walk may not assume that a repetition takes at
  // least four.
  make_null_move(game);
  EXPECT_EQ(count_repetitions(game), 1u);
  game_free(game);
}

// The walk stops at the first irreversible move, whatever the keys before it.
TEST_F(MakeMove, RepetitionWalkStopsAtIrreversibleMoves) {
  struct case_t {
    const char* what;
    std::vector<const char*> pieces;
    move_t irreversible;
    bool counted;
  };
  const case_t cases[] = {
      {"quiet move", {"wKe1", "wNg1", "bKe8", "bNg8"}, word({"wNg1"}, {"wNf3"}), true},
      {"pawn move", {"wKe1", "wPa2", "bKe8", "bNg8"}, word({"wPa2"}, {"wPa3"}, MOVE_CLOCK_RESET), false},
      {"capture", {"wKe1", "wNg1", "bPh3", "bKe8", "bNg8"}, word({"wNg1", "bPh3"}, {"wNh3"}), false},
      {"promotion", {"wKe1", "wPa7", "bKe8", "bNg8"}, word({"wPa7"}, {"wQa8"}), false},
      {"castling", {"wKe1", "wRh1", "bKe8", "bNg8"},
       word({"wKe1", "wRh1"}, {"wKg1", "wRf1"}, MOVE_CLOCK_RESET), false},
      {"gated capture", {"wKe1", "wNg1", "bPh3", "bKe8", "bNg8"},
       gated(word({"wNg1", "bPh3"}, {"wNh3"}), "wWg1"), false},
  };
  for (const auto& c : cases) {
    std::vector<const char*> pieces = c.pieces;
    // White's first knight may be used up by the move under test, so a second one on b1 supplies a
    // reversible move in each case.
    pieces.push_back("wNb1");
    game_t* game = make_game(make_board(pieces));
    make_move(game, c.irreversible);
    // make_move plays the word it is given without asking whether it is legal: after the promotion
    // on a8 the black king on e8 is in check, and the knight move ignores that.
    make_move(game, word({"bNg8"}, {"bNf6"}));
    make_move(game, word({"wNb1"}, {"wNc3"}));
    // Pretend the position before the first move was the current one.
    game->key_history[0] = game->board.hash_key;
    EXPECT_EQ(count_repetitions(game), c.counted ? 1u : 0u) << c.what;
    game_free(game);
  }
}

// Make and take back every generated move over trees of positions of all four variants: the board,
// ply count and repetition table come back exactly, the in-check flag always equals the full test,
// and the legality test agrees with the full check test of the mover (a gated move judged as if
// its gate were not on the board).
namespace walk {

struct walk_stats_t {
  uint64_t moves = 0, gated = 0, checks = 0, en_passant = 0, castles = 0, illegal = 0;
};

// Called after the move is made, so the mover is the side not on turn. With several royal pieces
// one unattacked is enough, and the move is unsafe only if each of them is attacked.
bool mover_safe_without_gate(const board_t* b, move_t move) {
  int mover = other_side[b->side_to_move];
  bitboard_t royals = royal_pieces(b, mover), occupancy = b->occupied;
  // Clearing the gate's square reopens lines that the gated piece closes, so a gate cannot count
  // as the block that saves the king.
  if (move_has_holding_change(move)) occupancy &= ~(1ull << entry_square(move_last_entry(move)));
  // Must come before the loop: with no royal pieces the loop body never runs and the function
  // would fall through to false.
  if (!royals) return true;
  while (royals)
    if (!is_square_attacked(b, pop_lowest(royals), b->side_to_move, occupancy)) return true;
  return false;
}

void walk_tree(game_t* game, int depth, walk_stats_t* stats, const char* fen) {
  movelist_t list;
  board_t* b = &game->board;
  generate_all_moves(&list, b, b->side_to_move);
  // Read before the loop, because b points at the live board and its flag changes with each move
  // made.
  bool evading = b->in_check;
  const board_t before = *b;
  const size_t ply = game->ply_count;
  std::vector<uint8_t> repetitions(game->repetition_table, game->repetition_table + REPETITION_SLOTS);
  for (int i = 0; i < list.count; ++i) {
    move_t move = list.moves[i];
    make_move(game, move);
    ++stats->moves;
    stats->gated += move_has_holding_change(move);
    stats->checks += b->in_check;
    stats->castles += move_is_castling(move);
    // In an ordinary capture the second piece picked up stood on the destination. In e5xd6 en
    // passant it stood on d5 while the pawn lands on d6, and that difference marks the move.
    stats->en_passant += move_is_capture(move) && entry_square(move_pickup(move, 1)) != move_to_square(move);
    ASSERT_EQ(b->in_check, side_in_check(b, b->side_to_move)) << fen << " move " << std::hex << move;
    bool safe = mover_safe_without_gate(b, move);
    // The generator's promise depends on the position: in check each listed move must already be
    // safe, otherwise unsafe moves may be listed and legal_after_move has to pick them out.
    if (evading) {
      ASSERT_TRUE(safe) << fen << " evasion leaves the royals attacked: " << std::hex << move;
    } else {
      ASSERT_EQ(legal_after_move(b, move), safe) << fen << " move " << std::hex << move;
    }
    stats->illegal += !safe;
    // Unsafe moves are made, counted and taken back, but not searched further. Depth counts the
    // moves made along a line, so depth 1 tries the moves here without descending.
    if (safe && depth > 1) walk_tree(game, depth - 1, stats, fen);
    take_back(game);
    ASSERT_EQ(game->ply_count, ply) << fen;
    expect_same_board(*b, before, fen);
    ASSERT_EQ(0, std::memcmp(game->repetition_table, repetitions.data(), REPETITION_SLOTS)) << fen;
    // A failed ASSERT leaves only the current call. This check makes the callers above stop as
    // well instead of walking on with a game that may be a ply off.
    if (::testing::Test::HasFailure()) return;
  }
}

struct walk_case_t {
  game_t* (*setup)();
  const char* fen;
  int depth;
};

}  // namespace walk

TEST(MakeMoveRoundTrip, EveryGeneratedMoveOfAllVariants) {
  using namespace walk;
  const walk_case_t cases[] = {
      {chess_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
      {chess_setup, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2},
      {chess_setup, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
      {chess_setup, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
      {chess_setup, "8/8/8/K2pP2q/8/8/8/7k w - d6 0 1", 3},
      {berolina_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
      {berolina_setup, "rnbqkbnr/pp1ppppp/8/8/2pP4/8/P1PPPPPP/RNBQKBNR b KQkq c3d4 0 1", 3},
      {berolina_setup, "4k3/8/8/r1pP3K/8/8/8/8 w - d6c5 0 1", 3},
      {seirawan_setup, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1", 3},
      {seirawan_setup, "r3k2r/pppq1ppp/2nbbn2/3pp3/3PP3/2NBBN2/PPPQ1PPP/R3K2R [HEhe] w KQkq - 0 1", 2},
      {seirawan_setup, "4k3/8/8/8/8/8/8/r2BK2R [Hh] w K - 0 1", 3},
      {seirawan_setup, "4k3/8/8/8/8/8/8/4K2r [HE] w - - 0 1", 3},
      {fischerandom_setup, "1r2k1r1/pppppppp/8/8/8/8/PPPPPPPP/1R2K1R1 w GBgb - 0 1", 3},
      {fischerandom_setup, "rk3r2/ppp3pp/8/8/8/8/PP3PPP/1R3KR1 w GBfa - 0 1", 3},
      {fischerandom_setup, "1r4kr/1p4p1/8/8/8/8/1P4P1/RK4R1 w GAhb - 0 1", 3},
      {spartan_setup, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", 3},
      {spartan_setup, "2k2k2/8/8/8/8/8/1h6/2R1K2R b K - 0 1", 3},
      {spartan_setup, "1gk2k1l/h1h1wh1h/2c5/3P4/8/8/hP3P2/R3K1NR w KQ - 0 1", 3},
      {spartan_setup, "2k5/8/8/8/8/8/3h4/R3K2R b KQ - 0 1", 3},
  };
  // This test does not use the fixture, so it has to fill the hash keys itself before a game is
  // set up.
  init_hash_keys();
  walk_stats_t stats;
  for (const auto& c : cases) {
    game_t* game = c.setup();
    // The size is set before game_reset runs and kept small, since a new game is built for each
    // position. The FEN is read last, onto the reset game.
    game->tt_entries = 1024;
    ASSERT_TRUE(game_reset(game));
    read_fen(game, c.fen);
    walk_tree(game, c.depth, &stats, c.fen);
    game_free(game);
    // An ASSERT inside walk_tree does not end this function, so the failure is looked up here,
    // after the game has been freed.
    if (HasFailure()) break;
  }
  // The trees reach every path of the flag and of make/take-back.
  EXPECT_GT(stats.gated, 0u);
  EXPECT_GT(stats.checks, 0u);
  EXPECT_GT(stats.en_passant, 0u);
  EXPECT_GT(stats.castles, 0u);
  EXPECT_GT(stats.illegal, 0u);
  std::printf("walked %llu moves: %llu gated, %llu checks, %llu en passant, %llu castling, %llu illegal\n",
              (unsigned long long)stats.moves, (unsigned long long)stats.gated,
              (unsigned long long)stats.checks, (unsigned long long)stats.en_passant,
              (unsigned long long)stats.castles, (unsigned long long)stats.illegal);
  init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
}

}  // namespace
