/*
 * Checks the verdicts that move_legality gives before a move is made against the answer found by
 * making the move, testing the position and taking it back. The first test runs a table of small
 * positions with a fixed expected verdict; the second walks random games from set starting
 * positions and compares each told verdict it meets. In both, legality_start is called on the
 * position first, and its result is then passed along with each move asked about. A verdict of
 * NOT_TOLD leaves the question to make-and-test, so it is never compared with it.
 */
#include "game/legality.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/game/board_builder.h"
#include "tests/movegen/variant_position.h"

namespace {

// The verdict after making the move, the one a told verdict must match.
bool legal_once_made(game_t* game, move_t move) {
  // The test must run between these two calls, as it looks at the board with the move on it.
  // Taking the move back lets a caller go on through a move list made for the same position.
  make_move(game, move);
  bool legal = legal_after_move(&game->board, move);
  take_back(game);
  return legal;
}

struct told_case_t {
  const char* what;
  // Each text is colour, piece letter and square, so "bRe8" is a black rook on e8.
  std::vector<const char*> pieces;
  int side;
  // Built from the men that leave their squares and the men that appear: a capture lists the
  // victim with the mover in the first group.
  move_t move;
  move_legality_t expected;
  const char* en_passant = nullptr;  // the en passant square, if any
};

TEST(Legality, ToldBeforeTheMove) {
  using namespace test_board;
  init_hash_keys();
  init_attack_tables(PAWN_ORTHODOX, PAWN_HOPLITE);
  // With king e1, bishop e2 and enemy rook e8, Be2-d3 opens the file and is illegal, while a rook
  // going e2-e5 stays on it and is legal. In the gating case the new piece lands on f1, between
  // rook h1 and king e1, yet the move is still expected to be illegal. En passant takes two men
  // off the fifth rank at once, here baring a5 to h5; it is expected to be NOT_TOLD even when the
  // capturer is off the king's lines.
  const told_case_t cases[] = {
      {"pinned bishop leaves the file", {"wKe1", "wBe2", "bRe8"}, WHITE, word({"wBe2"}, {"wBd3"}),
       TOLD_ILLEGAL},
      {"pinned rook along the file", {"wKe1", "wRe2", "bRe8"}, WHITE, word({"wRe2"}, {"wRe5"}),
       TOLD_LEGAL},
      {"pinned rook takes the pinner", {"wKe1", "wRe2", "bRe8"}, WHITE,
       word({"wRe2", "bRe8"}, {"wRe8"}), TOLD_LEGAL},
      {"second blocker on the line", {"wKe1", "wBe2", "wNe4", "bRe8"}, WHITE,
       word({"wBe2"}, {"wBd3"}), TOLD_LEGAL},
      {"rook behind a diagonal shield", {"wKa1", "wNb2", "bRh8"}, WHITE, word({"wNb2"}, {"wNd3"}),
       TOLD_LEGAL},
      {"king steps onto a rook's rank", {"wKd2", "bRa1", "bKh8"}, WHITE, word({"wKd2"}, {"wKd1"}),
       TOLD_ILLEGAL},
      {"king steps onto a bishop's diagonal", {"wKd3", "bBb6", "bKh8"}, WHITE,
       word({"wKd3"}, {"wKe3"}), TOLD_ILLEGAL},
      {"king steps behind its pawn's cover", {"wKd3", "wPd4", "bBb6", "bKh8"}, WHITE,
       word({"wKd3"}, {"wKe3"}), TOLD_LEGAL},
      {"king captures a defended piece", {"wKe1", "bPe2", "bRe8"}, WHITE,
       word({"wKe1", "bPe2"}, {"wKe2"}), TOLD_ILLEGAL},
      {"gate behind a pinned piece does not hold the pin", {"wKe1", "wBf1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wBf1"}, {"wBe2"}), "wMf1"), TOLD_ILLEGAL},
      {"gated king step off the rook's rank", {"wKe1", "bRh1", "bKe8"}, WHITE,
       gated(word({"wKe1"}, {"wKe2"}), "wWe1"), TOLD_LEGAL},
      {"en passant is made and tested", {"wKa5", "wPe5", "bPd5", "bRh5", "bKe8"}, WHITE,
       word({"wPe5", "bPd5"}, {"wPd6"}), NOT_TOLD, "d6"},
      {"en passant capturer off the king's lines", {"wKa2", "wPe5", "bPd5", "bBg8", "bKh8"}, WHITE,
       word({"wPe5", "bPd5"}, {"wPd6"}), NOT_TOLD, "d6"},
      {"castling is made and tested", {"wKe1", "wRh1", "bKe8"}, WHITE,
       word({"wKe1", "wRh1"}, {"wKg1", "wRf1"}), NOT_TOLD},
      {"exposing promotion to a second king is made and tested", {"wKa8", "wRa2", "bHe2", "bSh2"},
       BLACK, word({"bHe2"}, {"bSe1"}), NOT_TOLD},
      {"two kings: a piece on their lines is made and tested", {"bSc8", "bSf8", "bGc6", "wRc1", "wKe1"},
       BLACK, word({"bGc6"}, {"bGd6"}), NOT_TOLD},
      {"two kings: a piece off their lines", {"bSc8", "bSf8", "bNh4", "wRc1", "wKe1"}, BLACK,
       word({"bNh4"}, {"bNg2"}), TOLD_LEGAL},
      {"no royal piece", {"wRe2", "bRe8"}, WHITE, word({"wRe2"}, {"wRd2"}), TOLD_LEGAL},
  };
  for (const auto& c : cases) {
    board_t board = make_board(c.pieces, c.side);
    // Set before legality_start and make_game, so that both work from the finished board.
    if (c.en_passant) board.ep_square = uint8_t(sq(c.en_passant));
    legality_t legality = legality_start(&board);
    EXPECT_EQ(move_legality(legality, &board, c.move), c.expected) << c.what;
    game_t* game = make_game(board);
    if (c.expected != NOT_TOLD) {
      // Also proves the table itself: a wrong expected verdict fails here even if move_legality
      // agrees with it.
      EXPECT_EQ(legal_once_made(game, c.move), c.expected == TOLD_LEGAL) << c.what;
    }
    game_free(game);
  }
}

class LegalitySweep : public variant_position::VariantPosition {};

// Along random games of every variant, from positions with pins by every slider, en passant,
// castling, pieces in hand and one or two Spartan kings, every told verdict on every move of the
// full list and of the capture list is the one of making the move and testing it.
TEST_F(LegalitySweep, ToldVerdictsAreThoseOfMakeAndTest) {
  using variant_position::BEROLINA, variant_position::CHESS, variant_position::FISCHERANDOM,
      variant_position::SEIRAWAN, variant_position::SPARTAN;
  const char* const kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  const struct {
    variant_position::variant_t variant;
    const char* fen;
  } starts[] = {
      {CHESS, kiwipete},
      {CHESS, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"},
      {CHESS, "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1"},
      {CHESS, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"},
      {BEROLINA, kiwipete},
      {BEROLINA, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"},
      {SEIRAWAN, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R [HEhe] w KQkq - 0 1"},
      {SEIRAWAN, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR [HEhe] w KQkq - 0 1"},
      {SPARTAN, "lgkcckwl/hhhhhhhh/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1"},
      {SPARTAN, "lgc1kw1l/hhh2hhh/3hc3/3h4/4P3/2N2N2/PPPP1PPP/R1BQKB1R w KQ - 0 1"},
      {SPARTAN, "kc2R3/1l6/2B5/8/8/8/1h6/4K3 b - - 0 1"},
      {SPARTAN, "K7/8/8/8/8/8/R2Bh1ck/4N3 b - - 0 1"},
      {FISCHERANDOM, "2rk2r1/pppppppp/8/8/8/8/PPPPPPPP/2RK2R1 w KQkq - 0 1"},
  };
  // One fixed-seed stream feeds all the games, so adding a start or changing the number of games
  // alters every later walk.
  std::mt19937 random(5);
  // Indexed by the verdict: 0 counts moves told illegal, 1 those told legal.
  int told[2] = {0, 0};
  for (const auto& start : starts) {
    for (int game_number = 0; game_number < 8; ++game_number) {
      set_up(start.variant, start.fen);
      for (int ply = 0; ply < 100; ++ply) {
        board_t* b = &game->board;
        // Positions in check are not compared, but the game still plays on through them.
        if (!b->in_check) {
          // One result serves both lists, because each trial move is taken back before the next is
          // asked about.
          const legality_t legality = legality_start(b);
          movelist_t lists[2];
          generate_all_moves(&lists[0], b, b->side_to_move);
          generate_captures(&lists[1], b, b->side_to_move);
          for (const movelist_t& list : lists) {
            for (int i = 0; i < list.count; ++i) {
              move_t m = list.moves[i];
              move_legality_t verdict = move_legality(legality, b, m);
              if (verdict == NOT_TOLD) continue;
              ASSERT_EQ(verdict == TOLD_LEGAL, legal_once_made(game, m))
                  << start.fen << " ply " << ply << " " << variant_position::move_text(m);
              told[verdict == TOLD_LEGAL]++;
            }
          }
        }
        // An empty list ends this game, and also keeps the modulo below from dividing by zero.
        std::vector<move_t> legal = variant_position::legal_moves(game);
        if (legal.empty()) break;
        make_move(game, legal[random() % legal.size()]);
      }
    }
  }
  // Without this, a move_legality that answered NOT_TOLD to everything would pass the sweep with
  // nothing compared.
  EXPECT_GT(told[0], 0);  // the walk met illegal moves told before being made
}

}  // namespace
