// The settings the environment gives the machine: KRV_BAUD's speed and the
// settings it refuses, KRV_FREE_MEMORY's budget.

#include "platform/host/shared/environment_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace {

class EnvironmentSettings : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a value left behind would reach whichever
  // test runs next.
  void TearDown() override {
    ::unsetenv("KRV_BAUD");
    ::unsetenv("KRV_FREE_MEMORY");
  }
  // Sets name to value, or unsets it for null.
  static void Set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
};

TEST_F(EnvironmentSettings, TheSettingGivesTheSpeedAndNoneGivesNoLine) {
  // A speed of 0 stands for no line. Digits are read as decimal, so the leading zeros of "0014400"
  // change nothing.
  const struct {
    const char* setting;  // null: unset
    std::uint32_t baud;
  } cases[] = {{nullptr, 0},       {"", 0},           {"300", 300}, {"9600", 9600},
               {"115200", 115200}, {"0014400", 14400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    Set("KRV_BAUD", c.setting);
    EXPECT_EQ(ReadMachineSettings("test", true).baud, c.baud);
  }
}

TEST_F(EnvironmentSettings, AProgramWithoutALineNeverReadsTheSpeed) {
  // "fast" ends the run when a line is asked for, as the next test shows, so 0 here means the
  // value is not even checked.
  for (const char* setting : {"9600", "fast"}) {
    SCOPED_TRACE(setting);
    ::setenv("KRV_BAUD", setting, 1);
    EXPECT_EQ(ReadMachineSettings("appgen", false).baud, 0u);
  }
}

TEST_F(EnvironmentSettings, ASettingThatIsNoSpeedInRangeEndsTheRunWithCode1) {
  // 299 and 115201 lie one outside the range, "96OO" ends in two letters, and the last is 2^64
  // times 10000, too large for 64 bits.
  const char* const settings[] = {"299",   "115201", "0",      "fast",
                                  "9600 ", " 9600",  "+9600",  "-300",
                                  "96OO",  "1e4",    "2400.0", "184467440737095516160000"};
  for (const char* setting : settings) {
    SCOPED_TRACE(setting);
    ::setenv("KRV_BAUD", setting, 1);
    // The call ends its process, so EXPECT_EXIT runs it in a child. A matcher made from a string
    // compares all of stderr, not a pattern.
    EXPECT_EXIT(ReadMachineSettings("packview", true), ::testing::ExitedWithCode(1),
                ::testing::Matcher<const std::string&>(std::string("packview: KRV_BAUD is \"") +
                                                       setting +
                                                       "\": a speed from 300 to 115200\n"));
  }
}

TEST_F(EnvironmentSettings, FreeMemoryIsANumberOfBytesOrTheDefault) {
  // Unlike a bad speed, text that is no number falls back to the default, 67108864 bytes; a number
  // past 32 bits is held at UINT32_MAX.
  const struct {
    const char* setting;  // null: unset
    std::uint32_t bytes;
  } cases[] = {{nullptr, 64u << 20},
               {"", 64u << 20},
               {"1000", 1000},
               {"0", 0},
               {"lots", 64u << 20},
               {"12k", 64u << 20},
               {"-1", 64u << 20},
               {"4294967295", UINT32_MAX},
               {"99999999999999999999", UINT32_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    Set("KRV_FREE_MEMORY", c.setting);
    EXPECT_EQ(ReadMachineSettings("test", false).freeMemory, c.bytes);
  }
}

}  // namespace
