#pragma once
// The picture of a whole piece as a PNG file, written a band of rows at a
// time as DrawPieceRows draws them, so that only one row of cells is ever
// drawn at once.

#include <string>
#include <utility>
#include <vector>

#include "platform/host/picture/piece_rows.h"

// Writes the picture to `fd`, with these tEXt chunks. False, with `problem`
// saying why, when it cannot.
bool WritePiecePng(const VgaFont& font, const PieceLook& look, const PieceCells& cells,
                   const std::vector<std::pair<std::string, std::string>>& texts, int fd,
                   std::string& problem);
