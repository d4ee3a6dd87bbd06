#pragma once
// The emulator on a fresh virtual PC, reset as at program start, with
// helpers to play bytes through AnsiPutByte and to mark the screen so that
// every cell the emulator touches shows.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "packview/ansi/ansi.h"
#include "tests/support/virtual_pc_fixture.h"

class AnsiTest : public VirtualPcTest {
 protected:
  void SetUp() override { Fresh(); }

  // Art mode is the emulator's switch, which AnsiReset leaves alone: every
  // fresh start sets it.
  void Fresh(bool artMode = false) {
    Start("");
    AnsiReset();
    AnsiSetArtMode(artMode);
  }
  void TearDown() override { AnsiSetArtMode(false); }

  // The rules a table checks hold in both modes.
  static constexpr bool BothModes[] = {false, true};
  static std::string ModeName(bool artMode) { return artMode ? "art mode" : "plain"; }

  static void Play(std::string_view bytes) {
    for (char c : bytes) AnsiPutByte(static_cast<std::uint8_t>(c));
  }

  // Row r holds the letter 'A' + r - 1 in yellow on blue, written straight
  // into the cells: the console attribute is left alone.
  static constexpr std::uint8_t PatternAttr = 0x1E;
  static char Pattern(int row) { return static_cast<char>('A' + row - 1); }
  static void FillScreen() {
    for (int i = 0; i < ScreenBytes / 2; ++i) {
      ScreenCells[2 * i] = static_cast<std::uint8_t>(Pattern(i / TextColumns + 1));
      ScreenCells[2 * i + 1] = PatternAttr;
    }
  }

  // For traces: ESC and other unprintable bytes spelt out.
  static std::string Printable(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
      const auto b = static_cast<std::uint8_t>(c);
      if (b == 27) {
        text += "ESC";
      } else if (b < 32 || b >= 127) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "<%02X>", b);
        text += hex;
      } else {
        text += c;
      }
    }
    return text;
  }

  // A byte sequence played from (1, 1) on a fresh PC, and what it leaves:
  // the attributes of the cells it draws from (1, 1) on, the console
  // attribute and the emulator's colour state.
  struct ColourCase {
    std::string_view bytes;
    std::vector<std::uint8_t> drawn;
    std::uint8_t console;
    std::int16_t foreground, background;
    bool bold, blink, reverse, attrChanged;
  };

  void CheckColours(const ColourCase& c) {
    for (const bool artMode : BothModes) CheckColours(c, artMode);
  }
  void CheckColours(const ColourCase& c, bool artMode) {
    SCOPED_TRACE(Printable(c.bytes) + ", " + ModeName(artMode));
    Fresh(artMode);
    Play(c.bytes);
    for (std::size_t i = 0; i < c.drawn.size(); ++i)
      EXPECT_EQ(AttrAt(static_cast<int>(i) + 1, 1), c.drawn[i]) << "cell " << i + 1;
    EXPECT_EQ(CharAt(static_cast<int>(c.drawn.size()) + 1, 1), ' ') << "nothing else is drawn";
    EXPECT_EQ(CurrentAttribute(), c.console);
    EXPECT_EQ(Ansi.Foreground, c.foreground);
    EXPECT_EQ(Ansi.Background, c.background);
    EXPECT_EQ(Ansi.Bold, c.bold);
    EXPECT_EQ(Ansi.Blink, c.blink);
    EXPECT_EQ(Ansi.Reverse, c.reverse);
    EXPECT_EQ(Ansi.AttrChanged, c.attrChanged);
    EXPECT_TRUE(Ansi.Pending.Empty());
  }
};
