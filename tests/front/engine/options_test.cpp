// The option table: values read by their row's kind, refused with a reason (and nothing changed)
// when they do not fit, and put in force through the row's setter.
#include "front/engine/options.h"

#include <gtest/gtest.h>

#include <string>

#include "front/engine/game_record.h"
#include "front/engine/search_runner.h"
#include "game/variants.h"
#include "search/strength.h"

namespace {

// Option values and the variables their setters write outlive a test, so both are put back. The
// 200 here must agree with the default that the refusal test expects.
class Options : public ::testing::Test {
 protected:
  void SetUp() override { reset_options(); }
  void TearDown() override {
    reset_options();
    move_overhead_ms = 200;
    game_constructor = chess_setup;
    memory_entries = DEFAULT_TT_ENTRIES;
    set_strength(STRENGTH_FULL);
  }
  // The result is dereferenced unchecked, so the name must be one in the table.
  int64_t value(const char* name) { return find_option(name)->value; }
};

TEST_F(Options, DefaultsAreTheEngineDefaults) {
  // Hash counts units of 1048576 bytes: the product is taken first, then shifted right by 20.
  EXPECT_EQ(value("Hash"), int64_t(DEFAULT_TT_ENTRIES * TT_SLOT_BYTES >> 20));
  EXPECT_EQ(value("Move Overhead"), move_overhead_ms);
  EXPECT_EQ(value("Ponder"), 0);
  EXPECT_STREQ(option_choice(*find_option("UCI_Variant")), "chess");
  EXPECT_GE(option_max(*find_option("Hash")), 1);
  // Equal pointers show that the lookup ignores case and reaches the same row.
  EXPECT_EQ(find_option("clear hash"), find_option("Clear Hash"));
}

struct refused_case {
  const char* name;
  const char* value;
  const char* error;
};

TEST_F(Options, ValuesThatDoNotFitAreRefusedWithTheReason) {
  const refused_case cases[] = {
      {"Nonsense", "1", "no such option: Nonsense"},
      {"Move Overhead", "-1", "Move Overhead: -1 is out of range 0..10000"},
      {"Move Overhead", "10001", "Move Overhead: 10001 is out of range 0..10000"},
      {"Move Overhead", "12x", "Move Overhead: \"12x\" is not a whole number"},
      {"Move Overhead", "", "Move Overhead: \"\" is not a whole number"},
      {"Move Overhead", "99999999999999999999", "Move Overhead: \"99999999999999999999\" is not a whole number"},
      {"Hash", "0", "Hash: 0 is out of range 1.."},
      {"Ponder", "yes", "Ponder: \"yes\" is neither true nor false"},
      {"UCI_Variant", "xiangqi", "UCI_Variant: \"xiangqi\" is not one of chess, berolina, seirawan, spartan"},
  };
  for (const refused_case& c : cases) {
    // A fresh buffer for each row, so a reason left by the previous refusal cannot satisfy this
    // one.
    char error[OPTION_ERROR_SIZE] = "";
    EXPECT_FALSE(set_option(c.name, c.value, error)) << c.name << " " << c.value;
    // Only the start is compared, which lets the Hash row leave out its upper bound.
    EXPECT_EQ(std::string(error).rfind(c.error, 0), 0u) << error;
  }
  // Checked after all the refusals: neither the stored values nor the variables behind them may
  // have moved.
  EXPECT_EQ(move_overhead_ms, 200);
  EXPECT_EQ(value("Move Overhead"), 200);
  EXPECT_EQ(value("Hash"), int64_t(DEFAULT_TT_ENTRIES * TT_SLOT_BYTES >> 20));
  EXPECT_EQ(memory_entries, DEFAULT_TT_ENTRIES);
  EXPECT_EQ(game_constructor, chess_setup);
}

TEST_F(Options, AcceptedValuesAreAppliedThroughTheSetter) {
  char error[OPTION_ERROR_SIZE] = "";
  EXPECT_TRUE(set_option("Move Overhead", " 350 ", error)) << error;
  EXPECT_EQ(move_overhead_ms, 350);
  EXPECT_TRUE(set_option("ponder", "TRUE", error));
  EXPECT_EQ(value("Ponder"), 1);
  EXPECT_TRUE(set_option("UCI_Variant", "Seirawan", error));
  EXPECT_EQ(game_constructor, seirawan_setup);
  // A choice is stored as its index in the list chess, berolina, seirawan, spartan, so Seirawan is
  // 2.
  EXPECT_EQ(value("UCI_Variant"), 2);
  EXPECT_TRUE(set_option("Hash", "2", error));
  EXPECT_EQ(memory_entries, size_t(2 * 1048576 / TT_SLOT_BYTES));
  EXPECT_TRUE(set_option("Clear Hash", nullptr, error));
}

// UCI's pair limits the strength only while the check is on; XBoard's Strength sets the level.
TEST_F(Options, StrengthRowsSetTheLevel) {
  struct step_case {
    const char* name;
    const char* value;
    int level;
  };
  // The order matters, as each step starts from the state the last one left. 1500 is stored with
  // no effect while the limit is off, and turning the limit on applies it; 1350 then takes effect
  // at once, and turning the limit off restores full strength.
  const step_case steps[] = {
      {"UCI_Elo", "1500", STRENGTH_FULL},          {"UCI_LimitStrength", "true", 1500},
      {"UCI_Elo", "1350", STRENGTH_MIN},           {"UCI_LimitStrength", "false", STRENGTH_FULL},
      {"Strength", "1700", 1700},                  {"Strength", "1900", STRENGTH_FULL},
  };
  char error[OPTION_ERROR_SIZE] = "";
  for (const step_case& c : steps) {
    EXPECT_TRUE(set_option(c.name, c.value, error)) << error;
    EXPECT_EQ(strength_level(), c.level) << c.name << "=" << c.value;
  }
  EXPECT_TRUE(find_option("Strength")->xboard_only);
  EXPECT_FALSE(find_option("UCI_Elo")->xboard_only);
}

TEST_F(Options, ClearHashEmptiesTheTable) {
  free_current_game();
  // Set before the new record is made, so that the record starts from this small size.
  memory_entries = 1024;
  ASSERT_TRUE(new_game_record());
  hash_table_t* table = current_game->tt;
  tt_store(table, 12345, 3, 10, BOUND_EXACT, 0);
  // The entry must be found first, or the null after clearing would prove nothing. The same table
  // pointer is probed again, so the table has to be emptied in place.
  ASSERT_NE(tt_probe(table, 12345), nullptr);
  char error[OPTION_ERROR_SIZE] = "";
  EXPECT_TRUE(set_option("Clear Hash", "", error));
  EXPECT_EQ(tt_probe(table, 12345), nullptr);
  free_current_game();
}

}  // namespace
