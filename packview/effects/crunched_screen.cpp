/*
 * Expands a byte stream into screen cells, a Decoder carrying the row start, write position and
 * current attribute from code to code. Colour codes change only the attribute, so they show in the
 * characters put after them.
 */
#include "packview/effects/crunched_screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/pc/virtual_pc.h"

namespace {

constexpr std::size_t RowBytes = TextColumns * 2;

struct Decoder {
  std::size_t rowStart;  // byte offsets into ScreenCells; past the end once
  std::size_t position;  // the writing has left the screen
  std::uint8_t attribute;

  void Put(std::uint8_t ch, std::size_t cells) {
    const std::size_t room = position < ScreenBytes ? (ScreenBytes - position) / 2 : 0;
    for (std::size_t i = 0; i < std::min(cells, room); ++i) {
      ScreenCells[position + 2 * i] = ch;
      ScreenCells[position + 2 * i + 1] = attribute;
    }
    // Advances by the full run even where the screen clipped it, so later characters stay off the
    // screen until a next-row code sets the position again.
    position += 2 * cells;
  }
};

}  // namespace

void DecodeCrunchedScreen(const std::uint8_t* source, std::uint8_t* destination,
                          std::uint16_t count) {
  const auto start = static_cast<std::size_t>(destination - ScreenCells);
  Decoder d{start, start, 0};
  const std::uint8_t* const end = source + count;
  // A run code whose further bytes lie beyond the count ends the decoding
  // with nothing written for it (docs/quirks.md).
  while (source < end) {
    const std::uint8_t byte = *source++;
    if (byte < CrunchBackground) {
      d.attribute = static_cast<std::uint8_t>((d.attribute & 0xF0) | byte);
    } else if (byte < CrunchNextRow) {
      // Keeps the foreground and blink bits: with attribute 0x87, byte 0x14 gives 0xC7.
      d.attribute =
          static_cast<std::uint8_t>((d.attribute & 0x8F) | ((byte - CrunchBackground) << 4));
    } else if (byte == CrunchNextRow) {
      // Counts from the last row start, not from the position, so cells that ran over the row's
      // end do not shift the next row.
      d.rowStart += RowBytes;
      d.position = d.rowStart;
    } else if (byte == CrunchBlankRun) {
      if (end - source < 1) return;
      d.Put(' ', *source++ + 1u);
    } else if (byte == CrunchCharRun) {
      if (end - source < 2) return;
      const std::size_t cells = *source++ + 1u;
      d.Put(*source++, cells);
    } else if (byte == CrunchBlink) {
      d.attribute ^= 0x80;
    } else if (byte >= CrunchFirstChar) {
      d.Put(byte, 1);
    }
  }
}
