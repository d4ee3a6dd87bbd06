// KRV_FONT_WIDTH and KRV_ICE as the window and the headless pictures read
// them.

#include "platform/host/render_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderSettings, FontWidthAndBrightBackgrounds) {
  struct Case {
    const char* width;
    const char* ice;
    int dots;  // 0: refused
    bool iceColours;
  } cases[] = {
      {nullptr, nullptr, 9, false}, {"9", nullptr, 9, false}, {"8", "1", 8, true},
      {nullptr, "0", 9, false},     {nullptr, "yes", 9, false}, {"7", nullptr, 0, false},
      {"", nullptr, 0, false},      {"80", nullptr, 0, false},  {"9 ", nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.width ? c.width : "unset") << " / " << (c.ice ? c.ice : "unset"));
    std::string problem;
    const std::optional<RenderOptions> options = ChooseRenderOptions(c.width, c.ice, problem);
    if (c.dots == 0) {
      ASSERT_FALSE(options);
      EXPECT_EQ(problem, std::string("KRV_FONT_WIDTH is \"") + c.width + "\": 9 or 8");
      continue;
    }
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->dotsPerCell, c.dots);
    EXPECT_EQ(options->iceColours, c.iceColours);
    EXPECT_TRUE(options->blinkShown);
    EXPECT_TRUE(options->cursorShown);
  }
}

TEST(RenderSettings, OnlyOneMeansBrightBackgrounds) {
  EXPECT_TRUE(IceColoursChosen("1"));
  for (const char* other : {"0", "", "true", "11"}) EXPECT_FALSE(IceColoursChosen(other)) << other;
  EXPECT_FALSE(IceColoursChosen(nullptr));
}

}  // namespace
