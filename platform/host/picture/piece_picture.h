#pragma once
// The picture of a whole piece: its cells, any number of columns and rows,
// drawn as the VGA draws them and written as a PNG file a band of rows at a
// time, so that only one row of cells is ever drawn at once.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/picture/screen_render.h"
#include "platform/seam/piece_pictures.h"

struct PieceLook {
  int dotsPerCell = 9;
  bool iceColours = false;
  bool blinkShown = true;
  std::uint32_t colours[16] = {};  // 0xRRGGBB
  int scale = 1;                   // each dot drawn scale x scale pixels
  int thumbnailWidth = 0;          // when not 0: scaled down to this width instead
  bool fontMemory = false;         // the character generator's glyphs, as the screen's
};

// Writes the picture to `fd`, with these tEXt chunks. False, with `problem`
// saying why, when it cannot.
bool WritePiecePng(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::vector<std::pair<std::string, std::string>>& texts, int fd,
                   std::string& problem);
