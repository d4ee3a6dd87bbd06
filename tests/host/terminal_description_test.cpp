// What the terminal front-end takes from the system's terminal descriptions:
// the terminals every system describes, and the colour mode each gets when
// neither KRV_COLORS nor COLORTERM settles it.

#include "platform/host/terminal/terminal_description.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalDescription, TheDescriptionsTellCursorColoursScreenAndMouse) {
  struct Case {
    const char* term;
    TerminalDescription expected;
    ColourMode colours;
  };
  // A name that is not found, an empty one and null all give a default-made description. It still
  // gets the 16 basic colours, as does "vt100", which describes none.
  const Case cases[] = {
      {"xterm-256color", {true, true, 256, false, true, true}, ColourMode::Palette256},
      {"screen", {true, true, 8, false, true, true}, ColourMode::Basic16},
      {"linux", {true, true, 8, false, false, true}, ColourMode::Basic16},
      {"vt100", {true, true, 0, false, false, false}, ColourMode::Basic16},
      {"dumb", {true, false, 0, false, false, false}, ColourMode::Basic16},
      {"no-such-terminal", {}, ColourMode::Basic16},
      {"", {}, ColourMode::Basic16},
      {nullptr, {}, ColourMode::Basic16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "unset");
    const TerminalDescription d = DescribeTerminal(c.term);
    // The fields are compared one by one, so a failure names its field; a field added to the
    // description needs its own line here.
    EXPECT_EQ(d.known, c.expected.known);
    EXPECT_EQ(d.addressesCursor, c.expected.addressesCursor);
    EXPECT_EQ(d.colours, c.expected.colours);
    EXPECT_EQ(d.directColour, c.expected.directColour);
    EXPECT_EQ(d.alternateScreen, c.expected.alternateScreen);
    EXPECT_EQ(d.mouse, c.expected.mouse);
    EXPECT_EQ(DescribedColours(d), c.colours);
  }
}

TEST(TerminalDescription, DirectColourOrSixteenMillionColoursAre24Bit) {
  TerminalDescription d;
  d.colours = 256;
  // The flag outweighs the count: 256 colours alone would give Palette256.
  d.directColour = true;
  EXPECT_EQ(DescribedColours(d), ColourMode::TrueColour);
  d.directColour = false;
  d.colours = 1 << 24;
  EXPECT_EQ(DescribedColours(d), ColourMode::TrueColour);
  // 88 is more than 16 but short of 256, and Palette256 picks entries up to 255, so the mode drops
  // to the basic colours.
  d.colours = 88;
  EXPECT_EQ(DescribedColours(d), ColourMode::Basic16);
}

TEST(TerminalDescription, KrvColorsAndColortermComeBeforeTheDescription) {
  // The third argument is the mode taken from the description, and it decides only when both
  // settings are null. The calls that leave it out, in the colour tests, get Palette256 there.
  EXPECT_EQ(ChooseColourMode(nullptr, nullptr, ColourMode::Basic16), ColourMode::Basic16);
  EXPECT_EQ(ChooseColourMode(nullptr, "truecolor", ColourMode::Basic16), ColourMode::TrueColour);
  EXPECT_EQ(ChooseColourMode("256", nullptr, ColourMode::Basic16), ColourMode::Palette256);
  EXPECT_EQ(ChooseColourMode("truecolor", nullptr, ColourMode::Basic16), ColourMode::TrueColour);
}

}  // namespace
