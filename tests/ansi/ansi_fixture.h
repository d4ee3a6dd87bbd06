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
#include "packview/ansi/ansi_surface.h"
#include "packview/canvas/canvas.h"
#include "tests/support/virtual_pc_fixture.h"

class AnsiTest : public VirtualPcTest {
 protected:
  void SetUp() override { Fresh(); }

  // The surface is the emulator's choice, which AnsiReset leaves alone:
  // every fresh start makes it. Art mode draws on a canvas of 80 columns.
  void Fresh(bool artMode = false) {
    Start("");
    AnsiReset();
    AnsiUseSurface(artMode ? AnsiSurfaceKind::Canvas : AnsiSurfaceKind::DosScreen);
    StartCanvas(TextColumns);
  }
  void TearDown() override { AnsiUseSurface(AnsiSurfaceKind::DosScreen); }

  // The rules a table checks hold in both modes.
  static constexpr bool BothModes[] = {false, true};
  static std::string ModeName(bool artMode) { return artMode ? "art mode" : "plain"; }
  static bool OnCanvas() { return AnsiSurface() == AnsiSurfaceKind::Canvas; }

  // The cursor and the cells of the surface the emulator draws on: the
  // screen, or in art mode the canvas, whose rows past its last are blank.
  static void MoveCursor(int column, int row) { SurfaceMoveCursor(column, row); }
  static int CursorColumn() { return SurfaceColumn(); }
  static int CursorRow() { return SurfaceRow(); }
  static const std::uint8_t* SurfaceCell(int column, int row) {
    static constexpr std::uint8_t blank[2] = {' ', CanvasBlankAttribute};
    if (!OnCanvas()) return ScreenCells + ((row - 1) * TextColumns + column - 1) * 2;
    if (static_cast<std::size_t>(row) > CanvasRows() || column > CanvasWidth()) return blank;
    return CanvasRow(static_cast<std::size_t>(row - 1)) + (column - 1) * 2;
  }
  static std::uint8_t CharAt(int column, int row) { return SurfaceCell(column, row)[0]; }
  static std::uint8_t AttrAt(int column, int row) { return SurfaceCell(column, row)[1]; }
  static std::string RowText(int row) {
    std::string text;
    for (int column = 1; column <= TextColumns; ++column)
      text.push_back(static_cast<char>(CharAt(column, row)));
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  static void Play(std::string_view bytes) {
    for (char c : bytes) AnsiPutByte(static_cast<std::uint8_t>(c));
  }

  // Row r holds the letter 'A' + r - 1 in yellow on blue, written straight
  // into the cells: the console attribute is left alone.
  static constexpr std::uint8_t PatternAttr = 0x1E;
  static char Pattern(int row) { return static_cast<char>('A' + row - 1); }
  // In art mode the canvas: 25 rows of it.
  static void FillScreen() {
    std::vector<std::uint8_t> chars(ScreenBytes / 2), attrs(ScreenBytes / 2, PatternAttr);
    for (int i = 0; i < ScreenBytes / 2; ++i)
      chars[i] = static_cast<std::uint8_t>(Pattern(i / TextColumns + 1));
    if (OnCanvas()) return CanvasFill(chars.data(), attrs.data(), TextColumns, TextRows);
    for (int i = 0; i < ScreenBytes / 2; ++i) {
      ScreenCells[2 * i] = chars[i];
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
