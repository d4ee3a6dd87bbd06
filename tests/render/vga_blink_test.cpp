// The VGA's blink timing in ticks of 1/70000 s, 1000 to a frame.

#include "platform/host/picture/vga_blink.h"

#include <gtest/gtest.h>

namespace {

// Sixteen frames are 16000 ticks, so 15999 is the last shown tick and 16000 the first hidden one.
// The cycle begins again at 32000.
TEST(VgaBlink, TextIsShown16FramesThenHidden16) {
  const std::pair<std::uint64_t, bool> moments[] = {{0, true},      {15999, true}, {16000, false},
                                                    {31999, false}, {32000, true}, {48000, false}};
  for (const auto& [ticks, shown] : moments) EXPECT_EQ(TextBlinkShown(ticks), shown) << ticks;
}

// Twice as fast as the text: the cursor is back at tick 16000, just when the text goes.
TEST(VgaBlink, TheCursorIsShown8FramesThenHidden8) {
  const std::pair<std::uint64_t, bool> moments[] = {{0, true},      {7999, true},  {8000, false},
                                                    {15999, false}, {16000, true}, {24000, false}};
  for (const auto& [ticks, shown] : moments) EXPECT_EQ(CursorBlinkShown(ticks), shown) << ticks;
}

// Hiding copies the background into the foreground, so 0xFF becomes 7 on 7. With ice set, bit 7
// adds 8 to the background, 0x9E gives 14 on 9, and the phase is ignored.
TEST(VgaBlink, BitSevenBlinksOrBrightensTheBackground) {
  struct Case {
    std::uint8_t attribute;
    bool ice, shown;
    int foreground, background;
  } cases[] = {
      {0x1E, false, true, 14, 1}, {0x1E, false, false, 14, 1}, {0x9E, false, true, 14, 1},
      {0x9E, false, false, 1, 1}, {0x9E, true, false, 14, 9},  {0xFF, true, true, 15, 15},
      {0xFF, false, false, 7, 7},
  };
  for (const Case& c : cases) {
    const AttributeColours colours = ColoursOfAttribute(c.attribute, c.ice, c.shown);
    EXPECT_EQ(colours.foreground, c.foreground) << int{c.attribute} << c.ice << c.shown;
    EXPECT_EQ(colours.background, c.background) << int{c.attribute} << c.ice << c.shown;
  }
}

}  // namespace
