// Colours for the terminal: which mode, and how a DAC entry is shown in it.

#include "platform/host/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "platform/pc/virtual_pc.h"

namespace {

TEST(TerminalColours, TheModeComesFromKrvColorsThenColorterm) {
  struct Case {
    const char* krvColors;
    const char* colorTerm;
    std::optional<ColourMode> mode;
  };
  // KRV_COLORS wins over COLORTERM whenever it is set, even to an empty string, which is refused
  // rather than taken as unset. "24bit" is a word for COLORTERM alone, and a COLORTERM with an
  // unknown word leaves the default.
  const Case cases[] = {
      {nullptr, nullptr, ColourMode::Palette256},
      {nullptr, "truecolor", ColourMode::TrueColour},
      {nullptr, "24bit", ColourMode::TrueColour},
      {nullptr, "yes", ColourMode::Palette256},
      {"16", "truecolor", ColourMode::Basic16},
      {"256", "truecolor", ColourMode::Palette256},
      {"truecolor", nullptr, ColourMode::TrueColour},
      {"palette", "truecolor", ColourMode::TerminalPalette},
      {"24bit", nullptr, std::nullopt},
      {"", nullptr, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseColourMode(c.krvColors, c.colorTerm), c.mode)
        << (c.krvColors ? c.krvColors : "unset") << " / " << (c.colorTerm ? c.colorTerm : "unset");
}

TEST(TerminalColours, DacLevelsSpanTheFullEightBits) {
  // Levels 0 to 63 scale by 255 / 63, so 21 gives 85; a plain shift by two bits would stop at 252.
  EXPECT_EQ(EightBitLevel(0), 0);
  EXPECT_EQ(EightBitLevel(21), 85);
  EXPECT_EQ(EightBitLevel(42), 170);
  EXPECT_EQ(EightBitLevel(63), 255);
  const std::uint8_t entry[3] = {63, 21, 0};
  EXPECT_EQ(TerminalColour(ColourMode::TrueColour, entry), 0xFF5500u);
}

// The 256-colour palette as xterm defines entries 16-255.
int PaletteDistance(int index, const std::uint8_t dac[3]) {
  int rgb[3];
  // Entries 16 to 231 are a cube of six levels a channel, with blue changing fastest. Entry 110 is
  // 94 into it: 94 / 36 = 2, 94 / 6 % 6 = 3 and 94 % 6 = 4, so 135, 175, 215.
  if (index < 232) {
    static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    rgb[0] = levels[(index - 16) / 36];
    rgb[1] = levels[(index - 16) / 6 % 6];
    rgb[2] = levels[(index - 16) % 6];
  } else {
    // The greys run from 8 at entry 232 to 238 at entry 255.
    rgb[0] = rgb[1] = rgb[2] = 8 + 10 * (index - 232);
  }
  // The squared distance orders entries as the distance itself would, so no root is needed.
  int sum = 0;
  for (int i = 0; i < 3; ++i)
    sum += (rgb[i] - EightBitLevel(dac[i])) * (rgb[i] - EightBitLevel(dac[i]));
  return sum;
}

TEST(TerminalColours, EveryDacColourGetsTheNearest256PaletteEntry) {
  // The steps keep the run short: 22 reds, 32 greens and all 64 blues make 45056 colours, each
  // checked against 240 entries.
  for (int r = 0; r < 64; r += 3) {
    for (int g = 0; g < 64; g += 2) {
      for (int b = 0; b < 64; ++b) {
        const std::uint8_t dac[3] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                     static_cast<std::uint8_t>(b)};
        const int chosen = static_cast<int>(TerminalColour(ColourMode::Palette256, dac));
        ASSERT_GE(chosen, 16) << "the themed first 16 are never used";
        ASSERT_LE(chosen, 255);
        int best = PaletteDistance(16, dac);
        for (int i = 17; i < 256; ++i) best = std::min(best, PaletteDistance(i, dac));
        // Distances are compared, not entry numbers, so either of two equally near entries passes.
        ASSERT_EQ(PaletteDistance(chosen, dac), best)
            << r << " " << g << " " << b << " -> " << chosen;
      }
    }
  }
}

TEST(TerminalColours, TheStandardPaletteMapsOntoTheSixteenBasicColours) {
  StartMachine();
  // Text colours in VGA order, as the terminal numbers them.
  const std::uint32_t basic[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // The two orders swap bits 0 and 2, blue and red, and keep the bright bit: colour 1 gives 4, and
  // 12 gives 9.
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(TerminalColour(ColourMode::Basic16, Pc.dac[DacIndexOfColour(colour)]), basic[colour])
        << colour;
  // Neither this nor the next is a standard entry. This one lies nearer to red (42, 0, 0), the
  // next to light red (63, 21, 21).
  const std::uint8_t faded[3] = {50, 8, 4};
  EXPECT_EQ(TerminalColour(ColourMode::Basic16, faded), 1u);
  const std::uint8_t pink[3] = {60, 20, 22};
  EXPECT_EQ(TerminalColour(ColourMode::Basic16, pink), 9u);
}

TEST(TerminalColours, ParametersSelectForegroundOrBackground) {
  struct Case {
    ColourMode mode;
    std::uint32_t colour;
    bool background;
    const char* text;
  };
  // The basic colours count from 30 or, in the background, 40; the bright ones from 90 or 100, so
  // 15 gives 90 + 7 = 97.
  const Case cases[] = {
      {ColourMode::TrueColour, 0x0A00FF, false, "38;2;10;0;255"},
      {ColourMode::TrueColour, 0x000000, true, "48;2;0;0;0"},
      {ColourMode::Palette256, 231, false, "38;5;231"},
      {ColourMode::Palette256, 16, true, "48;5;16"},
      {ColourMode::Basic16, 1, false, "31"},
      {ColourMode::Basic16, 15, false, "97"},
      {ColourMode::Basic16, 4, true, "44"},
      {ColourMode::Basic16, 8, true, "100"},
  };
  for (const Case& c : cases) {
    // The text already there shows that the parameters are appended and replace nothing.
    std::string out = "x";
    AppendColourParameters(out, c.mode, c.colour, c.background);
    EXPECT_EQ(out, std::string("x") + c.text);
  }
}

}  // namespace
