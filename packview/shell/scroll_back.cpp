#include "packview/shell/scroll_back.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr std::size_t RowBytes = TextColumns * 2;

struct ScrollBackState {
  std::vector<std::uint8_t> rows;  // a ring of rows once it holds ScrollBackRows
  std::size_t oldest;
  std::size_t count;
  int unseen;                      // rows of `start` still above the piece
  int skipped;                     // of them, those gone unkept
  std::array<std::uint8_t, ScreenBytes> start;
};

ScrollBackState Kept;

void Keep(const std::uint8_t* cells) {
  if (Kept.count < ScrollBackRows) {
    // Grown by doubling, but never beyond the bound.
    if (Kept.rows.size() == Kept.rows.capacity())
      Kept.rows.reserve(std::min(std::max<std::size_t>(2 * Kept.rows.capacity(), 256 * RowBytes),
                                 ScrollBackRows * RowBytes));
    Kept.rows.insert(Kept.rows.end(), cells, cells + RowBytes);
    ++Kept.count;
    return;
  }
  std::memcpy(Kept.rows.data() + Kept.oldest * RowBytes, cells, RowBytes);
  Kept.oldest = (Kept.oldest + 1) % ScrollBackRows;
}

// A row that the window takes off below the screen's top, or only part of,
// is still on the screen.
void RowScrolledOff(const std::uint8_t* cells, int width) {
  if (cells != ScreenCells || width != TextColumns) return;
  if (Kept.unseen > 0) {
    --Kept.unseen;
    if (std::memcmp(cells, Kept.start.data() + Kept.skipped * RowBytes, RowBytes) == 0) {
      ++Kept.skipped;
      return;
    }
    Kept.unseen = 0;
  }
  Keep(cells);
}

}  // namespace

void StartScrollBack() {
  StopKeepingRows();
  Kept.rows.clear();
  Kept.oldest = Kept.count = 0;
}

void KeepScrolledRows() {
  StartScrollBack();
  Kept.unseen = CursorRow() - 1 + CurrentWindow().top - 1;
  Kept.skipped = 0;
  std::memcpy(Kept.start.data(), ScreenCells, ScreenBytes);
  WatchScrolledRows(RowScrolledOff);
}

void StopKeepingRows() { WatchScrolledRows(nullptr); }

std::size_t ScrolledRows() { return Kept.count; }

const std::uint8_t* ScrolledRow(std::size_t i) {
  return Kept.rows.data() + (Kept.oldest + i) % ScrollBackRows * RowBytes;
}
