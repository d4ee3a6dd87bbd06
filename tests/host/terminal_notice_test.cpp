// The notice of a terminal too small for the screen: fitted to any width.

#include "platform/host/terminal/terminal_notice.h"

#include <gtest/gtest.h>

namespace {

// The words come back as one sentence whatever the width, so a word or size lost or split at a
// line break shows in the comparison.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

TEST(TerminalNotice, SaysWhatIsNeededWhatThereIsAndHowToQuitAtAnyWidth) {
  struct Case {
    int columns;
    std::vector<std::string> lines;
  };
  // Each of the three parts starts a line of its own even where it would fit behind the last: at
  // 30 columns "80 x 25," and "this one is 30 x 24." would take 29. A size moves to the next line
  // whole.
  const Case cases[] = {
      {79,
       {"packview needs a terminal of 80 x 25,", "this one is 79 x 24.",
        "Make it larger, or press Ctrl-C to quit."}},
      {30,
       {"packview needs a terminal of", "80 x 25,", "this one is 30 x 24.",
        "Make it larger, or press", "Ctrl-C to quit."}},
      {12,
       {"packview", "needs a", "terminal of", "80 x 25,", "this one is", "12 x 24.", "Make it",
        "larger, or", "press Ctrl-C", "to quit."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const std::vector<std::string> lines = TooSmallNotice("packview", c.columns, 24);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Joined(lines), "packview needs a terminal of 80 x 25, this one is " +
                                 std::to_string(c.columns) +
                                 " x 24. Make it larger, or press Ctrl-C to quit.")
        << "sizes stay whole, nothing is lost";
  }
}

TEST(TerminalNotice, AWordWiderThanTheTerminalIsCutAndRowsBoundTheLines) {
  const std::vector<std::string> narrow = TooSmallNotice("appgen", 4, 40);
  for (const std::string& line : narrow) EXPECT_LE(line.size(), 4u) << line;
  EXPECT_EQ(narrow[0], "appg");
  EXPECT_EQ(narrow[1], "en");
  // Even a size is cut when it is wider than the terminal: its 8 characters become "80 x" and
  // "25,", and the space at the cut is dropped.
  EXPECT_EQ(narrow[7], "80 x");
  EXPECT_EQ(narrow[8], "25,");

  // "appgen needs" fills the 12 columns exactly; the lines beyond the third row are dropped.
  const std::vector<std::string> low = TooSmallNotice("appgen", 12, 3);
  EXPECT_EQ(low, (std::vector<std::string>{"appgen needs", "a terminal", "of 80 x 25,"}));
}

}  // namespace
