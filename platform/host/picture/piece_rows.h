#pragma once
// The picture of a whole piece, a line of pixels at a time: its cells, any
// number of columns and rows, drawn as the VGA draws them, one row of cells
// at once, scaled, stretched to the monitor's shape or shrunk to a
// thumbnail as it goes. Every picture of a piece a host writes comes from
// here, whatever writes its file.

#include <cstdint>
#include <functional>

#include "platform/host/picture/screen_render.h"
#include "platform/seam/piece_pictures.h"

struct PieceLook {
  int dotsPerCell = 9;
  bool iceColours = false;
  bool blinkShown = true;
  std::uint32_t colours[16] = {};  // 0xRRGGBB
  bool fontMemory = false;         // the character generator's glyphs, as the screen's
  // Each stretchFrom lines of the cells drawn as stretchTo, a line
  // repeated as often as its place gives: the monitor's shape a piece may
  // ask for; 1 and 1 is dot for dot.
  int stretchFrom = 1, stretchTo = 1;
  int scale = 1;           // each dot drawn scale x scale pixels
  int thumbnailWidth = 0;  // when not 0: scaled down to this width instead
};

// The piece as the PC's screen shows it now: the character generator's
// glyphs at its height, the cell width `options` give, the DAC's colours,
// attribute bit 7 as switched, blinking text shown, and the monitor's 4:3
// shape where the piece asks for it (a scan line of the 80 columns gets its
// share of the monitor's height, as on the screen); dot for dot otherwise.
PieceLook ShownPieceLook(const RenderOptions& options);

struct PieceSize {
  int width = 0;
  int height = 0;
  // The pixels are the text colours' numbers, 0-15, to be written with
  // the look's colours as their palette; else each is 0x00RRGGBB (a
  // thumbnail's means).
  bool numbered = false;
};

// The size of the picture DrawPieceRows draws.
PieceSize PiecePictureSize(const PieceLook& look, const PieceCells& cells);

// Hands the picture's lines to `line`, top to bottom, each of
// PiecePictureSize's width. False as soon as `line` is.
bool DrawPieceRows(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::function<bool(const std::uint32_t*)>& line);
