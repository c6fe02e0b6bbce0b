#include <gtest/gtest.h>
#include <unistd.h>

#include "front/input_poll.h"
#include "front/line_reader.h"

namespace {

// input_waiting on a pipe put in place of standard input.
class InputPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stdin = ::dup(0);
    ASSERT_GE(saved_stdin, 0);
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::dup2(ends[0], 0), 0);
    ::close(ends[0]);
  }
  void TearDown() override {
    if (ends[1] >= 0) ::close(ends[1]);
    ::dup2(saved_stdin, 0);
    ::close(saved_stdin);
  }
  void close_writer() {
    ::close(ends[1]);
    ends[1] = -1;
  }

  int saved_stdin = -1;
  int ends[2] = {-1, -1};
};

TEST_F(InputPoll, FalseAtOnceWithNothingSent) { EXPECT_FALSE(input_waiting()); }

TEST_F(InputPoll, TrueForBytesInThePipeAndForALineInTheBuffer) {
  ASSERT_EQ(::write(ends[1], "ping 1\nping 2\n", 14), 14);
  EXPECT_TRUE(input_waiting());
  char line[LINE_BUFFER_SIZE];
  ASSERT_TRUE(read_line(line, sizeof line));  // takes both lines into the buffer
  EXPECT_STREQ(line, "ping 1");
  EXPECT_TRUE(input_waiting());  // the pipe is empty now; the second line waits in the buffer
  ASSERT_TRUE(read_line(line, sizeof line));
  EXPECT_STREQ(line, "ping 2");
  EXPECT_FALSE(input_waiting());
}

TEST_F(InputPoll, TrueForAClosedInput) {
  close_writer();
  EXPECT_TRUE(input_waiting());
}

}  // namespace
