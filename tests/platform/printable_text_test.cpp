// Untrusted text on its way to standard error: every control a terminal
// acts on, and every byte of broken UTF-8, is written as \xNN; other
// characters stay as they are.

#include "platform/seam/printable_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, ControlsAndBrokenUtf8AreWrittenAsHex) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"plain name.ans", "plain name.ans"},
      {"evil \x1b]0;OWNED\a\x1b[2J.ans", "evil \\x1B]0;OWNED\\x07\\x1B[2J.ans"},
      {{"\0\t\n\r\x1f", 5}, "\\x00\\x09\\x0A\\x0D\\x1F"},
      {"del\x7f", "del\\x7F"},
      {"\xc2\x9b"
       "2J \xc2\x80 \xc2\x9f",
       "\\xC2\\x9B2J \\xC2\\x80 \\xC2\\x9F"},  // C1 controls
      {"\xc2\xa0 \xc3\xa9t\xc3\xa9 \xe2\x96\x91 \xf0\x9f\x98\x80",
       "\xc2\xa0 \xc3\xa9t\xc3\xa9 \xe2\x96\x91 \xf0\x9f\x98\x80"},
      {"\x9b"
       "6n \xff \xc3",
       "\\x9B6n \\xFF \\xC3"},                                  // lone bytes of no character
      {"\xc0\xaf \xe0\x80\xaf", "\\xC0\\xAF \\xE0\\x80\\xAF"},  // overlong forms
      {"\xed\xa0\x80 \xf4\x90\x80\x80",
       "\\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},  // surrogate, past U+10FFFF
      {"\xe2\x96"
       "a",
       "\\xE2\\x96a"},  // cut short
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrintableText(c.text), c.shown) << testing::PrintToString(std::string(c.text));
}

TEST(PrintableText, ACutNeverFallsInsideACharacterOrAnEscape) {
  EXPECT_EQ(PrintableText("ab\x1b", 5), "ab");
  EXPECT_EQ(PrintableText("ab\x1b", 6), "ab\\x1B");
  EXPECT_EQ(PrintableText("a\xe2\x96\x91", 3), "a");
  EXPECT_EQ(PrintableText("a\xe2\x96\x91", 4), "a\xe2\x96\x91");
}

}  // namespace
