#include "packview/formats/nearest_colour.h"

namespace {

// 0-63 to 0-255, the top bits repeated below so that 63 is 255.
int Scaled(std::uint8_t six) { return six << 2 | six >> 4; }

int Square(int value) { return value * value; }

}  // namespace

// Plain distance in 8-bit RGB, the lowest of equals (docs/quirks.md).
std::uint8_t NearestPaletteEntry(const ArtPalette& palette, std::uint8_t red, std::uint8_t green,
                                 std::uint8_t blue, int entries) {
  std::uint8_t nearest = 0;
  int least = 0x7FFFFFFF;
  for (int i = 0; i < entries; ++i) {
    const PaletteEntry& entry = palette[i];
    const int distance = Square(Scaled(entry.red) - red) + Square(Scaled(entry.green) - green) +
                         Square(Scaled(entry.blue) - blue);
    if (distance < least) {
      least = distance;
      nearest = static_cast<std::uint8_t>(i);
    }
  }
  return nearest;
}
