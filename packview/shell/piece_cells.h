#pragma once
// The piece as a picture is made of it: its canvas down to its last row
// that shows anything, and the texts of its SAUCE record.

#include <cstddef>

#include "platform/seam/piece_pictures.h"

// The canvas's rows from the first to the last that is not blank, at least
// one, and at most mostRows of them when that is not 0.
PieceCells PieceOnCanvas(std::size_t mostRows);

// The title, author and group of the SAUCE record read last, when it is
// one; empty texts when it is not.
PieceTexts PieceRecordTexts();
