// KRV_FONT_WIDTH as the window and the headless pictures read it, and
// KRV_ICE as the machine starts with it.

#include "platform/host/picture/render_settings.h"

#include <gtest/gtest.h>

namespace {

// The text must match exactly: "9 " with its trailing space is refused just as "7" is. Unset and
// empty differ here, null giving 9 dots and "" a refusal.
TEST(RenderSettings, FontWidth) {
  struct Case {
    const char* width;
    int dots;  // 0: refused
  } cases[] = {
      {nullptr, 9}, {"9", 9}, {"8", 8}, {"7", 0}, {"", 0}, {"80", 0}, {"9 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width ? c.width : "unset");
    std::string problem;
    const std::optional<RenderOptions> options = ChooseRenderOptions(c.width, problem);
    if (c.dots == 0) {
      ASSERT_FALSE(options);
      // The only null width expects 9 dots, so c.width is a real string whenever this line appends
      // it.
      EXPECT_EQ(problem, std::string("KRV_FONT_WIDTH is \"") + c.width + "\": 9 or 8");
      continue;
    }
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->dotsPerCell, c.dots);
    EXPECT_TRUE(options->blinkShown);
    EXPECT_TRUE(options->cursorShown);
  }
}

// Here an empty value counts as 0, where an empty KRV_FONT_WIDTH is refused.
TEST(RenderSettings, OnlyOneMeansBrightBackgroundsAndOnlyZeroOrNothingBlink) {
  struct Case {
    const char* ice;
    std::optional<bool> chosen;  // nothing: refused
  } cases[] = {
      {"1", true},           {"0", false},           {"", false},          {nullptr, false},
      {"yes", std::nullopt}, {"true", std::nullopt}, {"11", std::nullopt}, {"1 ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ice ? c.ice : "unset");
    std::string problem;
    EXPECT_EQ(IceColoursChosen(c.ice, problem), c.chosen);
    // The message is built only for refused rows, and the null row is not one of them. An accepted
    // value must leave the problem empty.
    EXPECT_EQ(problem, c.chosen ? "" : std::string("KRV_ICE is \"") + c.ice + "\": 1 or 0");
  }
}

}  // namespace
