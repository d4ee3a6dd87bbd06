// DecodeCrunchedScreen over arbitrary streams, counts and destinations,
// against a plain rendering of its rule on a screen of its own. The first
// two bytes are the count, the next two the destination cell; the rest,
// repeated, fills a buffer of exactly count bytes, so that a read past the
// count shows under the address sanitizer, as would a write past the
// screen.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "packview/effects/crunched_screen.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr int Cells = TextColumns * TextRows;
constexpr std::uint8_t MarkChar = 0x01, MarkAttr = 0x5A;

void Fail(const char* what) {
  std::fprintf(stderr, "crunch_fuzz: %s\n", what);
  std::abort();
}

// The rule cell by cell: a cell number that only grows, a row start that
// moves by whole rows, and writes kept only on the screen.
std::vector<std::uint8_t> Expected(const std::vector<std::uint8_t>& source, int destination) {
  std::vector<std::uint8_t> screen(ScreenBytes);
  for (int cell = 0; cell < Cells; ++cell) {
    screen[cell * 2] = MarkChar;
    screen[cell * 2 + 1] = MarkAttr;
  }
  long rowStart = destination, cell = destination;
  std::uint8_t attribute = 0;
  const auto put = [&](std::uint8_t ch, long n) {
    for (long i = 0; i < n; ++i, ++cell)
      if (cell < Cells) {
        screen[cell * 2] = ch;
        screen[cell * 2 + 1] = attribute;
      }
  };
  const std::size_t count = source.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = source[i];
    if (b <= 0x0F) {
      attribute = static_cast<std::uint8_t>((attribute & 0xF0) | b);
    } else if (b <= 0x17) {
      attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((b - 0x10) << 4));
    } else if (b == 0x18) {
      rowStart += TextColumns;
      cell = rowStart;
    } else if (b == 0x19) {
      if (i + 1 >= count) break;
      put(' ', source[++i] + 1L);
    } else if (b == 0x1A) {
      if (i + 2 >= count) break;
      const long n = source[i + 1] + 1L;
      put(source[i + 2], n);
      i += 2;
    } else if (b == 0x1B) {
      attribute ^= 0x80;
    } else if (b >= 0x20) {
      put(b, 1);
    }
  }
  return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::uint16_t count = static_cast<std::uint16_t>(data[0] | data[1] << 8);
  const int destination = (data[2] | data[3] << 8) % Cells;
  std::vector<std::uint8_t> source(count);
  for (std::size_t i = 0; i < count; ++i) source[i] = size > 4 ? data[4 + i % (size - 4)] : 0x20;

  for (int cell = 0; cell < Cells; ++cell) {
    ScreenCells[cell * 2] = MarkChar;
    ScreenCells[cell * 2 + 1] = MarkAttr;
  }
  DecodeCrunchedScreen(source.data(), ScreenCells + destination * 2, count);
  if (std::memcmp(ScreenCells, Expected(source, destination).data(), ScreenBytes) != 0)
    Fail("screen");
  return 0;
}
