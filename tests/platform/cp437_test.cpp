// UTF-8 names turned into the bytes the screen shows.

#include <gtest/gtest.h>

#include <string>

#include "platform/pc/cp437.h"

namespace {

TEST(Cp437FromUtf8, EachCharacterBecomesItsByteAndWhatCannotShowAQuestionMark) {
  const struct {
    const char* utf8;
    std::string shown;
  } cases[] = {
      {"plain name.ans", "plain name.ans"},
      {"\xC3\x84pfel", "\x8Epfel"},              // Ä, two bytes
      {"\xE2\x96\x91\xE2\x96\x88", "\xB0\xDB"},  // ░ █, three bytes each
      {"\xE2\x98\xBA", "\x01"},                  // ☺ shows as byte 1
      {"\xF0\x9F\x98\x80.ans", "?.ans"},         // four bytes, no such glyph
      {"\xE6\x97\xA5", "?"},                     // three bytes, no such glyph
      {"a\x01z\x7F", "a?z?"},                    // control characters
      {"\xFF\xFE", "??"},                        // no lead byte
      {"\xC3", "?"},                             // cut short at the end
      {"\xC3"
       "a",
       "?a"},              // cut short by an ASCII byte
      {"\xC0\xAF", "??"},  // overlong
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.shown) << c.utf8;
}

}  // namespace
