/*
 * Maps DAC colours to the numbers a terminal takes and writes those numbers as escape sequence
 * text. A colour number means nothing without its mode: TerminalColour and AppendColourParameters
 * must be given the same one. In TerminalPalette mode the RGB value from TerminalColour goes to
 * AppendPaletteEntry instead, and AppendColourParameters takes the entry from
 * PaletteEntryOfColour. Nothing here keeps state between calls.
 */
#include "platform/host/terminal/terminal_colours.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

struct Rgb {
  int red, green, blue;
};

// The squared distance is enough, since results are only compared with each other.
int Distance(const Rgb& a, const Rgb& b) {
  const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
  return dr * dr + dg * dg + db * db;
}

// The six levels of each axis of the 256-colour palette's colour cube.
constexpr int CubeLevels[6] = {0, 95, 135, 175, 215, 255};

int NearestCubeStep(int value) {
  int best = 0;
  // The strict comparison leaves a tie with the lower step: 115 is 20 away from both 95 and 135
  // and gives step 1.
  for (int i = 1; i < 6; ++i)
    if (std::abs(CubeLevels[i] - value) < std::abs(CubeLevels[best] - value)) best = i;
  return best;
}

// Entries 16-231 are the cube, 232-255 greys from 8 to 238 in steps of 10.
// Entries 0-15 are left out: every terminal themes them differently.
std::uint32_t Nearest256(const Rgb& c) {
  const int r = NearestCubeStep(c.red), g = NearestCubeStep(c.green), b = NearestCubeStep(c.blue);
  const Rgb cube{CubeLevels[r], CubeLevels[g], CubeLevels[b]};
  const int mean = (c.red + c.green + c.blue) / 3;
  // Adding 5 rounds to the nearest grey: a mean of 100 gives 97 / 10 = 9, which is level 98. The
  // clamps keep the step within 0-23.
  const int step = mean < 8 ? 0 : mean > 238 ? 23 : (mean - 8 + 5) / 10;
  const int level = 8 + 10 * step;
  const Rgb grey{level, level, level};
  // A tie goes to the cube. For 85, 85, 85 the cube offers 95 (distance 300) and the greys 88
  // (distance 27), so entry 240 wins.
  if (Distance(c, grey) < Distance(c, cube)) return static_cast<std::uint32_t>(232 + step);
  return static_cast<std::uint32_t>(16 + 36 * r + 6 * g + b);
}

// The basic colours in the terminal's order, taken to look as the VGA's
// text colours do, so that the standard palette maps onto them one to one.
constexpr Rgb BasicColours[16] = {
    {0, 0, 0},     {170, 0, 0},     {0, 170, 0},    {170, 85, 0},    {0, 0, 170},   {170, 0, 170},
    {0, 170, 170}, {170, 170, 170}, {85, 85, 85},   {255, 85, 85},   {85, 255, 85}, {255, 255, 85},
    {85, 85, 255}, {255, 85, 255},  {85, 255, 255}, {255, 255, 255},
};

std::uint32_t Nearest16(const Rgb& c) {
  std::uint32_t best = 0;
  for (std::uint32_t i = 1; i < 16; ++i)
    if (Distance(c, BasicColours[i]) < Distance(c, BasicColours[best])) best = i;
  return best;
}

// The step 0-5 of the colour cube at this 8-bit level, or -1 for none.
int CubeStepAt(int level) {
  for (int i = 0; i < 6; ++i)
    if (CubeLevels[i] == level) return i;
  return -1;
}

}  // namespace

std::optional<ColourMode> ChooseColourMode(const char* krvColors, const char* colorTerm,
                                           ColourMode described) {
  if (krvColors) {
    const std::string_view name = krvColors;
    if (name == "truecolor") return ColourMode::TrueColour;
    if (name == "256") return ColourMode::Palette256;
    if (name == "16") return ColourMode::Basic16;
    if (name == "palette") return ColourMode::TerminalPalette;
    return std::nullopt;
  }
  // A string_view must not be built from a null pointer, so an unset variable becomes empty text.
  const std::string_view term = colorTerm ? colorTerm : "";
  if (term == "truecolor" || term == "24bit") return ColourMode::TrueColour;
  return described;
}

std::uint32_t TerminalColour(ColourMode mode, const std::uint8_t dacEntry[3]) {
  const Rgb c{EightBitLevel(dacEntry[0]), EightBitLevel(dacEntry[1]), EightBitLevel(dacEntry[2])};
  switch (mode) {
    case ColourMode::TrueColour:
    case ColourMode::TerminalPalette:
      return DacRgb(dacEntry);
    case ColourMode::Palette256:
      return Nearest256(c);
    case ColourMode::Basic16:
      break;
  }
  return Nearest16(c);
}

std::uint32_t Exact256(std::uint32_t rgb) {
  const int red = static_cast<int>(rgb >> 16), green = static_cast<int>(rgb >> 8 & 0xFF),
            blue = static_cast<int>(rgb & 0xFF);
  const int r = CubeStepAt(red), g = CubeStepAt(green), b = CubeStepAt(blue);
  // 0x5F87AF has steps 1, 2 and 3 and gives 16 + 36 + 12 + 3 = 67. Results start at 16, which
  // leaves 0 free to mean none.
  if (r >= 0 && g >= 0 && b >= 0) return static_cast<std::uint32_t>(16 + 36 * r + 6 * g + b);
  if (red == green && green == blue && red >= 8 && red <= 238 && (red - 8) % 10 == 0)
    return static_cast<std::uint32_t>(232 + (red - 8) / 10);
  return 0;
}

void AppendColourParameters(std::string& out, ColourMode mode, std::uint32_t colour,
                            bool background) {
  switch (mode) {
    case ColourMode::TrueColour:
      out += background ? "48;2;" : "38;2;";
      AppendDecimal(out, colour >> 16);
      out += ';';
      AppendDecimal(out, colour >> 8 & 0xFF);
      out += ';';
      AppendDecimal(out, colour & 0xFF);
      return;
    case ColourMode::Palette256:
      out += background ? "48;5;" : "38;5;";
      AppendDecimal(out, colour);
      return;
    case ColourMode::Basic16:
    case ColourMode::TerminalPalette:
      // Entries 0-7 start at 30 and 8-15 at 90, hence the 8 taken off: entry 9 gives 91, or 101 as
      // a background.
      AppendDecimal(out, (colour < 8 ? 30 : 90 - 8) + colour + (background ? 10 : 0));
      return;
  }
}

// The VGA's colour numbers with red and blue exchanged (docs/quirks.md).
std::uint32_t PaletteEntryOfColour(int colour) {
  // Bits 0 and 2 change places while bits 1 and 3 stay: 1 becomes 4, and 12 becomes 9. Applying it
  // twice gives the colour back.
  return static_cast<std::uint32_t>((colour & 1) << 2 | (colour & 2) | (colour & 4) >> 2 |
                                    (colour & 8));
}

void AppendPaletteEntry(std::string& out, std::uint32_t entry, std::uint32_t rgb) {
  static constexpr char Hex[] = "0123456789abcdef";
  out += "\x1b]4;";
  AppendDecimal(out, entry);
  out += ";rgb:";
  // Red comes first, two digits a channel: 0xAA5500 is written as aa/55/00.
  for (int shift = 16; shift >= 0; shift -= 8) {
    out += Hex[rgb >> (shift + 4) & 15];
    out += Hex[rgb >> shift & 15];
    if (shift) out += '/';
  }
  out += "\x1b\\";
}

void AppendDecimal(std::string& out, unsigned value) {
  // Ten digits hold the largest 32-bit value, 4294967295, so the conversion cannot run out of room
  // and its error is not looked at.
  char digits[10];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}
