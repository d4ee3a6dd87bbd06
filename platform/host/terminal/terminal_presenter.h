#pragma once
// The virtual PC's screen as a terminal shows it: each frame is written as
// the difference from the one before, the changed cells row by row or, where
// that is shorter, colour by colour, with colour changes only where the
// colour changes, followed by the cursor. In TerminalPalette mode
// the frame first sets the terminal's palette entries whose DAC colour
// changed. The 80 columns of the text mode's rows stand at the terminal's
// top left, or centred across, as far down as the terminal reaches.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/terminal/terminal_colours.h"
#include "platform/pc/virtual_pc.h"

struct PresenterOptions {
  ColourMode colours;
};

class Presenter {
 public:
  explicit Presenter(PresenterOptions options) : options_(options) { Forget(); }

  // Appends what brings the terminal from the last frame to ScreenCells, the
  // DAC, the blink bit and the cursor as they stand; nothing when nothing changed.
  // blinkShown: the blink phase in which blinking text is visible.
  void Frame(std::string& out, bool blinkShown);

  // The terminal's contents, pen and cursor are unknown (just started,
  // cleared or resized): the next frame draws everything.
  void Forget();

  // The terminal shows at most the screen's first `rows` rows, column 1 in
  // its column left + 1.
  void Place(int rows, int left);

  // The last frame holds cells that blink.
  bool Blinks() const { return blinks_; }

 private:
  struct Cell {
    std::uint8_t glyph;
    std::uint32_t foreground;  // colours as the mode numbers them
    std::uint32_t background;
    bool operator==(const Cell&) const = default;
  };

  // A stretch of changed cells along a row that one pen draws; a
  // foreground of Unseen: blanks only.
  struct Run {
    int start;  // the first cell's index
    int length;
    std::uint32_t foreground, background;
  };

  // Where the terminal's cursor stands and what its pen draws with.
  struct Pencil {
    std::uint32_t foreground, background;
    int row, column;  // column 80: past the last
    bool known;       // the position
  };

  void DrawRuns(std::string& out);
  void DrawByPen(std::string& out);
  void Draw(std::string& out, const Run& run);
  void SetPalette(std::string& out);
  void MoveTo(std::string& out, int row, int column);
  void SetPen(std::string& out, const Cell& cell);
  void AppendColour(std::string& out, std::uint32_t colour, bool background) const;
  void PlaceCursor(std::string& out);

  PresenterOptions options_;
  Cell shown_[MostTextRows * TextColumns];
  std::uint32_t paletteShown_[16];  // what the terminal's entries are set to
  std::vector<Run> runs_;           // this frame's, kept for their room
  std::string scratch_[2];          // the two ways to draw them
  Pencil pencil_;
  int cursorShown_;  // -1 unknown, 0 hidden, 1 visible as an underline
  bool blinks_ = false;
  int rows_ = TextRows;
  int rowsDrawn_ = -1;  // the rows the last frame drew; -1 unknown
  int left_ = 0;
};
