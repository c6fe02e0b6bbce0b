// The options in the XBoard dialogue: each kind's feature line, and "option NAME=VALUE".
#include "front/xboard/xboard_options.h"

#include <gtest/gtest.h>

#include <string>

#include "front/engine/search_runner.h"

namespace {

// A spin writes its current value before its range, so value 3 in 1 to 16 gives "3 1 16". A
// combo's value indexes its choices from zero, so value 1 puts the asterisk on "two", and the null
// pointer ends the list.
TEST(XboardOptions, FeatureLineOfEachKind) {
  static const char* const CHOICES[] = {"one", "two", "three", nullptr};
  const struct {
    option_row_t row;
    const char* line;
  } cases[] = {
      {{.name = "MultiPV", .kind = OPTION_SPIN, .min = 1, .max = 16, .value = 3},
       "feature option=\"MultiPV -spin 3 1 16\"\n"},
      {{.name = "Ponder", .kind = OPTION_CHECK, .value = 1}, "feature option=\"Ponder -check 1\"\n"},
      {{.name = "Style", .kind = OPTION_COMBO, .choices = CHOICES, .value = 1},
       "feature option=\"Style -combo one /// *two /// three\"\n"},
      {{.name = "Clear Hash", .kind = OPTION_BUTTON}, "feature option=\"Clear Hash -button\"\n"},
      {{.name = "Book", .kind = OPTION_STRING, .text = "a b.bin"}, "feature option=\"Book -string a b.bin\"\n"},
  };
  for (const auto& c : cases) {
    char buffer[OPTION_FEATURE_SIZE];
    EXPECT_STREQ(xboard_option_feature(c.row, buffer), c.line);
  }
}

// The rows run in order on the same settings, so each one expects what the earlier rows left
// behind: the 450 of the first row must survive the refused -5 and every line after it. A refused
// value prints a telluser line, while an unknown name, a button and a bare "option" print nothing.
TEST(XboardOptions, OptionCommandSetsKnownOptionsOnly) {
  reset_options();
  const struct {
    const char* line;
    const char* output;
    int32_t overhead;
    int64_t ponder;
  } cases[] = {
      {"option Move Overhead=450", "", 450, 0},
      {"option Move Overhead=-5", "telluser Move Overhead: -5 is out of range 0..10000\n", 450, 0},
      {"option Ponder=1", "", 450, 1},
      {"option Ponder=0", "", 450, 0},
      {"option Ponder=2", "telluser Ponder: \"2\" is neither true nor false\n", 450, 0},
      {"option Unknown=1", "", 450, 0},
      {"option Clear Hash", "", 450, 0},
      {"option", "", 450, 0},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    command_option(c.line);
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, c.output) << c.line;
    EXPECT_EQ(move_overhead_ms, c.overhead) << c.line;
    EXPECT_EQ(find_option("Ponder")->value, c.ponder) << c.line;
  }
  // The settings are global and outlive the test, so they are put back here for the tests that
  // follow.
  reset_options();
  move_overhead_ms = 200;
}

}  // namespace
