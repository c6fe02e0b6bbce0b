// Test fixture: a pipe in place of standard input, so a test decides what input waits.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "front/line_reader.h"

namespace stdin_test {

class StdinPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stdin = ::dup(0);
    ASSERT_GE(saved_stdin, 0);
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::dup2(ends[0], 0), 0);
    ::close(ends[0]);
    // What an earlier test left in the program's one reader (a line, or the end of the input
    // it had) is not this pipe's.
    char line[LINE_BUFFER_SIZE];
    while (line_waiting()) read_line(line, sizeof line);
  }
  void TearDown() override {
    if (ends[1] >= 0) ::close(ends[1]);
    ::dup2(saved_stdin, 0);
    ::close(saved_stdin);
  }
  void send(const char* text) {
    ssize_t length = ssize_t(std::strlen(text));
    ASSERT_EQ(::write(ends[1], text, size_t(length)), length);
  }
  void close_writer() {
    ::close(ends[1]);
    ends[1] = -1;
  }

  int saved_stdin = -1;
  int ends[2] = {-1, -1};
};

}  // namespace stdin_test
