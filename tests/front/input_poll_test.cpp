#include "front/input_poll.h"

#include <gtest/gtest.h>

#include "front/line_reader.h"
#include "tests/front/stdin_pipe.h"

namespace {

// input_waiting on a pipe put in place of standard input.
class InputPoll : public stdin_test::StdinPipe {};

TEST_F(InputPoll, FalseAtOnceWithNothingSent) { EXPECT_FALSE(input_waiting()); }

TEST_F(InputPoll, TrueForBytesInThePipeAndForALineInTheBuffer) {
  send("ping 1\nping 2\n");
  EXPECT_TRUE(input_waiting());
  char line[LINE_BUFFER_SIZE];
  ASSERT_TRUE(read_line(line, sizeof line));  // takes both lines into the buffer
  EXPECT_STREQ(line, "ping 1");
  EXPECT_TRUE(input_waiting());  // the pipe is empty now; the second line waits in the buffer
  ASSERT_TRUE(read_line(line, sizeof line));
  EXPECT_STREQ(line, "ping 2");
  EXPECT_FALSE(input_waiting());
}

// The start of a line in the buffer is no line yet: reading it would block.
TEST_F(InputPoll, FalseForAnUnfinishedLineInTheBuffer) {
  send("ping 1\nping");
  char line[LINE_BUFFER_SIZE];
  ASSERT_TRUE(read_line(line, sizeof line));
  EXPECT_FALSE(input_waiting());
  close_writer();  // the end of input finishes the line and empties the buffer again
  EXPECT_TRUE(input_waiting());
  ASSERT_TRUE(read_line(line, sizeof line));
  EXPECT_STREQ(line, "ping");
}

// The same for the start of a line still in the pipe: it is taken in, and the rest completes it.
TEST_F(InputPoll, FalseUntilALineInThePipeIsWhole) {
  send("pi");
  EXPECT_FALSE(input_waiting());
  EXPECT_FALSE(input_waiting());
  send("ng 1\n");
  EXPECT_TRUE(input_waiting());
  char line[LINE_BUFFER_SIZE];
  ASSERT_TRUE(read_line(line, sizeof line));
  EXPECT_STREQ(line, "ping 1");
  EXPECT_FALSE(input_waiting());
}

TEST_F(InputPoll, TrueForAClosedInput) {
  close_writer();
  EXPECT_TRUE(input_waiting());
}

}  // namespace
