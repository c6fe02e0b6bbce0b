/*
 * Checks how the console finds the command for an input line, how it cuts out the argument, and
 * what help prints. One table asks find_command for the row that answers a line, with the last row
 * as the catch-all for moves and unknown text. A second table tries argument_after at the borders
 * of the line. The help test runs the command it finds in the table, then walks the same table and
 * looks up its rows in the captured output.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "front/xboard/command_table.h"
#include "front/xboard/game_commands.h"

namespace {

struct RowCase {
  const char* line;
  const char* word;  // the word of the row that must answer, null for the last row
};

class CommandLoopTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(CommandLoopTable, FirstMatchingRowAnswers) {
  const command_row_t* row = find_command(GetParam().line);
  ASSERT_NE(row, nullptr);
  if (GetParam().word) {
    ASSERT_NE(row->word, nullptr) << GetParam().line;
    EXPECT_STREQ(row->word, GetParam().word) << GetParam().line;
  } else {
    // Lines as different as "e2e4", "hlep" and the empty one end at this row, so the caller gets a
    // handler for them and no null pointer.
    EXPECT_EQ(row->match, MATCH_ANY) << GetParam().line;
    EXPECT_EQ(row->handler, command_move_or_illegal);
  }
}

// A row can answer to a second spelling, and the case then names the row's main word: "readepd
// tests.epd" finds readfen and "ponder on" finds hard. A tab ends a word as a space does. Rows
// differ in whether text may follow: "memory 64" is a command, while "quit now" falls through to
// the last row.
INSTANTIATE_TEST_SUITE_P(
    CommandLoop, CommandLoopTable,
    ::testing::Values(
        // exact rows answer only the whole word
        RowCase{"xboard", "xboard"}, RowCase{"xboard 2", nullptr}, RowCase{"new", "new"},
        RowCase{"newx", nullptr}, RowCase{"quit", "quit"}, RowCase{"quit now", nullptr},
        RowCase{"board", "board"}, RowCase{"boards", nullptr}, RowCase{"moves", "moves"},
        RowCase{"bench", "bench"},
        // a command is the line's first word, whole
        RowCase{"variants", "variants"}, RowCase{"variant spartan", "variant"},
        RowCase{"protover 2", "protover"}, RowCase{"computer", "computer"},
        RowCase{"memory 64", "memory"}, RowCase{"the memory", nullptr},
        RowCase{"memory\t64", "memory"}, RowCase{"memoryx 64", nullptr},
        RowCase{"algorithm", nullptr}, RowCase{"stopping", nullptr}, RowCase{"goto", nullptr},
        RowCase{"go", "go"}, RowCase{"I do not want to undo", nullptr}, RowCase{"sd 5", "sd"},
        RowCase{"sd", "sd"}, RowCase{"st", "st"}, RowCase{"sdx 5", nullptr},
        RowCase{"posted", nullptr}, RowCase{"nopost", "nopost"}, RowCase{"time 100", "time"},
        RowCase{"times 100", nullptr}, RowCase{"ponder on", "hard"}, RowCase{"ponder", nullptr},
        RowCase{"draw", "draw"}, RowCase{"name Fairy-Max", "name"}, RowCase{"rating 2000 1800", "rating"},
        RowCase{"ics -", "ics"}, RowCase{"cores 2", "cores"}, RowCase{"egtpath syzygy x", "egtpath"},
        RowCase{"hover e4", "hover"}, RowCase{"bk", "bk"}, RowCase{"hlep", nullptr}, RowCase{"uci", nullptr},
        RowCase{"prompt on", "prompt on"}, RowCase{"prompt off", "prompt off"},
        RowCase{"prompt", nullptr}, RowCase{"perft 3", "perft"}, RowCase{"divide 2", "divide"},
        RowCase{"do perft", nullptr},
        // the console words for a person are whole lines
        RowCase{"show", "show"}, RowCase{"fen", "fen"}, RowCase{"help", "help"},
        RowCase{"show board", nullptr}, RowCase{"fen 1", nullptr}, RowCase{"helps", nullptr},
        // the words that act in a search, between searches whole lines only
        RowCase{"pause", "pause"}, RowCase{"resume", "resume"}, RowCase{"exit", "exit"},
        RowCase{".", "."}, RowCase{"pause 2", nullptr}, RowCase{".e2e4", nullptr},
        // the first word decides, whatever follows
        RowCase{"accepted ping", "accepted"}, RowCase{"xping 1", nullptr}, RowCase{"ping", "ping"},
        RowCase{"readepd tests.epd", "readfen"}, RowCase{"readfen a.fen", "readfen"},
        RowCase{"setboard 8/8/8/8/8/8/8/8 w - - 0 1", "setboard"}, RowCase{"eval", "eval"},
        RowCase{"undo", "undo"}, RowCase{"remove", "remove"}, RowCase{"lift e2", "lift"},
        RowCase{"put", "put"}, RowCase{"otim 100", "otim"}, RowCase{"result 1-0 {mate}", "result"},
        RowCase{"rejected pause", "rejected"}, RowCase{"option a=1", "option"},
        // "?" only as the first character
        RowCase{"?", "?"}, RowCase{"? now", "?"}, RowCase{"e2e4?", nullptr},
        RowCase{"e2e4", nullptr}, RowCase{"", nullptr}));

struct ArgumentCase {
  const char* line;
  // Characters to skip from the start of the line, the command word and one blank: 5 for "ping ".
  // It may lie beyond the end, as for "ping" with its 4 characters.
  size_t offset;
  const char* expected;
};

class CommandLoopArgument : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(CommandLoopArgument, NeverReadsPastTheLine) {
  // An exact-size heap copy, so a read past its end would be caught by the address sanitizer.
  std::string text = GetParam().line;
  auto line = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(line.get(), text.c_str(), text.size() + 1);
  const char* argument = argument_after(line.get(), GetParam().offset);
  EXPECT_STREQ(argument, GetParam().expected);
  // The result must point into the caller's line. Its end is allowed, because an absent argument
  // is the terminating zero itself: "ping" with offset 5 has to give line + 4.
  EXPECT_GE(argument, line.get());
  EXPECT_LE(argument, line.get() + text.size());
}

// Blanks beyond the offset stay in the argument, so "ping  x y" gives " x y".
INSTANTIATE_TEST_SUITE_P(CommandLoop, CommandLoopArgument,
                         ::testing::Values(ArgumentCase{"ping 7", 5, "7"}, ArgumentCase{"ping", 5, ""},
                                           ArgumentCase{"ping ", 5, ""}, ArgumentCase{"", 5, ""},
                                           ArgumentCase{"memory 64", 7, "64"},
                                           ArgumentCase{"ping  x y", 5, " x y"},
                                           ArgumentCase{"abc", 0, "abc"}));

// "help" reads the command table itself: every row has its line, under its group's title, with
// the word and the alternative each followed by the arguments.
TEST(CommandLoopHelp, ListsEveryRow) {
  // The index of a title is compared with the number of a row's group below, so the titles must
  // stay in the order of the groups.
  const char* const titles[] = {"Protocol commands", "Game commands:", "Console commands:"};
  ::testing::internal::CaptureStdout();
  find_command("help")->handler("help");
  const std::string help = ::testing::internal::GetCapturedStdout();
  const command_row_t* row = command_table();
  for (; row->match != MATCH_ANY; ++row) {
    ASSERT_NE(row->help, nullptr) << "no help text for \"" << row->word << "\"";
    std::string word = row->word;
    if (word.size() > 1 && word.back() == ' ') word.pop_back();  // "sd ", "st "
    const std::string arguments = *row->arguments ? std::string(" ") + row->arguments : "";
    std::string start = "\n  " + word + arguments;
    start += row->alternative ? ", " + std::string(row->alternative) + arguments : "";
    // The newline in front and the two blanks behind pin the match to a whole entry; without them
    // a short word such as "st" could be found inside another line.
    const size_t line = help.find(start + "  ");
    ASSERT_NE(line, std::string::npos) << row->word;
    // Both sides are positions in the output: the row's help text must begin at the first
    // character after the blanks that follow the entry.
    EXPECT_EQ(help.find(row->help, line), help.find_first_not_of(' ', line + start.size()))
        << row->word;
    // The nearest title above the line is the row's own group.
    size_t nearest = 0;
    int group = -1;
    for (int g = 0; g < 3; g++) {
      size_t at = help.rfind(titles[g], line);
      // Equality is allowed because nearest starts at 0, which is also where a title at the very
      // start of the output is found.
      if (at != std::string::npos && at >= nearest) nearest = at, group = g;
    }
    EXPECT_EQ(group, int(row->group)) << row->word;
  }
  EXPECT_EQ(row->help, nullptr);
  // The search starts before the final newline, so it finds the one that opens the last line. 35
  // is the length of the sentence compared; more may follow it on that line.
  const size_t last_line = help.rfind('\n', help.size() - 2);
  EXPECT_EQ(help.compare(last_line + 1, 35, "A command is the line's first word."), 0) << help;
}

}  // namespace
