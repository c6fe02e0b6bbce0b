#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "front/line_reader.h"

namespace {

// A reader on a temporary file holding `text`, so inputs larger than a pipe never block.
class LineReader : public ::testing::Test {
 protected:
  void SetUp() override { reader = std::make_unique<line_reader_t>(); }
  void TearDown() override {
    if (file) std::fclose(file);
  }

  void feed(const std::string& text) {
    file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(::write(fileno(file), text.data(), text.size()), ssize_t(text.size()));
    ASSERT_EQ(::lseek(fileno(file), 0, SEEK_SET), 0);
    line_reader_init(reader.get(), fileno(file));
  }

  // Every line the reader hands out into a buffer of `size`; TOO_LONG for one dropped whole.
  std::vector<std::string> read_all(size_t size = LINE_BUFFER_SIZE) {
    std::vector<std::string> lines;
    std::vector<char> line(size);
    while (read_status_t status = reader_read_line(reader.get(), line.data(), size)) {
      EXPECT_TRUE(status == READ_LINE || line[0] == '\0');
      lines.emplace_back(status == READ_LINE ? line.data() : TOO_LONG);
    }
    return lines;
  }
  static constexpr const char* TOO_LONG = "<too long>";

  std::unique_ptr<line_reader_t> reader;
  FILE* file = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(LineReader, SplitsLinesAndKeepsALastLineWithoutNewline) {
  feed("xboard\n\nprotover 2\r\nping 7");
  EXPECT_EQ(read_all(), (Lines{"xboard", "", "protover 2\r", "ping 7"}));
}

TEST_F(LineReader, EndOfInputStaysFalse) {
  feed("");
  char line[LINE_BUFFER_SIZE];
  EXPECT_FALSE(reader_read_line(reader.get(), line, sizeof line));
  EXPECT_FALSE(reader_read_line(reader.get(), line, sizeof line));
}

TEST_F(LineReader, FullLengthLineIsOneLine) {
  std::string full(LINE_CAPACITY, 'a');
  feed(full + "\nnext\n");
  EXPECT_EQ(read_all(), (Lines{full, "next"}));
}

// A line longer than the buffer is dropped whole, its tail too: a long line ending in "quit" is no
// "quit".
TEST_F(LineReader, OverlongLineIsDroppedWhole) {
  std::string piece(LINE_CAPACITY, 'b');
  feed(piece + piece + "quit\nping 9\n");
  EXPECT_EQ(read_all(), (Lines{TOO_LONG, "ping 9"}));
}

TEST_F(LineReader, OneCharacterTooLongIsTooLong) {
  std::string piece(LINE_CAPACITY, 'c');
  feed(piece + "d\n" + piece + "e");
  EXPECT_EQ(read_all(), (Lines{TOO_LONG, TOO_LONG}));
}

TEST_F(LineReader, TooLongFollowsTheCallersBuffer) {
  feed("abcdefg\nhij\nk\n\nabcd\n");
  EXPECT_EQ(read_all(4), (Lines{TOO_LONG, "hij", "k", "", TOO_LONG}));
}

TEST_F(LineReader, BufferTooSmallForAnyCharacterReadsNothing) {
  feed("abc\n");
  char line[1] = {'x'};
  EXPECT_FALSE(reader_read_line(reader.get(), line, 0));
  EXPECT_FALSE(reader_read_line(reader.get(), line, 1));
  EXPECT_EQ(line[0], 'x');
  EXPECT_EQ(read_all(), (Lines{"abc"}));
}

// NUL bytes keep the lines in step and cut none short: each comes back as DEL.
TEST_F(LineReader, NulBytesNeverDesynchroniseTheLines) {
  feed(std::string("ab\0cd\nef\n", 9));
  EXPECT_EQ(read_all(), (Lines{"ab\x7f" "cd", "ef"}));
}

// A reader on a pipe, where the buffered rest is all that can be seen without reading.
TEST(LineReaderWaiting, SeesLinesAlreadyInTheBuffer) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  auto reader = std::make_unique<line_reader_t>();
  line_reader_init(reader.get(), ends[0]);
  EXPECT_FALSE(reader_line_waiting(reader.get()));

  const char text[] = "first\nsecond\nthi";
  ASSERT_EQ(::write(ends[1], text, sizeof text - 1), ssize_t(sizeof text - 1));
  char line[LINE_BUFFER_SIZE];
  ASSERT_TRUE(reader_read_line(reader.get(), line, sizeof line));
  EXPECT_STREQ(line, "first");
  EXPECT_TRUE(reader_line_waiting(reader.get()));
  ASSERT_TRUE(reader_read_line(reader.get(), line, sizeof line));
  EXPECT_STREQ(line, "second");
  EXPECT_FALSE(reader_line_waiting(reader.get()));  // "thi" is not a whole line yet

  ASSERT_EQ(::write(ends[1], "rd\n", 3), 3);
  ::close(ends[1]);
  ASSERT_TRUE(reader_read_line(reader.get(), line, sizeof line));
  EXPECT_STREQ(line, "third");
  EXPECT_FALSE(reader_read_line(reader.get(), line, sizeof line));
  ::close(ends[0]);
}

TEST(LineReaderWaiting, LineAfterATooLongOneIsWaiting) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  auto reader = std::make_unique<line_reader_t>();
  line_reader_init(reader.get(), ends[0]);
  ASSERT_EQ(::write(ends[1], "abcdefghi\nxy\n", 13), 13);
  char line[5];
  EXPECT_EQ(reader_read_line(reader.get(), line, sizeof line), READ_TOO_LONG);
  EXPECT_STREQ(line, "");
  EXPECT_TRUE(reader_line_waiting(reader.get(), sizeof line));
  EXPECT_EQ(reader_read_line(reader.get(), line, sizeof line), READ_LINE);
  EXPECT_STREQ(line, "xy");
  ::close(ends[1]);
  ::close(ends[0]);
}

struct TrimCase {
  const char* input;
  const char* expected;
};

class TrimLineEnd : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimLineEnd, CutsAtNewlineAndStripsTrailingWhiteSpace) {
  std::string text = GetParam().input;
  // An exact-size heap copy, so reading or writing before the start would be caught by ASan.
  auto line = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(line.get(), text.c_str(), text.size() + 1);
  trim_line_end(line.get());
  EXPECT_STREQ(line.get(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    LineReader, TrimLineEnd,
    ::testing::Values(TrimCase{"ping 7\n", "ping 7"}, TrimCase{"usermove e2e4 \t\r\n", "usermove e2e4"},
                      TrimCase{"  lead and trail  ", "  lead and trail"}, TrimCase{" \t \n", ""},
                      TrimCase{"\n", ""}, TrimCase{"", ""}, TrimCase{"first \nsecond", "first"},
                      TrimCase{"\f\v", ""}, TrimCase{"no change", "no change"}));

}  // namespace
