/*
 * Reads whole numbers from text within given bounds and checks the status, the value and the place
 * where reading stopped. One table covers read_number, which leaves following text to its caller;
 * a second test covers read_only_number, which refuses such text.
 */
#include "front/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct number_case_t {
  const char* text;
  int64_t minimum, maximum;
  number_status_t status;
  int64_t value;
  const char* rest;  // what `end` points at (null: the text itself, for a bad number)
};

// Above the range a value is capped, even when its digits would overflow 64 bits. Below it the
// minimum decides: "0" with minimum 1 is bad, not raised to 1, whereas "-500" with minimum -100 is
// capped to -100.
TEST(Numbers, ReadWithinTheRangeWithoutOverflow) {
  const number_case_t cases[] = {
      {"42", 0, 100, NUMBER_OK, 42, ""},
      {"  42  ", 0, 100, NUMBER_OK, 42, ""},
      {"+7", 0, 100, NUMBER_OK, 7, ""},
      {"0", 0, 100, NUMBER_OK, 0, ""},
      {"-0", 0, 100, NUMBER_OK, 0, ""},
      {"12 34", 0, 100, NUMBER_OK, 12, "34"},
      {"101", 0, 100, NUMBER_CAPPED, 100, ""},
      {"99999999999999999999", 0, 100, NUMBER_CAPPED, 100, ""},
      {"99999999999999999999", 0, INT64_MAX, NUMBER_CAPPED, INT64_MAX, ""},
      {"9223372036854775807", 0, INT64_MAX, NUMBER_OK, INT64_MAX, ""},
      {"9223372036854775808", 0, INT64_MAX, NUMBER_CAPPED, INT64_MAX, ""},
      {"00000000000000000000000000000000000000007", 0, 100, NUMBER_OK, 7, ""},
      // Counts: a negative value, no digits, or digits run into other text are bad.
      {"-5", 0, 100, NUMBER_BAD, 0, nullptr},
      {"-99999999999999999999", 0, 100, NUMBER_BAD, 0, nullptr},
      {"0", 1, 100, NUMBER_BAD, 0, nullptr},
      {"", 0, 100, NUMBER_BAD, 0, nullptr},
      {"   ", 0, 100, NUMBER_BAD, 0, nullptr},
      {"abc", 0, 100, NUMBER_BAD, 0, nullptr},
      {"12abc", 0, 100, NUMBER_BAD, 0, nullptr},
      {"1.5", 0, 100, NUMBER_BAD, 0, nullptr},
      {"- 5", 0, 100, NUMBER_BAD, 0, nullptr},
      {"--5", -100, 100, NUMBER_BAD, 0, nullptr},
      {"0x10", 0, 100, NUMBER_BAD, 0, nullptr},
      // A range that admits negative values caps them at its low end.
      {"-5", -100, 100, NUMBER_OK, -5, ""},
      {"-500", -100, 100, NUMBER_CAPPED, -100, ""},
      {"-99999999999999999999", INT64_MIN, 0, NUMBER_CAPPED, INT64_MIN, ""},
  };
  for (const number_case_t& c : cases) {
    number_read_t n = read_number(c.text, c.minimum, c.maximum);
    EXPECT_EQ(n.status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(n.value, c.value) << '"' << c.text << '"';
    // Compares the remaining text by content. After "12 34" it is "34", with the blank skipped;
    // after a bad number it is the whole input.
    EXPECT_EQ(std::string(n.end), c.rest ? c.rest : c.text) << '"' << c.text << '"';
  }
}

TEST(Numbers, OnlyNumberRefusesWhatFollows) {
  EXPECT_EQ(read_only_number(" 12 ", 0, 100).status, NUMBER_OK);
  EXPECT_EQ(read_only_number("12 34", 0, 100).status, NUMBER_BAD);
  // Trailing text outweighs the range: 500 alone is capped to 100, but "500 x" is bad.
  EXPECT_EQ(read_only_number("500 x", 0, 100).status, NUMBER_BAD);
  EXPECT_EQ(read_only_number("500", 0, 100).status, NUMBER_CAPPED);
}

}  // namespace
