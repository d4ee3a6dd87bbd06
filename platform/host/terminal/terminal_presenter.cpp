#include "platform/host/terminal/terminal_presenter.h"

#include <algorithm>
#include <vector>

#include "platform/pc/cp437.h"
#include "platform/pc/display_hardware.h"
#include "platform/host/picture/vga_blink.h"

namespace {

// Values no colour mode gives: a pen or cell not known yet, and the
// foreground of a blank, which shows nowhere and so never needs setting.
constexpr std::uint32_t Unknown = 0xFFFFFFFF;
constexpr std::uint32_t Unseen = 0xFFFFFFFE;

constexpr bool IsBlank(std::uint8_t glyph) {
  return glyph == 0x00 || glyph == 0x20 || glyph == 0xFF;
}

}  // namespace

void Presenter::Forget() {
  std::fill(std::begin(paletteShown_), std::end(paletteShown_), Unknown);
  pencil_ = {Unknown, Unknown, 0, 0, false};
  cursorShown_ = -1;
  rowsDrawn_ = -1;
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
  // After Forget every cell is drawn; so it is in a text mode of other
  // rows than the last frame's, the terminal cleared first of what it
  // shows below the new last row. Only the rows drawn are marked unknown.
  const int rows = std::min(rows_, Pc.textRows);
  if (rows != rowsDrawn_) {
    if (rowsDrawn_ >= 0) {
      out += "\x1b[0m\x1b[2J";
      pencil_ = {Unknown, Unknown, 0, 0, false};
    }
    std::fill_n(shown_, rows * TextColumns, Cell{0, Unknown, Unknown});
    rowsDrawn_ = rows;
  }
  // The changed cells, as runs along a row that one pen draws: a blank
  // joins a run of its background whatever the foreground.
  bool blinking = false;
  runs_.clear();
  for (int row = 0; row < rows; ++row) {
    bool open = false;
    for (int column = 0; column < TextColumns; ++column) {
      const int index = row * TextColumns + column;
      const std::uint8_t glyph = ScreenCells[2 * index];
      const std::uint8_t attribute = ScreenCells[2 * index + 1];
      blinking |= attribute >= 0x80;
      // Byte 0 looks like a blank and is drawn as one.
      const Cell cell{glyph == 0 ? std::uint8_t{0x20} : glyph,
                      IsBlank(glyph) ? Unseen : foregrounds[attribute], backgrounds[attribute]};
      if (shown_[index] == cell) {
        open = false;
        continue;
      }
      shown_[index] = cell;
      Run* run = open ? &runs_.back() : nullptr;
      if (run && run->background == cell.background &&
          (cell.foreground == Unseen || run->foreground == Unseen ||
           run->foreground == cell.foreground)) {
        if (run->foreground == Unseen) run->foreground = cell.foreground;
        ++run->length;
        continue;
      }
      runs_.push_back({index, 1, cell.foreground, cell.background});
      open = true;
    }
  }
  DrawRuns(out);
  blinks_ = blinking && !ice;
  PlaceCursor(out);
}

// Two ways: in the runs' own order, or those of one pen together, row by
// row, and the pens one after another in the order that costs the fewest
// bytes to change to, so that a screen of few colours sets each of them
// about once but moves the cursor more. The shorter goes out
// (docs/quirks.md).
void Presenter::DrawRuns(std::string& out) {
  if (runs_.empty()) return;
  const Pencil start = pencil_;
  std::string& inOrder = scratch_[0];
  inOrder.clear();
  for (const Run& run : runs_) Draw(inOrder, run);
  const Pencil afterInOrder = pencil_;

  pencil_ = start;
  std::string& byPen = scratch_[1];
  byPen.clear();
  DrawByPen(byPen);
  if (inOrder.size() < byPen.size()) {
    pencil_ = afterInOrder;
    out += inOrder;
  } else {
    out += byPen;
  }
}

void Presenter::DrawByPen(std::string& out) {
  std::vector<const Run*> order;
  order.reserve(runs_.size());
  for (const Run& run : runs_) order.push_back(&run);
  std::stable_sort(order.begin(), order.end(), [](const Run* a, const Run* b) {
    return a->foreground != b->foreground ? a->foreground < b->foreground
                                          : a->background < b->background;
  });
  struct Pen {
    std::size_t first, end;  // its runs in order
    std::size_t foregroundBytes, backgroundBytes;
  };
  std::vector<Pen> pens;
  std::string colour;
  const auto bytes = [&](std::uint32_t value, bool background) {
    if (value == Unseen) return std::size_t{0};
    colour.clear();
    AppendColour(colour, value, background);
    return colour.size();
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && order[i]->foreground == order[i - 1]->foreground &&
        order[i]->background == order[i - 1]->background) {
      pens.back().end = i + 1;
      continue;
    }
    pens.push_back(
        {i, i + 1, bytes(order[i]->foreground, false), bytes(order[i]->background, true)});
  }
  const auto cost = [&](const Pen& pen) {
    const Run& run = *order[pen.first];
    const bool foreground = run.foreground != Unseen && run.foreground != pencil_.foreground;
    const bool background = run.background != pencil_.background;
    if (!foreground && !background) return std::size_t{0};
    return 3 + (foreground ? pen.foregroundBytes : 0) + (background ? pen.backgroundBytes : 0) +
           (foreground && background);
  };
  for (std::size_t left = pens.size(); left > 0; --left) {
    std::size_t best = 0;
    for (std::size_t p = 1; p < left; ++p) {
      const std::size_t a = cost(pens[p]), b = cost(pens[best]);
      if (a < b || (a == b && order[pens[p].first]->start < order[pens[best].first]->start))
        best = p;
    }
    const Pen pen = pens[best];
    pens[best] = pens[left - 1];
    for (std::size_t r = pen.first; r < pen.end; ++r) Draw(out, *order[r]);
  }
}

void Presenter::Draw(std::string& out, const Run& run) {
  MoveTo(out, run.start / TextColumns, run.start % TextColumns);
  SetPen(out, Cell{0, run.foreground, run.background});
  // A terminal has its own font: each code shows as its code page 437
  // character, whatever font the VGA holds (docs/quirks.md).
  for (int k = 0; k < run.length; ++k) out += Cp437Glyph(shown_[run.start + k].glyph);
  pencil_.column += run.length;
}

// The terminal's entries that no longer show the DAC's colours are set
// anew; the cells keep their entries, so a palette change costs no cell
// (docs/quirks.md).
void Presenter::SetPalette(std::string& out) {
  for (int c = 0; c < 16; ++c) {
    const std::uint32_t entry = PaletteEntryOfColour(c);
    const std::uint32_t rgb =
        TerminalColour(ColourMode::TerminalPalette, Pc.dac[DacIndexOfColour(c)]);
    if (paletteShown_[entry] == rgb) continue;
    AppendPaletteEntry(out, entry, rgb);
    paletteShown_[entry] = rgb;
  }
}

// The shortest way there from where the cursor stands: forward along the
// row, to the start of the next row, or an absolute position.
void Presenter::MoveTo(std::string& out, int row, int column) {
  if (pencil_.known && row == pencil_.row && column == pencil_.column) return;
  if (pencil_.known && row == pencil_.row && column > pencil_.column &&
      pencil_.column < TextColumns) {
    out += "\x1b[";
    if (column - pencil_.column > 1) AppendDecimal(out, column - pencil_.column);
    out += 'C';
  } else if (pencil_.known && row == pencil_.row + 1 && column == 0 && left_ == 0) {
    out += "\r\n";
  } else {
    out += "\x1b[";
    if (row > 0 || column + left_ > 0) AppendDecimal(out, row + 1);
    if (column + left_ > 0) {
      out += ';';
      AppendDecimal(out, column + left_ + 1);
    }
    out += 'H';
  }
  pencil_.row = row;
  pencil_.column = column;
  pencil_.known = true;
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
  const bool foreground = cell.foreground != Unseen && cell.foreground != pencil_.foreground;
  const bool background = cell.background != pencil_.background;
  if (!foreground && !background) return;
  out += "\x1b[";
  if (foreground) {
    AppendColour(out, cell.foreground, false);
    pencil_.foreground = cell.foreground;
  }
  if (background) {
    if (foreground) out += ';';
    AppendColour(out, cell.background, true);
    pencil_.background = cell.background;
  }
  out += 'm';
}

// The start line's bit 5 hides the cursor; any other shape shows as a
// blinking underline, the nearest a terminal has to the VGA's.
void Presenter::PlaceCursor(std::string& out) {
  if ((Pc.cursorStart & 0x20) || Pc.cursorRow >= rowsDrawn_) {
    if (cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
    return;
  }
  MoveTo(out, std::clamp(Pc.cursorRow, 0, rowsDrawn_ - 1),
         std::clamp(Pc.cursorColumn, 0, TextColumns - 1));
  if (cursorShown_ < 0) out += "\x1b[3 q";
  if (cursorShown_ != 1) out += "\x1b[?25h";
  cursorShown_ = 1;
}

void Presenter::Place(int rows, int left) {
  rows_ = rows;
  left_ = left;
}
