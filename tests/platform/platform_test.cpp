// The POSIX side of the platform layer, on a pipe whose contents each test decides.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

class PipeInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(ends), 0); }
  void TearDown() override {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  void send(const std::string& text) {
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
  }
  void close_writer() {
    ::close(ends[1]);
    ends[1] = -1;
  }
  std::string read_some(size_t size) {
    char buffer[64];
    long count = read_input(ends[0], buffer, size < sizeof buffer ? size : sizeof buffer);
    return std::string(buffer, size_t(count));
  }

  int ends[2] = {-1, -1};
};

TEST_F(PipeInput, ReadyOnlyWhenBytesWait) {
  EXPECT_FALSE(input_ready(ends[0], 0));
  EXPECT_FALSE(input_ready(ends[0], 20));  // a short timeout passes with nothing
  send("go\n");
  EXPECT_TRUE(input_ready(ends[0], 0));
  EXPECT_TRUE(input_ready(ends[0], -1));  // no wait with bytes there
  EXPECT_EQ(read_some(64), "go\n");
  EXPECT_FALSE(input_ready(ends[0], 0));
}

TEST_F(PipeInput, ReadTakesAtMostTheSizeAndLeavesTheRest) {
  send("abcdef");
  EXPECT_EQ(read_some(4), "abcd");
  EXPECT_TRUE(input_ready(ends[0], 0));
  EXPECT_EQ(read_some(64), "ef");
}

TEST_F(PipeInput, EndOfInputIsReadyAndReadsNothing) {
  send("last");
  close_writer();
  EXPECT_EQ(read_some(64), "last");
  EXPECT_TRUE(input_ready(ends[0], 0));
  EXPECT_TRUE(input_ready(ends[0], -1));
  EXPECT_EQ(read_some(64), "");
  EXPECT_EQ(read_some(64), "");
}

TEST(BadDescriptor, IsReadyAndReadsNothing) {
  int closed[2];
  ASSERT_EQ(::pipe(closed), 0);
  ::close(closed[0]);
  ::close(closed[1]);
  EXPECT_TRUE(input_ready(closed[0], -1));
  char buffer[8];
  EXPECT_EQ(read_input(closed[0], buffer, sizeof buffer), 0);
}

// Microseconds, not another unit: a sleep of 20 ms reads as at least 20000 and below a minute.
TEST(MonotonicClock, CountsMicroseconds) {
  uint64_t before = monotonic_clock_us();
  ::usleep(20000);
  uint64_t elapsed = monotonic_clock_us() - before;
  EXPECT_GE(elapsed, 20000u);
  EXPECT_LT(elapsed, 60000000u);
}

TEST(PhysicalMemory, IsToldAndPlausible) {
  uint64_t bytes = physical_memory_bytes();
  EXPECT_GE(bytes, uint64_t(64) << 20);
  EXPECT_EQ(bytes % 4096, 0u);  // whole pages
}

}  // namespace
