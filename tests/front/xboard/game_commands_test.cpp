/*
 * Runs the console's game commands and checks what they print and what they leave in globals such
 * as current_game, legal_moves and memory_entries. The GameCommands fixture drops the game and
 * resets the requested table size around a test, so a test that needs a game first calls
 * command_new or command_setboard. Its run method captures the output and ignores the returned
 * bool; tests that care about the bool call the command directly. GameCommandsReadfen adds a
 * temporary directory for positions read from files.
 */
#include "front/xboard/game_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "eval/evaluate.h"
#include "game/attacks.h"
#include "game/variants.h"
#include "search/tt.h"
#include "tests/front/console_fixture.h"

namespace {

using console_test::sq;

// A power of two, so the table of a new game has just this many entries and loses none to
// rounding.
constexpr size_t SMALL_TABLE = 1024;

// The game commands keep their state in globals: every test starts without a game, with the
// chess set-up chosen and a small table requested.
class GameCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    init_square_names(8, 8);
    init_hash_keys();
    free_current_game();
    game_constructor = chess_setup;
    memory_entries = SMALL_TABLE;
  }
  void TearDown() override {
    free_current_game();
    game_constructor = chess_setup;
    memory_entries = DEFAULT_TT_ENTRIES;
  }
  // Run a command and return what it wrote to standard output.
  static std::string run(bool (*command)(const char*), const char* line) {
    ::testing::internal::CaptureStdout();
    command(line);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(GameCommands, SetTtSizeRoundsDownToAPowerOfTwo) {
  console_test::game_ptr game = console_test::make_game(chess_setup);
  // Pairs of entries asked for and entries made: 1000 falls to 512, and 2796202 to 2097152, which
  // is 2 to the 21st. A request of 0 still gives one entry.
  const size_t cases[][2] = {{0, 1}, {1, 1}, {3, 2}, {1000, 512}, {2796202, 2097152}, {4096, 4096}};
  for (const auto& c : cases) {
    EXPECT_TRUE(set_tt_size(game.get(), c[0])) << c[0];
    EXPECT_EQ(game->tt_entries, c[1]) << c[0];
    ASSERT_NE(game->tt, nullptr);
    EXPECT_EQ(game->tt->entry_count, c[1]) << c[0];
  }
  EXPECT_TRUE(set_tt_size(nullptr, 64));
}

// A request no machine can hold leaves a smaller table that works.
TEST_F(GameCommands, SetTtSizeKeepsAWorkingTable) {
  console_test::game_ptr game = console_test::make_game(chess_setup);
  EXPECT_FALSE(set_tt_size(game.get(), SIZE_MAX));
  ASSERT_NE(game->tt, nullptr);
  EXPECT_EQ(game->tt->entry_count, game->tt_entries);
  EXPECT_EQ(game->tt_entries & (game->tt_entries - 1), 0u);
  // Storing and probing an entry shows that the memory behind the smaller table can be used, not
  // just that the counts agree.
  tt_store(game->tt, 12345, 3, 77, BOUND_EXACT, 0);
  hash_entry_t* entry = tt_probe(game->tt, 12345);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->score, 77);
}

TEST_F(GameCommands, MemoryComputesEntriesWide) {
  // The rows share memory_entries and depend on their order: the bad ones expect 43690, which
  // "memory 1" left. The counts are megabytes times 1048576 divided by 24, rounded down, so 64
  // gives 67108864 / 24 = 2796202. There is no game here, so the numbers are requests, not yet
  // rounded to a power of two.
  const struct {
    const char* line;
    size_t entries;
    bool bad;
  } cases[] = {
      {"memory 64", 2796202, false},
      {"memory 4096", 178956970, false},  // 4096 x 1048576 does not fit 32 bits
      {"memory 8192", 357913941, false},
      {"memory 1", 43690, false},
      {"memory", 43690, true},  // unreadable: the value stays
      {"memory abc", 43690, true},
      {"memory -5", 43690, true},
      {"memory 0", 43690, true},  // no table is no setting
      {"memory 64MB", 43690, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(command_memory, c.line), c.bad ? std::string("Error (bad argument): ") + c.line + "\n" : "")
        << c.line;
    EXPECT_EQ(memory_entries, c.entries) << c.line;
  }
}

TEST_F(GameCommands, MemoryResizesTheGamesTable) {
  ASSERT_TRUE(command_new("new"));
  ASSERT_NE(current_game, nullptr);
  EXPECT_EQ(current_game->tt_entries, SMALL_TABLE);
  EXPECT_EQ(run(command_memory, "memory 64"), "");
  EXPECT_EQ(memory_entries, 2796202u);
  EXPECT_EQ(current_game->tt_entries, 2097152u);
  EXPECT_EQ(current_game->tt->entry_count, 2097152u);
  // "new" keeps the size asked for.
  ASSERT_TRUE(command_new("new"));
  EXPECT_EQ(current_game->tt_entries, 2097152u);
}

TEST_F(GameCommands, MemoryBeyondTheMachineTellsTheSizeInUse) {
  ASSERT_TRUE(command_new("new"));
  // The first number, 2 to the 32nd megabytes, is 2 to the 52nd bytes and can still be computed in
  // 64 bits; the second does not fit 64 bits at all. Both must end in the same capped answer.
  for (const char* line : {"memory 4294967296", "memory 99999999999999999999999"}) {
    std::string out = run(command_memory, line);
    // With start 0, rfind can match at the very beginning alone, so this asks whether the output
    // starts with that line; other text may follow.
    EXPECT_EQ(out.rfind(std::string("telluser ") + line + ": capped at " +
                            std::to_string(table_megabytes_cap()) + "\n", 0), 0u)
        << out;
    ASSERT_NE(current_game->tt, nullptr);
    EXPECT_EQ(current_game->tt->entry_count, current_game->tt_entries);
  }
  ASSERT_TRUE(command_new("new"));
  ASSERT_NE(current_game, nullptr);
  EXPECT_NE(current_game->tt, nullptr);
}

// "setboard" gives a game; a text that is no position is answered as the protocol asks and leaves
// the game's board as it was, without a position, until a sound one is set up.
TEST_F(GameCommands, SetboardOfNoPositionIsRefused) {
  const struct {
    const char* line;
    fen_error_t error;
  } cases[] = {{"setboard", FEN_BOARD_SHAPE},
               {"setboard   ", FEN_BOARD_SHAPE},
               {"setboard 8/8/8/8/8/8/8/8 w - -", FEN_ROYAL_PIECES}};
  for (const auto& c : cases) {
    EXPECT_EQ(run(command_setboard, c.line),
              "tellusererror Illegal position\n# " + std::string(fen_error_text(c.error)) + "\n");
    ASSERT_NE(current_game, nullptr) << c.line;
    // These bits are ranks 1, 2, 7 and 8, the chess start position of the game that setboard
    // created although it refused the text.
    EXPECT_EQ(current_game->board.occupied, 0xFFFF00000000FFFFull) << c.line;
    EXPECT_FALSE(has_position()) << c.line;
    EXPECT_EQ(legal_moves.count, 0) << c.line;
    free_current_game();
  }
  EXPECT_EQ(run(command_setboard, "setboard    4k3/8/8/8/8/8/8/4K2R w K - 0 1"), "");
  ASSERT_NE(current_game, nullptr);
  EXPECT_TRUE(has_position());
  EXPECT_STREQ(current_game->variant_name, "Chess");
  EXPECT_EQ(current_game->board.occupied, 1ull << sq("e8") | 1ull << sq("e1") | 1ull << sq("h1"));
}

// The first line of a file, whatever the file holds, read without overrunning anything.
class GameCommandsReadfen : public GameCommands {
 protected:
  void SetUp() override {
    GameCommands::SetUp();
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/brimvale_readfen_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + directory + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    GameCommands::TearDown();
  }
  std::string write(const char* name, const std::string& content) {
    std::string path = directory + "/" + name;
    // Binary mode and an explicit length put line ends and zero bytes into the file exactly as the
    // test gave them.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
  }
  static bool readfen(const std::string& path) {
    std::string line = "readfen " + path;
    return command_readfen(line.c_str());
  }
  std::string directory;
};

TEST_F(GameCommandsReadfen, ReadsTheFirstLine) {
  // The second line is the full start position, so reading beyond the first newline would show in
  // the occupied squares. The carriage return before that newline must do no harm either.
  std::string path = write("one.fen", "4k3/8/8/8/8/8/8/R3K3 b Q -\r\nrnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\n");
  EXPECT_TRUE(readfen(path));
  ASSERT_NE(current_game, nullptr);
  EXPECT_EQ(current_game->board.side_to_move, BLACK);
  EXPECT_EQ(current_game->board.occupied, 1ull << sq("e8") | 1ull << sq("e1") | 1ull << sq("a1"));
  // "readepd" reads the same way, into the game there is.
  game_t* game = current_game;
  std::string second = write("two.epd", "8/8/8/8/8/8/8/4K2k w - -");
  EXPECT_TRUE(command_readfen(("readepd " + second).c_str()));
  EXPECT_EQ(current_game, game);
  EXPECT_EQ(current_game->board.occupied, 1ull << sq("e1") | 1ull << sq("h1"));
}

TEST_F(GameCommandsReadfen, UnreadableFilesAreAnsweredAndChangeNothing) {
  write("empty.fen", "");
  for (std::string line : {std::string("readfen"), std::string("readfen ")})
    EXPECT_EQ(run(command_readfen, line.c_str()), "Error (bad argument): " + line + "\n");
  // On Linux a directory can be opened for reading and fails at the first read, and the empty file
  // opens but holds no line, so a successful open is not enough.
  for (std::string line : {"readfen " + directory, "readfen " + directory + "/missing.fen",
                           "readepd " + directory + "/empty.fen"}) {
    EXPECT_EQ(run(command_readfen, line.c_str()), "Error (cannot read file): " + line + "\n");
    EXPECT_EQ(current_game, nullptr) << line;
  }
}

TEST_F(GameCommandsReadfen, OverlongAndBinaryLines) {
  std::string fen = "4k3/8/8/8/8/8/8/4K3 w - -";
  EXPECT_TRUE(readfen(write("long.fen", fen + std::string(8000, ' ') + "xyz\n")));
  ASSERT_NE(current_game, nullptr);
  EXPECT_EQ(current_game->board.occupied, 1ull << sq("e8") | 1ull << sq("e1"));
  std::string binary;
  // 131 is odd, so the bytes run through all 256 values again and again. The first newline falls
  // at index 129, since 129 * 131 + 7 = 16906 has the low byte 10, and the zero byte set at index
  // 5 thus lies inside the first line.
  for (int i = 0; i < 20000; i++) binary += char((i * 131 + 7) & 0xFF);
  binary[5] = '\0';
  // True means that the command was dealt with, not that the text was a position.
  EXPECT_TRUE(readfen(write("binary.fen", binary)));
  EXPECT_TRUE(readfen(write("noline.fen", std::string(9000, 'K'))));
  EXPECT_NE(current_game, nullptr);
}

TEST_F(GameCommands, UndoAndRemoveStopAtTheStart) {
  EXPECT_TRUE(command_undo("undo"));  // no game: nothing to do
  ASSERT_TRUE(command_new("new"));
  const uint64_t start_key = current_game->board.hash_key;
  command_undo("undo");
  command_remove("remove");
  EXPECT_EQ(current_game->ply_count, 0u);
  EXPECT_EQ(current_game->board.hash_key, start_key);
  for (const char* move : {"e2e4", "e7e5", "g1f3"}) {
    EXPECT_EQ(run(command_move_or_illegal, move), "") << move;
    // The list of legal moves has to belong to the position after the move before the next text is
    // read against it.
    refresh_legal_moves();
  }
  ASSERT_EQ(current_game->ply_count, 3u);
  // This takes back two plies, 3 down to 1, so Black is to move again. With one ply left the next
  // call takes back just that one and stops at the start.
  command_remove("remove");
  EXPECT_EQ(current_game->ply_count, 1u);
  EXPECT_EQ(current_game->board.side_to_move, BLACK);
  command_remove("remove");
  EXPECT_EQ(current_game->ply_count, 0u);
  EXPECT_EQ(current_game->board.hash_key, start_key);
}

TEST_F(GameCommands, MovesNeedAGame) {
  EXPECT_EQ(run(command_move_or_illegal, "e2e4"), "Illegal move: e2e4\n");
  EXPECT_EQ(run(command_moves, "moves"), "\n");
  ASSERT_TRUE(command_new("new"));
  EXPECT_EQ(run(command_move_or_illegal, ""), "");  // an empty line is no move and no error
  EXPECT_EQ(current_game->ply_count, 0u);
}

TEST_F(GameCommands, EvalNeedsAGame) {
  EXPECT_EQ(run(command_eval, "eval"), "");
  EXPECT_FALSE(command_eval("eval"));
  ASSERT_TRUE(command_setboard("setboard 4k3/8/8/8/8/8/8/QQQQK3 w - -"));
  int16_t expected = int16_t(evaluate(&current_game->board, WHITE));
  EXPECT_EQ(run(command_eval, "eval"), std::to_string(expected) + "\n");
}

// Node counts of the chess start position, through the command.
TEST_F(GameCommands, PerftThroughTheCommand) {
  ASSERT_TRUE(command_new("new"));
  const char* expected[] = {"1", "20", "400", "8902", "197281", "4865609"};
  for (int depth = 0; depth <= 5; depth++) {
    std::string line = "perft " + std::to_string(depth);
    std::string out = run(command_perft, line.c_str());
    std::string prefix = std::string("nodes ") + expected[depth] + " time ";
    EXPECT_EQ(out.rfind(prefix, 0), 0u) << out;
    unsigned long long nodes = 0, ms = 0, nps = 0;
    ASSERT_EQ(std::sscanf(out.c_str(), "nodes %llu time %llu nps %llu", &nodes, &ms, &nps), 3) << out;
    // A time of 0 ms counts as 1, which avoids a division by zero: 20 nodes in 0 ms are 20000 nps.
    EXPECT_EQ(nps, nodes * 1000 / (ms ? ms : 1));
    EXPECT_EQ(out.back(), '\n');
  }
  EXPECT_EQ(current_game->ply_count, 0u);
}

// Depths are read whole: numbers beyond the limit, however long, are refused like any unknown
// line instead of wrapping around to a small depth.
TEST_F(GameCommands, CountingDepthsOutOfRangeAreRefused) {
  ASSERT_TRUE(command_new("new"));
  // 18446744073709551619 is 2 to the 64th plus 3 and would wrap to a depth of 3; the long divide
  // number below would wrap to 1. Depth 0 is valid for perft, as the test above shows, but not for
  // divide.
  for (const char* line : {"perft 33", "perft 18446744073709551619", "perft 99999999999999999999",
                           "perft", "perft -1", "perft 3x", "perft 3 4"})
    EXPECT_EQ(run(command_perft, line), std::string("Error (bad argument): ") + line + "\n");
  for (const char* line : {"divide 18446744073709551617", "divide 0"})
    EXPECT_EQ(run(command_divide, line), std::string("Error (bad argument): ") + line + "\n");
}

// "moves" and "lift" offer only what move entry accepts: not the knight pinned to its king.
TEST_F(GameCommands, ListedMovesAreLegal) {
  // The knight on e2 shields its king from the rook on e7 and may not move, which leaves the king
  // d1, f1, d2 and f2. Lifting the knight therefore marks no square, printed as an empty board.
  ASSERT_TRUE(command_setboard("setboard 4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1"));
  refresh_legal_moves();
  EXPECT_EQ(run(command_moves, "moves"), "4 moves\nKe1-d1 Ke1-f1 Ke1-d2 Ke1-f2 \n");
  EXPECT_EQ(run(command_lift, "lift e2"), "highlight 8/8/8/8/8/8/8/8\n");
}

}  // namespace
