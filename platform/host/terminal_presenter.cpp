#include "platform/host/terminal_presenter.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/display_hardware.h"
#include "platform/host/vga_blink.h"

namespace {

// Values no colour mode gives: a pen or cell not known yet, and the
// foreground of a blank, which shows nowhere and so never needs setting.
constexpr std::uint32_t Unknown = 0xFFFFFFFF;
constexpr std::uint32_t Unseen = 0xFFFFFFFE;

constexpr bool IsBlank(std::uint8_t glyph) { return glyph == 0x00 || glyph == 0x20 || glyph == 0xFF; }

}  // namespace

void Presenter::Forget() {
  std::fill(std::begin(shown_), std::end(shown_), Cell{0, Unknown, Unknown});
  std::fill(std::begin(paletteShown_), std::end(paletteShown_), Unknown);
  penForeground_ = penBackground_ = Unknown;
  positionKnown_ = false;
  cursorShown_ = -1;
}

void Presenter::Frame(std::string& out, bool blinkShown) {
  std::uint32_t colours[16];
  if (options_.colours == ColourMode::TerminalPalette) {
    SetPalette(out);
    for (int c = 0; c < 16; ++c) colours[c] = PaletteEntryOfColour(c);
  } else {
    for (int c = 0; c < 16; ++c)
      colours[c] = TerminalColour(options_.colours, Pc.dac[DacIndexOfColour(c)]);
  }
  // What each attribute looks like in this frame.
  const bool ice = IceColours();
  std::uint32_t foregrounds[256], backgrounds[256];
  for (int attribute = 0; attribute < 256; ++attribute) {
    const AttributeColours shown =
        ColoursOfAttribute(static_cast<std::uint8_t>(attribute), ice, blinkShown);
    foregrounds[attribute] = colours[shown.foreground];
    backgrounds[attribute] = colours[shown.background];
  }
  bool blinking = false;
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const int index = row * TextColumns + column;
      const std::uint8_t glyph = ScreenCells[2 * index];
      const std::uint8_t attribute = ScreenCells[2 * index + 1];
      blinking |= attribute >= 0x80;
      // Byte 0 looks like a blank and is drawn as one.
      const Cell cell{glyph == 0 ? std::uint8_t{0x20} : glyph,
                      IsBlank(glyph) ? Unseen : foregrounds[attribute], backgrounds[attribute]};
      if (shown_[index] == cell) continue;
      MoveTo(out, row, column);
      SetPen(out, cell);
      out += Cp437Glyph(cell.glyph);
      shown_[index] = cell;
      ++column_;
    }
  }
  blinks_ = blinking && !ice;
  PlaceCursor(out);
}

// The terminal's entries that no longer show the DAC's colours are set
// anew; the cells keep their entries, so a palette change costs no cell
// (docs/quirks.md).
void Presenter::SetPalette(std::string& out) {
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t entry = PaletteEntryOfColour(c);
    const std::uint32_t rgb = TerminalColour(ColourMode::TerminalPalette, Pc.dac[DacIndexOfColour(c)]);
    if (paletteShown_[entry] == rgb) continue;
    AppendPaletteEntry(out, entry, rgb);
    paletteShown_[entry] = rgb;
  }
}

// The shortest way there from where the cursor stands: forward along the
// row, to the start of the next row, or an absolute position.
void Presenter::MoveTo(std::string& out, int row, int column) {
  if (positionKnown_ && row == row_ && column == column_) return;
  if (positionKnown_ && row == row_ && column > column_ && column_ < TextColumns) {
    out += "\x1b[";
    if (column - column_ > 1) AppendDecimal(out, column - column_);
    out += 'C';
  } else if (positionKnown_ && row == row_ + 1 && column == 0) {
    out += "\r\n";
  } else {
    out += "\x1b[";
    if (row > 0 || column > 0) AppendDecimal(out, row + 1);
    if (column > 0) {
      out += ';';
      AppendDecimal(out, column + 1);
    }
    out += 'H';
  }
  row_ = row;
  column_ = column;
  positionKnown_ = true;
}

// A 24-bit colour that the 256-colour palette has exactly is said the
// shorter way ("5;N" against at least "2;R;G;B"; docs/quirks.md).
void Presenter::AppendColour(std::string& out, std::uint32_t colour, bool background) const {
  const std::uint32_t entry = options_.colours == ColourMode::TrueColour ? Exact256(colour) : 0;
  if (entry)
    AppendColourParameters(out, ColourMode::Palette256, entry, background);
  else
    AppendColourParameters(out, options_.colours, colour, background);
}

void Presenter::SetPen(std::string& out, const Cell& cell) {
  const bool foreground = cell.foreground != Unseen && cell.foreground != penForeground_;
  const bool background = cell.background != penBackground_;
  if (!foreground && !background) return;
  out += "\x1b[";
  if (foreground) {
    AppendColour(out, cell.foreground, false);
    penForeground_ = cell.foreground;
  }
  if (background) {
    if (foreground) out += ';';
    AppendColour(out, cell.background, true);
    penBackground_ = cell.background;
  }
  out += 'm';
}

// The start line's bit 5 hides the cursor; any other shape shows as a
// blinking underline, the nearest a terminal has to the VGA's.
void Presenter::PlaceCursor(std::string& out) {
  if (Pc.cursorStart & 0x20) {
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
    return;
  }
  MoveTo(out, std::clamp(Pc.cursorRow, 0, TextRows - 1),
         std::clamp(Pc.cursorColumn, 0, TextColumns - 1));
  if (cursorShown_ < 0) out += "\x1b[3 q";
  if (cursorShown_ != 1) out += "\x1b[?25h";
  cursorShown_ = 1;
}
