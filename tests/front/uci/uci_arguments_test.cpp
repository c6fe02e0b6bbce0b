/*
 * Feeds argument texts of the UCI words go, position and setoption to their readers and compares
 * what comes back, including the message in problem, which is empty when the text was sound. For
 * go, summary folds the filled structure into one text, so a case can state the whole result as a
 * string; the other two results are compared field by field. Two further tests hold the readers to
 * the sizes of their buffers.
 */
#include "front/uci/uci_arguments.h"

#include <gtest/gtest.h>

#include <string>

#include "game/long_algebraic.h"
#include "movegen/move_lists.h"
#include "tests/front/console_fixture.h"

namespace {

using namespace console_test;

// The legal moves of the start position, for "searchmoves".
movelist_t start_moves() {
  static game_ptr game = make_game(chess_setup);
  EXPECT_TRUE(game_reserve_history(game.get()));
  movelist_t list = generated(game.get());
  keep_legal_moves(game.get(), &list);
  return list;
}

// What a "go" line asked for, written as one text so that a table can list it.
std::string summary(const go_arguments_t& go) {
  // The order of the words is fixed here and not taken from the line: "ponder wtime 1000 btime
  // 1000" comes out as wtime=1000 btime=1000 ponder. Expected texts in the table must follow this
  // order.
  std::string s;
  auto add = [&s](const char* name, int64_t value) {
    s += std::string(s.empty() ? "" : " ") + name + "=" + std::to_string(value);
  };
  // Clocks are printed from 0 upward because 0 is a real reading: "wtime -250" must show as
  // wtime=0. A negative value therefore stands for a clock that was not given, while the numbers
  // below use 0 for that.
  if (go.white_time_ms >= 0) add("wtime", go.white_time_ms);
  if (go.black_time_ms >= 0) add("btime", go.black_time_ms);
  if (go.white_increment_ms) add("winc", go.white_increment_ms);
  if (go.black_increment_ms) add("binc", go.black_increment_ms);
  if (go.moves_to_go) add("movestogo", go.moves_to_go);
  if (go.move_time_ms) add("movetime", go.move_time_ms);
  if (go.depth) add("depth", go.depth);
  if (go.nodes) add("nodes", go.nodes);
  if (go.mate) add("mate", go.mate);
  if (go.infinite) s += s.empty() ? "infinite" : " infinite";
  if (go.ponder) s += s.empty() ? "ponder" : " ponder";
  // The flag is separate from the count, since "searchmoves" with no move behind it leaves an
  // empty list and must still differ from a line without the word.
  if (go.search_moves_given) {
    s += s.empty() ? "searchmoves" : " searchmoves";
    char text[LONG_ALGEBRAIC_SIZE];
    for (int i = 0; i < go.search_moves.count; i++)
      s += std::string(" ") + long_algebraic_text(go.search_moves.moves[i], text);
  }
  return s;
}

struct go_case {
  const char* text;
  const char* read;     // the summary of what was read
  const char* problem;  // "" when none
};

class GoArguments : public ::testing::TestWithParam<go_case> {};

TEST_P(GoArguments, ReadAsGiven) {
  const go_case& c = GetParam();
  movelist_t legal = start_moves();
  // Being static, the structure still holds the previous case's values when the next one is read
  // in the same run. The checks thus also fail if the reader leaves an old field, flag or message
  // standing.
  static go_arguments_t go;
  read_go_arguments(c.text, &legal, &go);
  EXPECT_EQ(summary(go), c.read) << c.text;
  EXPECT_STREQ(go.problem, c.problem) << c.text;
}

// The first problem met is the one reported, and reading goes on behind it: "fast depth 2 slow"
// names fast but still yields depth=2. A word of go is not swallowed as a number, so "depth
// infinite" complains about depth and sets infinite. Clocks below zero become 0, whereas a depth
// or node count below 1 is refused.
INSTANTIATE_TEST_SUITE_P(
    Go, GoArguments,
    ::testing::Values(
        go_case{"", "", ""},
        go_case{"wtime 300000 btime 299000 winc 2000 binc 1000 movestogo 40",
                "wtime=300000 btime=299000 winc=2000 binc=1000 movestogo=40", ""},
        go_case{"movetime 1500", "movetime=1500", ""},
        go_case{"depth 7 nodes 123456789012", "depth=7 nodes=123456789012", ""},
        go_case{"infinite", "infinite", ""},
        go_case{"ponder wtime 1000 btime 1000", "wtime=1000 btime=1000 ponder", ""},
        go_case{"mate 3", "mate=3", ""},
        go_case{"\t depth  4\t", "depth=4", ""},
        go_case{"depth 3 depth 5", "depth=5", ""},  // the last one counts
        // searchmoves runs up to the next word of "go"; a repeated move counts once.
        go_case{"searchmoves e2e4 d2d4 e2e4 depth 2", "depth=2 searchmoves e2e4 d2d4", ""},
        go_case{"searchmoves", "searchmoves", ""},
        go_case{"searchmoves e2e4 e2e5 g1f3", "searchmoves e2e4 g1f3",
                "go: searchmoves: e2e5 is no legal move here"},
        // A clock run out below zero is an empty clock.
        go_case{"wtime -250 btime 100", "wtime=0 btime=100", ""},
        // Numbers beyond the field are the largest it holds.
        go_case{"wtime 99999999999999999999999999 nodes 99999999999999999999999999",
                "wtime=2147483647 nodes=9223372036854775807", ""},
        go_case{"depth 2147483648", "depth=2147483647", ""},
        go_case{"depth x movetime 100", "movetime=100", "go: depth needs a number, not \"x\""},
        go_case{"depth 3x", "", "go: depth needs a number, not \"3x\""},
        go_case{"depth -2", "", "go: depth needs a number above 0, not -2"},
        go_case{"nodes 0", "", "go: nodes needs a number above 0, not 0"},
        go_case{"movetime +5", "", "go: movetime needs a number, not \"+5\""},
        go_case{"wtime -", "", "go: wtime needs a number, not \"-\""},
        go_case{"wtime", "", "go: wtime needs a number"},
        go_case{"depth infinite", "infinite", "go: depth needs a number"},
        go_case{"fast depth 2 slow", "depth=2", "go: unknown argument \"fast\""}));

struct position_case {
  const char* text;
  bool valid;
  bool start_position;
  const char* fen;
  const char* moves;  // the text after "moves", or null
  const char* problem;
};

class PositionArguments : public ::testing::TestWithParam<position_case> {};

TEST_P(PositionArguments, ReadAsGiven) {
  const position_case& c = GetParam();
  // Nothing is initialised here, so the reader itself has to set the fields checked below, also
  // when it refuses the text.
  position_arguments_t position;
  read_position_arguments(c.text, &position);
  EXPECT_EQ(position.valid, c.valid) << c.text;
  EXPECT_EQ(position.start_position, c.start_position) << c.text;
  EXPECT_STREQ(position.fen, c.fen) << c.text;
  // A null pointer says the word moves was absent; an empty text says it was there with nothing
  // behind it. "startpos" and "startpos moves" differ in just that.
  if (c.moves)
    EXPECT_STREQ(position.moves, c.moves) << c.text;
  else
    EXPECT_EQ(position.moves, nullptr) << c.text;
  EXPECT_STREQ(position.problem, c.problem) << c.text;
}

// The FEN is trimmed at both ends, but the text behind moves is handed on with its blanks, as in "
// a1a2 ". A refused text can still fill fields: "startpos e2e4" sets start_position and "moves
// e2e4" sets moves, so valid has to be consulted first.
INSTANTIATE_TEST_SUITE_P(
    Position, PositionArguments,
    ::testing::Values(
        position_case{"startpos", true, true, "", nullptr, ""},
        position_case{"startpos moves e2e4 e7e5", true, true, "", " e2e4 e7e5", ""},
        position_case{"startpos moves", true, true, "", "", ""},
        position_case{"fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, false, "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
                      nullptr, ""},
        // A Seirawan FEN as cutechess writes it: the holdings in brackets, gating files.
        position_case{"fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1 moves g1f3h",
                      true, false, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR[HEhe] w KQBCDFGkqbcdfg - 0 1",
                      " g1f3h", ""},
        position_case{"fen   8/8/8/8/8/8/8/k6K b - -   moves  a1a2 ", true, false, "8/8/8/8/8/8/8/k6K b - -",
                      "  a1a2 ", ""},
        position_case{"", false, false, "", nullptr, "position: startpos or fen expected"},
        position_case{"moves e2e4", false, false, "", " e2e4", "position: startpos or fen expected"},
        position_case{"fen", false, false, "", nullptr, "position: fen needs a FEN"},
        position_case{"fen moves e2e4", false, false, "", " e2e4", "position: fen needs a FEN"},
        position_case{"startpos e2e4", false, true, "", nullptr, "position: only moves may follow startpos"},
        position_case{"start", false, false, "", nullptr, "position: startpos or fen expected, not \"start\""},
        // "moves" stands as a word of its own: it is not found inside another word.
        position_case{"startpos nomoves", false, true, "", nullptr, "position: only moves may follow startpos"}));

TEST(PositionArgumentsLong, AFenBeyondTheBufferIsRefused) {
  // UCI_FEN_SIZE letters leave no room for a terminating zero in a buffer of that size. Such a
  // text is to be refused, not cut short.
  std::string text = "fen " + std::string(UCI_FEN_SIZE, 'p');
  position_arguments_t position;
  read_position_arguments(text.c_str(), &position);
  EXPECT_FALSE(position.valid);
  EXPECT_STREQ(position.problem, "position: the FEN is too long");
}

// has_value tells an empty value from none: "name Ponder value" and "name Clear Hash" both leave
// value empty, yet the flag is true for the first alone.
struct setoption_case {
  const char* text;
  bool valid;
  const char* name;
  bool has_value;
  const char* value;
  const char* problem;
};

class SetoptionArguments : public ::testing::TestWithParam<setoption_case> {};

TEST_P(SetoptionArguments, ReadAsGiven) {
  const setoption_case& c = GetParam();
  setoption_arguments_t option;
  read_setoption_arguments(c.text, &option);
  EXPECT_EQ(option.valid, c.valid) << c.text;
  EXPECT_STREQ(option.name, c.name) << c.text;
  EXPECT_EQ(option.has_value, c.has_value) << c.text;
  EXPECT_STREQ(option.value, c.value) << c.text;
  EXPECT_STREQ(option.problem, c.problem) << c.text;
}

// The name runs to the first value that stands as a whole word, and blanks are cut at its ends but
// kept inside: "name  Move  Overhead  value  250 " yields "Move  Overhead" and "250". With "name
// value 5" that word comes at once, so the name is missing and the 5 is not kept either.
INSTANTIATE_TEST_SUITE_P(
    Setoption, SetoptionArguments,
    ::testing::Values(
        setoption_case{"name Hash value 64", true, "Hash", true, "64", ""},
        setoption_case{"name Clear Hash", true, "Clear Hash", false, "", ""},
        setoption_case{"name  Move  Overhead  value  250 ", true, "Move  Overhead", true, "250", ""},
        setoption_case{"name UCI_Variant value seirawan", true, "UCI_Variant", true, "seirawan", ""},
        setoption_case{"name Book File value /tmp/my  book.bin", true, "Book File", true, "/tmp/my  book.bin", ""},
        setoption_case{"name Ponder value", true, "Ponder", true, "", ""},
        // "value" inside a word is part of the name.
        setoption_case{"name Eval values value 3", true, "Eval values", true, "3", ""},
        setoption_case{"", false, "", false, "", "setoption: name expected"},
        setoption_case{"Hash value 64", false, "", false, "", "setoption: name expected"},
        setoption_case{"name", false, "", false, "", "setoption: the name is missing"},
        setoption_case{"name value 5", false, "", false, "", "setoption: the name is missing"}));

TEST(SetoptionArgumentsLong, NamesAndValuesBeyondTheirBuffersAreRefused) {
  setoption_arguments_t option;
  std::string long_name = "name " + std::string(UCI_OPTION_NAME_SIZE, 'n') + " value 1";
  read_setoption_arguments(long_name.c_str(), &option);
  EXPECT_FALSE(option.valid);
  EXPECT_STREQ(option.problem, "setoption: the name is too long");
  // The name fits this time, which leaves the length of the value as the cause. The message from
  // the first read must give way to the new one.
  std::string long_value = "name Hash value " + std::string(UCI_OPTION_VALUE_SIZE, '9');
  read_setoption_arguments(long_value.c_str(), &option);
  EXPECT_FALSE(option.valid);
  EXPECT_STREQ(option.problem, "setoption: the value is too long");
}

}  // namespace
