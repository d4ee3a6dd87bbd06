// The presenter's frames, played into a model of the terminal that knows
// exactly the sequences a presenter may write: after every frame the model
// must show the virtual PC's screen, and a frame must rewrite only the cells
// whose look changed.

#include "platform/host/terminal/terminal_presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/display_hardware.h"

namespace {

// Lies above every 0xRRGGBB value and palette index, so it cannot be taken for a colour. In the
// model it means no colour has been set yet; in an expected cell it means the foreground is not
// compared.
constexpr std::uint32_t None = 0xFFFFFFFF;

// Entries 16-255 of the 256-colour palette as 0xRRGGBB.
std::uint32_t PaletteRgb(int index) {
  static constexpr std::uint32_t levels[6] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) return 0x010101u * static_cast<std::uint32_t>(8 + 10 * (index - 232));
  // Base-6 digits, red first: index 165 gives 149, whose digits 4, 0, 5 pick the levels 215, 0,
  // 255. Below 16 the value would turn negative, so callers check the index first.
  const int cube = index - 16;
  return levels[cube / 36] << 16 | levels[cube / 6 % 6] << 8 | levels[cube % 6];
}

// Bytes go in through Take, which keeps the cursor, the pen colours and the cells from one frame
// to the next, as a terminal does. What a stored colour means depends on the mode: 0xRRGGBB for
// TrueColour, a palette index for the others. Any sequence outside the small set it knows fails
// the test.
class ModelTerminal {
 public:
  explicit ModelTerminal(ColourMode mode) : mode_(mode) {}

  // The starting values stand for unknown contents: a cell that was not drawn has no background
  // colour and so cannot match an expected cell, even one that holds a question mark.
  struct Cell {
    std::string glyph = "?";
    std::uint32_t foreground = None;
    std::uint32_t background = None;
  };

  // Each branch moves i past what it consumed. There is no wrapping: after a glyph in the last
  // column column_ equals TextColumns, and the next glyph fails unless the cursor was moved first.
  void Take(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char c = bytes[i];
      if (c == '\r') {
        column_ = 0;
        ++i;
      } else if (c == '\n') {
        // A line feed goes straight down and keeps the column; reaching the start of the next row
        // takes a carriage return too.
        ++row_;
        ++i;
      } else if (c == 0x1B) {
        // Escape returns the index behind the sequence, or one at or past the end of the bytes
        // when it cannot go on, which ends the loop.
        i = Escape(bytes, i);
      } else {
        // The lead byte of UTF-8 tells the length: 0xE2 starts a glyph of three bytes. However
        // many bytes it has, a glyph fills one column.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The check comes before the write, since cells_ has no room beyond the screen; the rest
        // of the frame is given up.
        if (row_ >= TextRows || column_ >= TextColumns) {
          ADD_FAILURE() << "a glyph written outside the screen at " << row_ << "," << column_;
          return;
        }
        cells_[row_][column_++] = {std::string(bytes.substr(i, length)), foreground_, background_};
        ++glyphsWritten_;
        i += length;
      }
    }
  }

  // With the terminal's palette, the colours its entries show now.
  Cell At(int row, int column) const {
    Cell cell = cells_[row][column];
    // Entries are looked up when asked for, not when the cell is written, so setting an entry
    // recolours cells already on the screen. None is above 15 and passes through untouched.
    if (mode_ == ColourMode::TerminalPalette) {
      for (std::uint32_t* colour : {&cell.foreground, &cell.background})
        if (*colour < 16) *colour = palette_[*colour];
    }
    return cell;
  }
  // Reading the count also clears it, so a test can call this just to start counting afresh.
  // TakeGlyphsWritten works the same way.
  int PaletteEntriesSet() { return std::exchange(paletteEntriesSet_, 0); }
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorStyle() const { return cursorStyle_; }
  int TakeGlyphsWritten() { return std::exchange(glyphsWritten_, 0); }

 private:
  // OSC 4 ; entry ; rgb:RR/GG/BB ST, the one string a presenter writes.
  std::size_t OperatingSystemCommand(std::string_view bytes, std::size_t at) {
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::string_view text =
        bytes.substr(at + 2, end == std::string_view::npos ? end : end - at - 2);
    unsigned entry = 0, red = 0, green = 0, blue = 0;
    // sscanf needs a terminated string, which a view is not, hence the copy. The entry is checked
    // here, before it indexes the 16 colours of palette_.
    if (mode_ != ColourMode::TerminalPalette || end == std::string_view::npos ||
        std::sscanf(std::string(text).c_str(), "4;%u;rgb:%2x/%2x/%2x", &entry, &red, &green,
                    &blue) != 4 ||
        entry > 15) {
      ADD_FAILURE() << "unexpected string " << testing::PrintToString(std::string(text));
      return bytes.size();
    }
    palette_[entry] = red << 16 | green << 8 | blue;
    ++paletteEntriesSet_;
    return end + 2;
  }

  std::size_t Escape(std::string_view bytes, std::size_t at) {
    if (bytes.substr(at, 2) == "\x1b]") return OperatingSystemCommand(bytes, at);
    if (bytes.substr(at, 2) != "\x1b[") {
      ADD_FAILURE() << "not a control sequence";
      return bytes.size();
    }
    // Splits a sequence into its parameters and its final byte: "\x1b[25;80H" gives the values 25
    // and 80 and the final H.
    std::size_t i = at + 2;
    const bool privateMode = i < bytes.size() && bytes[i] == '?';
    if (privateMode) ++i;
    std::vector<int> values;
    std::string number;
    while (i < bytes.size() &&
           (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == ';')) {
      if (bytes[i] == ';') {
        // An empty parameter before a semicolon is kept as 0, so the ones behind it hold their
        // places.
        values.push_back(number.empty() ? 0 : std::stoi(number));
        number.clear();
      } else {
        number += bytes[i];
      }
      ++i;
    }
    if (!number.empty()) values.push_back(std::stoi(number));
    // A sequence cut off at the end of the bytes gets 0 here, which no branch accepts, so it is
    // reported as unexpected.
    const char final = i < bytes.size() ? bytes[i] : 0;
    // A missing parameter and a 0 both give the default: "\x1b[H" is row 1, column 1.
    const auto value = [&](std::size_t n, int otherwise) {
      return n < values.size() && values[n] > 0 ? values[n] : otherwise;
    };
    if (privateMode && values == std::vector<int>{25} && (final == 'h' || final == 'l')) {
      cursorVisible_ = final == 'h';
    } else if (final == 'H') {
      // Sequences count rows and columns from 1, the model from 0: "25;80" becomes 24 and 79.
      row_ = value(0, 1) - 1;
      column_ = value(1, 1) - 1;
    } else if (final == 'C') {
      column_ += value(0, 1);
    } else if (final == 'm') {
      Colours(values);
    } else if (final == ' ' && i + 1 < bytes.size() && bytes[i + 1] == 'q') {
      // This sequence ends in two bytes, a space and a q, so one more is stepped over.
      cursorStyle_ = value(0, 0);
      ++i;
    } else {
      ADD_FAILURE() << "unexpected sequence "
                    << testing::PrintToString(std::string(bytes.substr(at, i + 1 - at)));
    }
    return i + 1;
  }

  // One sequence may set both colours, so the list is walked to its end. Only forms that belong to
  // the mode are accepted; a reset or a default colour counts as a failure like any other
  // parameter.
  void Colours(const std::vector<int>& v) {
    const bool basic = mode_ == ColourMode::Basic16 || mode_ == ColourMode::TerminalPalette;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const int p = v[i];
      if ((p == 38 || p == 48) && mode_ == ColourMode::TrueColour && i + 4 < v.size() &&
          v[i + 1] == 2) {
        (p == 38 ? foreground_ : background_) =
            static_cast<std::uint32_t>(v[i + 2] << 16 | v[i + 3] << 8 | v[i + 4]);
        // Leaves i on the last value used; the loop's own step then goes to the next parameter.
        // The two shorter forms below do the same with 2.
        i += 4;
      } else if ((p == 38 || p == 48) && mode_ == ColourMode::TrueColour && i + 2 < v.size() &&
                 v[i + 1] == 5 && v[i + 2] >= 16) {
        (p == 38 ? foreground_ : background_) = PaletteRgb(v[i + 2]);
        i += 2;
      } else if ((p == 38 || p == 48) && mode_ == ColourMode::Palette256 && i + 2 < v.size() &&
                 v[i + 1] == 5) {
        (p == 38 ? foreground_ : background_) = static_cast<std::uint32_t>(v[i + 2]);
        i += 2;
      } else if (basic && p >= 30 && p <= 37) {
        foreground_ = p - 30;
      } else if (basic && p >= 90 && p <= 97) {
        // The bright colours follow the eight dark ones: 93 is entry 11.
        foreground_ = p - 90 + 8;
      } else if (basic && p >= 40 && p <= 47) {
        background_ = p - 40;
      } else if (basic && p >= 100 && p <= 107) {
        background_ = p - 100 + 8;
      } else {
        ADD_FAILURE() << "unexpected colour parameter " << p;
      }
    }
  }

  ColourMode mode_;
  Cell cells_[TextRows][TextColumns];
  int row_ = 0, column_ = 0;
  std::uint32_t foreground_ = None, background_ = None;
  bool cursorVisible_ = true;
  int cursorStyle_ = 0;
  int glyphsWritten_ = 0;
  // The terminal's own colours until they are set: not the VGA's.
  std::uint32_t palette_[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  int paletteEntriesSet_ = 0;
};

bool IsBlank(std::uint8_t glyph) { return glyph == 0 || glyph == 0x20 || glyph == 0xFF; }

// The cell as the VGA shows it, in the mode's colours; a blank's foreground
// is None, since it shows nowhere.
ModelTerminal::Cell Expected(int row, int column, ColourMode mode, bool ice, bool blinkShown) {
  // A cell is two bytes, the glyph and then its attribute, with the rows one after another.
  const std::uint8_t glyph = ScreenCells[(row * TextColumns + column) * 2];
  const std::uint8_t attribute = ScreenCells[(row * TextColumns + column) * 2 + 1];
  // The shift is done before the mask. Attribute 0x9E has background 9 with ice colours; without
  // them the top bit means blinking and the background is 1.
  const int background = ice ? attribute >> 4 : attribute >> 4 & 7;
  // Blinking text in its hidden phase is expected in its own background colour, with the glyph
  // still in the cell.
  const bool hidden = !ice && (attribute & 0x80) && !blinkShown;
  const int foreground = hidden ? background : attribute & 15;
  // Reads the DAC as it is now, so a palette change alters the expected look without a change in
  // ScreenCells.
  const auto colour = [mode](int c) { return TerminalColour(mode, Pc.dac[DacIndexOfColour(c)]); };
  return {std::string(Cp437Glyph(glyph)), IsBlank(glyph) ? None : colour(foreground),
          colour(background)};
}

// Not symmetric: only the expected cell may leave its foreground open, so the model's cell has to
// come first.
bool SameLook(const ModelTerminal::Cell& shown, const ModelTerminal::Cell& expected) {
  return shown.glyph == expected.glyph && shown.background == expected.background &&
         (expected.foreground == None || shown.foreground == expected.foreground);
}

class PresenterTest : public ::testing::Test {
 protected:
  // Pc and ScreenCells are globals that the tests write to, so the machine is started anew before
  // each one.
  void SetUp() override { StartMachine(); }

  // One frame into the model; the bytes it took.
  std::string Frame(Presenter& presenter, ModelTerminal& model, bool blinkShown = true) {
    std::string out;
    presenter.Frame(out, blinkShown);
    model.Take(out);
    return out;
  }

  // Every cell is compared, but only the first three wrong ones are reported, to keep a broken
  // frame readable.
  void ExpectShows(const ModelTerminal& model, ColourMode mode, bool ice, bool blinkShown = true) {
    int wrong = 0;
    for (int row = 0; row < TextRows; ++row)
      for (int column = 0; column < TextColumns; ++column)
        if (!SameLook(model.At(row, column), Expected(row, column, mode, ice, blinkShown)) &&
            ++wrong <= 3)
          ADD_FAILURE() << "cell " << column + 1 << "," << row + 1 << " shows "
                        << model.At(row, column).glyph << " " << std::hex
                        << model.At(row, column).foreground << "/"
                        << model.At(row, column).background;
    // Bit 0x20 of cursorStart hides the cursor. Its place and style are checked only while it is
    // visible.
    const bool visible = !(Pc.cursorStart & 0x20);
    EXPECT_EQ(model.CursorVisible(), visible);
    if (visible) {
      EXPECT_EQ(model.Row(), Pc.cursorRow);
      EXPECT_EQ(model.Column(), Pc.cursorColumn);
      EXPECT_EQ(model.CursorStyle(), 3) << "a blinking underline";
    }
  }

  // Cells whose look would change from what the model shows now.
  int Changed(const ModelTerminal& model, ColourMode mode, bool ice, bool blinkShown = true) {
    int n = 0;
    for (int row = 0; row < TextRows; ++row)
      for (int column = 0; column < TextColumns; ++column)
        n += !SameLook(model.At(row, column), Expected(row, column, mode, ice, blinkShown));
    return n;
  }

  // One random number gives both bytes, and about a third of the glyphs become spaces so that
  // blanks are well covered. A cell may be hit twice or keep its look, so the number asked for is
  // only an upper bound on the cells that change.
  static void Scribble(std::mt19937& random, int cells) {
    for (int i = 0; i < cells; ++i) {
      const int at = static_cast<int>(random() % (TextColumns * TextRows));
      const unsigned what = random();
      ScreenCells[2 * at] = static_cast<std::uint8_t>(what % 3 == 0 ? 0x20 : what >> 8);
      ScreenCells[2 * at + 1] = static_cast<std::uint8_t>(what >> 16);
    }
  }
};

const ColourMode Modes[] = {ColourMode::TrueColour, ColourMode::Palette256, ColourMode::Basic16};

TEST_F(PresenterTest, RandomChangesShowExactlyAndRewriteOnlyWhatChanged) {
  for (ColourMode mode : Modes) {
    for (bool ice : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " ice " << ice);
      StartMachine();
      // The seed is fixed, so a failing round comes up again in the next run.
      std::mt19937 random(7);
      Scribble(random, 4000);
      SetIceColours(ice);
      Presenter presenter({mode});
      ModelTerminal model(mode);
      Frame(presenter, model);
      ExpectShows(model, mode, ice);
      // Throws away the count of the first full drawing, which would otherwise be added to that of
      // round 0.
      model.TakeGlyphsWritten();
      EXPECT_EQ(Frame(presenter, model), "") << "nothing changed, nothing written";

      for (int round = 0; round < 60; ++round) {
        Scribble(random, static_cast<int>(random() % 40));
        if (round % 5 == 0) {
          const std::uint8_t entry = DacIndexOfColour(static_cast<int>(random() % 16));
          // A DAC level has six bits, 0 to 63.
          for (std::uint8_t& level : Pc.dac[entry])
            level = static_cast<std::uint8_t>(random() % 64);
        }
        if (round % 3 == 0) {
          Pc.cursorColumn = static_cast<int>(random() % TextColumns);
          Pc.cursorRow = static_cast<int>(random() % TextRows);
          // Rounds 0, 6, 12 and so on show the cursor; 3, 9, 15 and so on hide it.
          Pc.cursorStart = round % 2 ? 0x20 : 6;
        }
        const int changed = Changed(model, mode, ice);
        Frame(presenter, model);
        ExpectShows(model, mode, ice);
        // Equality works both ways: a cell redrawn without need fails as much as one left out.
        EXPECT_EQ(model.TakeGlyphsWritten(), changed) << "round " << round;
      }
    }
  }
}

TEST_F(PresenterTest, ThroughTheTerminalsPaletteColoursAreExactAndAFadeRewritesNoCell) {
  constexpr ColourMode mode = ColourMode::TerminalPalette;
  std::mt19937 random(11);
  Scribble(random, 4000);
  Presenter presenter({mode});
  ModelTerminal model(mode);
  Frame(presenter, model);
  ExpectShows(model, mode, false);
  EXPECT_EQ(model.PaletteEntriesSet(), 16);
  model.TakeGlyphsWritten();

  std::uint8_t full[64][3];
  // Keeps the first 64 DAC entries: each fade step is worked out from them and not from the step
  // before, and they are put back afterwards.
  std::memcpy(full, Pc.dac, sizeof full);
  std::size_t largest = 0;
  // Levels go up to 63, so 63 steps bring every one of them to 0.
  for (int step = 1; step < 64; ++step) {
    for (int entry = 0; entry < 64; ++entry)
      for (int c = 0; c < 3; ++c)
        Pc.dac[entry][c] = static_cast<std::uint8_t>(std::max(0, full[entry][c] - step));
    largest = std::max(largest, Frame(presenter, model).size());
    ExpectShows(model, mode, false);
    ASSERT_EQ(model.TakeGlyphsWritten(), 0) << "step " << step;
  }
  EXPECT_LT(largest, 600u) << "a fade step costs its palette entries only";
  EXPECT_EQ(Frame(presenter, model), "") << "black stays black";

  Pc.dac[6][0] = 0x3F;  // no text colour shows entry 6
  EXPECT_EQ(Frame(presenter, model), "");
  // Clears the entries counted during the whole fade, so that the next count covers the restored
  // palette alone.
  model.PaletteEntriesSet();
  std::memcpy(Pc.dac, full, sizeof full);
  Frame(presenter, model);
  EXPECT_EQ(model.PaletteEntriesSet(), 15) << "all but black, which never faded";
  for (int round = 0; round < 20; ++round) {
    Scribble(random, 30);
    const int changed = Changed(model, mode, false);
    Frame(presenter, model);
    ExpectShows(model, mode, false);
    EXPECT_EQ(model.TakeGlyphsWritten(), changed);
  }
  // The fresh model has its own palette and no cells drawn, so it comes out right only if Forget
  // makes the presenter send the 16 entries again as well as the cells.
  presenter.Forget();
  ModelTerminal fresh(mode);
  Frame(presenter, fresh);
  ExpectShows(fresh, mode, false);
  EXPECT_EQ(fresh.PaletteEntriesSet(), 16);
}

TEST_F(PresenterTest, APaletteWriteRecoloursTheCellsOfThatColourOnly) {
  for (int i = 0; i < TextColumns * TextRows; ++i) {
    ScreenCells[2 * i] = 'x';
    ScreenCells[2 * i + 1] = i < 100 ? 0x1F : 0x07;  // white on blue, then grey on black
  }
  Presenter presenter({ColourMode::TrueColour});
  ModelTerminal model(ColourMode::TrueColour);
  Frame(presenter, model);
  model.TakeGlyphsWritten();
  // Raises the red of blue from 0 to 63, which turns 0, 0, 170 into the 255, 0, 170 looked for
  // below. The grey on black cells do not use this entry.
  Pc.dac[1][0] = 0x3F;
  const std::string out = Frame(presenter, model);
  ExpectShows(model, ColourMode::TrueColour, false);
  EXPECT_EQ(model.TakeGlyphsWritten(), 100);
  const auto count = [&out](std::string_view text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  };
  // The 100 cells run on into the second row, yet the pen is set just once for them.
  EXPECT_EQ(count("48;2;255;0;170"), 1) << "colours are set only where they change";
  EXPECT_EQ(count("38;"), 1) << "the foreground once, white the short way";
  EXPECT_EQ(count("38;5;231"), 1);
}

TEST_F(PresenterTest, BlinkingTextHidesInItsBackgroundUnlessIceColoursAreOn) {
  ScreenCells[0] = 'B';
  ScreenCells[1] = 0x9E;  // blinking yellow on blue
  ScreenCells[2] = ' ';
  ScreenCells[3] = 0x9E;  // a blinking blank looks the same either way
  for (bool ice : {false, true}) {
    SetIceColours(ice);
    Presenter presenter({ColourMode::TrueColour});
    ModelTerminal model(ColourMode::TrueColour);
    Frame(presenter, model, true);
    EXPECT_EQ(presenter.Blinks(), !ice);
    model.TakeGlyphsWritten();
    Frame(presenter, model, false);
    ExpectShows(model, ColourMode::TrueColour, ice, false);
    // With ice colours the phase changes nothing. Without them only the B is rewritten, since the
    // blank beside it has no foreground to hide.
    EXPECT_EQ(model.TakeGlyphsWritten(), ice ? 0 : 1);
    EXPECT_EQ(model.At(0, 0).background, ice ? 0x5555FFu : 0x0000AAu) << "ice: background + 8";
    EXPECT_EQ(model.At(0, 0).foreground, ice ? 0xFFFF55u : 0x0000AAu);
  }
}

TEST_F(PresenterTest, TheMachinesBlinkBitChangedMidRunRecoloursTheBlinkingCellsOnly) {
  for (int i = 0; i < 10; ++i) {
    ScreenCells[2 * i] = 'B';
    ScreenCells[2 * i + 1] = 0x9E;
  }
  Presenter presenter({ColourMode::TrueColour});
  ModelTerminal model(ColourMode::TrueColour);
  // Drawn in the hidden phase, where the text is blue on blue; with ice colours on it must come
  // out yellow on bright blue, so each of the ten cells changes.
  Frame(presenter, model, false);
  ExpectShows(model, ColourMode::TrueColour, false, false);
  model.TakeGlyphsWritten();
  SetIceColours(true);
  Frame(presenter, model, false);
  ExpectShows(model, ColourMode::TrueColour, true, false);
  EXPECT_EQ(model.TakeGlyphsWritten(), 10);
  EXPECT_FALSE(presenter.Blinks());
  SetIceColours(false);
  Frame(presenter, model, false);
  ExpectShows(model, ColourMode::TrueColour, false, false);
  EXPECT_EQ(model.TakeGlyphsWritten(), 10);
  EXPECT_TRUE(presenter.Blinks());
}

TEST_F(PresenterTest, TheCursorFollowsTheVirtualOneAndItsShape) {
  Presenter presenter({ColourMode::Palette256});
  ModelTerminal model(ColourMode::Palette256);
  Frame(presenter, model);
  ExpectShows(model, ColourMode::Palette256, false);

  Pc.cursorColumn = 79;
  Pc.cursorRow = 24;
  EXPECT_EQ(Frame(presenter, model), "\x1b[25;80H") << "only the move";
  Pc.cursorStart = 0x20;
  EXPECT_EQ(Frame(presenter, model), "\x1b[?25l");
  EXPECT_EQ(Frame(presenter, model), "");
  Pc.cursorStart = 6;
  Pc.cursorColumn = 3;
  // The move comes before the cursor is shown, so it does not appear at its old place first.
  EXPECT_EQ(Frame(presenter, model), "\x1b[25;4H\x1b[?25h");
  ExpectShows(model, ColourMode::Palette256, false);
}

TEST_F(PresenterTest, TrueColourSaysAColourThePaletteHasExactlyTheShorterWay) {
  struct Case {
    std::uint8_t dac[3];
    const char* pen;
  } cases[] = {
      {{0, 0, 0}, "48;5;16"},
      {{63, 63, 63}, "48;5;231"},
      {{2, 2, 2}, "48;5;232"},
      {{53, 0, 63}, "48;5;165"},
      {{42, 42, 42}, "48;2;170;170;170"},
      {{63, 21, 21}, "48;2;255;85;85"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pen);
    StartMachine();
    std::memcpy(Pc.dac[0], c.dac, 3);
    Presenter presenter({ColourMode::TrueColour});
    ModelTerminal model(ColourMode::TrueColour);
    // The pen has to be a sequence of its own: the screen at the start holds only blanks, so no
    // foreground is set along with the background.
    EXPECT_NE(Frame(presenter, model).find(std::string("\x1b[") + c.pen + "m"), std::string::npos);
    ExpectShows(model, ColourMode::TrueColour, false);
  }
}

TEST_F(PresenterTest, ColoursInStripesAreEachSetOnceAndTheCellsDrawnWhereTheyBelong) {
  // Columns of two colours by turns: drawn along the rows, the pen would
  // change at every cell.
  for (int i = 0; i < TextColumns * TextRows; ++i) {
    ScreenCells[2 * i] = 'x';
    ScreenCells[2 * i + 1] = i % 2 ? 0x1F : 0x4E;
  }
  for (ColourMode mode : Modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    Presenter presenter({mode});
    ModelTerminal model(mode);
    const std::string out = Frame(presenter, model);
    ExpectShows(model, mode, false);
    EXPECT_EQ(model.TakeGlyphsWritten(), TextColumns * TextRows) << "each cell once";
    // Each colour sequence ends in m and the only glyph on the screen is x, so counting that
    // letter counts the pen changes: one for each of the two attributes.
    std::size_t pens = 0;
    for (std::size_t at = out.find("m"); at != std::string::npos; at = out.find("m", at + 1))
      ++pens;
    EXPECT_EQ(pens, 2u);
  }
}

TEST_F(PresenterTest, ABlanksForegroundIsNeverWritten) {
  Presenter presenter({ColourMode::TrueColour});
  ModelTerminal model(ColourMode::TrueColour);
  Frame(presenter, model);
  for (int i = 0; i < TextColumns * TextRows; ++i) ScreenCells[2 * i + 1] = 0x0C;
  ScreenCells[0] = 0;
  ScreenCells[2] = 0xFF;
  // Glyph 0 looks like the space it replaces, so the first cell is stepped over. The second is
  // written as a no-break space, and the last sequence takes the cursor back to its corner.
  EXPECT_EQ(Frame(presenter, model), "\x1b[C\xc2\xa0\x1b[H")
      << "only the blank that became a no-break space";
}

TEST_F(PresenterTest, AfterForgettingEverythingIsDrawnAgain) {
  Presenter presenter({ColourMode::Basic16});
  ModelTerminal model(ColourMode::Basic16);
  Frame(presenter, model);
  presenter.Forget();
  ModelTerminal fresh(ColourMode::Basic16);
  Frame(presenter, fresh);
  ExpectShows(fresh, ColourMode::Basic16, false);
  // Blanks count too: after Forget nothing may be assumed about what the terminal shows.
  EXPECT_EQ(fresh.TakeGlyphsWritten(), TextColumns * TextRows);
}

}  // namespace
