/*
 * Checks that a string of fixed capacity cuts what does not fit, holds zero bytes and erases only
 * within its length.
 */
#include "platform/pc/counted_string.h"

#include <gtest/gtest.h>

#include <string>

TEST(CountedString, AssigningOrAppendingPastTheCapacityCuts) {
  CountedString<5> s = "abcdefgh";
  EXPECT_EQ(s, "abcde");
  s = "xy";
  s.Append("12345");
  EXPECT_EQ(s, "xy123");
  s.Append(std::uint8_t{'!'});
  EXPECT_EQ(s.Length(), 5u);

  const std::string many(300, 'z');
  CountedString<80> longer = std::string_view(many);
  EXPECT_EQ(longer.Length(), 80u);
  CountedString<3> shorter = longer;
  EXPECT_EQ(shorter, "zzz");
}

TEST(CountedString, HoldsAnyByteAndErasesInside) {
  CountedString<> s;
  EXPECT_TRUE(s.Empty());
  s.Append(std::uint8_t{0});
  s.Append(std::uint8_t{0xFF});
  s.Append("abc");
  EXPECT_EQ(s.Length(), 5u);
  EXPECT_EQ(s[1], 0xFF);
  s.Erase(1, 2);
  // The length of 3 is given because a view made from the literal alone would end at its leading
  // zero.
  EXPECT_EQ(s.View(), std::string_view("\0bc", 3));
  s.Erase(2, 100);
  EXPECT_EQ(s.Length(), 2u);
  s.Erase(7, 1);
  EXPECT_EQ(s.Length(), 2u);
}
