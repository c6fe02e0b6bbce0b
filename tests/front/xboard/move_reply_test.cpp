/*
 * Checks the text that move_reply_text writes for a move. A table picks single moves out of given
 * positions and compares their text, and one drop is built by hand. A round trip over random games
 * then feeds the replies back through parse_move, which must return the same move, so a change to
 * the reply text has to keep in step with what parse_move reads.
 */
#include "front/xboard/move_reply.h"

#include <gtest/gtest.h>

#include <random>

#include "game/make_move.h"
#include "game/notation.h"
#include "movegen/move_lists.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

// The fields of move_case come first in the braces: set-up, FEN, from, to, promotion, gated piece
// and gating square, then the reply. -1 or null stands for none.
struct reply_case : move_case {
  const char* reply;
};

class MoveReply : public ::testing::TestWithParam<reply_case> {};

TEST_P(MoveReply, TextAfterMove) {
  const reply_case& c = GetParam();
  game_ptr game;
  move_t move = pick_case(c, game);
  ASSERT_NE(move, 0u) << c.reply;
  char buffer[MOVE_REPLY_SIZE];
  EXPECT_STREQ(move_reply_text(move, buffer), c.reply);
}

// A null FEN selects the set-up's own start position.
constexpr const char* START = nullptr;
constexpr const char* CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -";
constexpr const char* SEIRAWAN_CASTLE = "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] w KQkq -";

// The piece letter depends on the set-up: WARLORD is written w in Spartan and h in Seirawan. Gated
// castling does not use O-O, as the text must tell where the piece enters: gating on the king's
// square gives "e1g1h", while gating on the rook's square puts that square first, "h1e1h".
INSTANTIATE_TEST_SUITE_P(
    MoveReply, MoveReply,
    ::testing::Values(
        reply_case{chess_setup, START, "e2", "e4", -1, -1, nullptr, "e2e4"},
        reply_case{chess_setup, START, "g1", "f3", -1, -1, nullptr, "g1f3"},
        reply_case{chess_setup, "k7/4P3/8/8/8/8/8/4K3 w - -", "e7", "e8", QUEEN, -1, nullptr, "e7e8q"},
        reply_case{chess_setup, "k2r4/4P3/8/8/8/8/8/4K3 w - -", "e7", "d8", KNIGHT, -1, nullptr, "e7d8n"},
        reply_case{chess_setup, "k2n4/4P3/8/8/8/8/8/4K3 w - -", "e7", "d8", KNIGHT, -1, nullptr, "e7d8n"},
        reply_case{berolina_setup, "k3r3/4P3/8/8/8/8/8/4K3 w - -", "e7", "e8", ROOK, -1, nullptr, "e7e8r"},
        reply_case{chess_setup, "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5", "d6", -1, -1, nullptr, "e5d6"},
        reply_case{chess_setup, CASTLE, "e1", "g1", -1, -1, nullptr, "O-O"},
        reply_case{chess_setup, CASTLE, "e1", "c1", -1, -1, nullptr, "O-O-O"},
        reply_case{spartan_setup, "4k3/8/8/8/8/8/4h3/K7 b - -", "e2", "d1", SECOND_KING, -1, nullptr, "e2d1k"},
        reply_case{spartan_setup, "4k3/8/8/8/8/8/4h3/K7 b - -", "e2", "f1", WARLORD, -1, nullptr, "e2f1w"},
        reply_case{seirawan_setup, START, "g1", "f3", -1, WARLORD, nullptr, "g1f3h"},
        reply_case{seirawan_setup, START, "b1", "c3", -1, ROOK_KNIGHT, nullptr, "b1c3e"},
        reply_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, WARLORD, "e1", "e1g1h"},
        reply_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "g1", -1, WARLORD, "h1", "h1e1h"},
        reply_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "c1", -1, ROOK_KNIGHT, "e1", "e1c1e"},
        reply_case{seirawan_setup, SEIRAWAN_CASTLE, "e1", "c1", -1, ROOK_KNIGHT, "a1", "a1e1e"},
        reply_case{seirawan_setup, "r3k2r/8/8/8/8/8/8/R3K2R [HEhe] b KQkq -", "e8", "g8", -1,
                   WARLORD, "h8", "h8e8h"}));

TEST(MoveReplyDrop, WrittenAsTheCoordinateText) {
  make_game(chess_setup);
  move_t drop = 1ull << 2 | entry_at(make_entry(KNIGHT, WHITE, sq("f3")), 0);
  char buffer[MOVE_REPLY_SIZE];
  EXPECT_STREQ(move_reply_text(drop, buffer), "N@f3");
}

// What the engine sends is what it reads back: over random games of every variant, the reply
// text of every legal move, typed as input, selects that very move. Promotions onto the type of
// the captured piece, gated castlings and Spartan second kings all come up on the way.
TEST(MoveReplyRoundTrip, EveryLegalMoveReadsBack) {
  // The fixed seed makes the games repeat from run to run. One generator serves all four set-ups,
  // so a change to the games of one alters those of the set-ups after it.
  std::mt19937 random(7);
  for (setup_t setup : {chess_setup, berolina_setup, seirawan_setup, spartan_setup}) {
    for (int round = 0; round < 40; round++) {
      game_ptr game = make_game(setup);
      for (int ply = 0; ply < 150; ply++) {
        ASSERT_TRUE(game_reserve_history(game.get()));
        movelist_t legal = generated(game.get());
        keep_legal_moves(game.get(), &legal);
        // Without a legal move the game is over, and leaving here also keeps the modulo below from
        // dividing by zero.
        if (legal.count == 0) break;
        char text[MOVE_REPLY_SIZE];
        for (int i = 0; i < legal.count; i++) {
          parse_result_t read = parse_move(&legal, move_reply_text(legal.moves[i], text));
          ASSERT_EQ(read.status, PARSE_FOUND) << text;
          // The whole move is compared, so a text that found the same squares with another
          // promotion or gating would fail.
          ASSERT_EQ(read.move, legal.moves[i]) << text;
        }
        make_move(game.get(), legal.moves[random() % legal.count]);
      }
    }
  }
}

}  // namespace
