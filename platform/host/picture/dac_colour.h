#pragma once
// The DAC's colours as a host shows them: 6-bit levels widened to 8 bits.

#include <cstdint>

// A 6-bit DAC level (0-63) as an 8-bit one (0-255): its six bits, then its
// top two again, so that 0 and 63 span the whole range in even steps.
constexpr std::uint8_t EightBitLevel(std::uint8_t level) {
  return static_cast<std::uint8_t>((level & 0x3F) << 2 | (level & 0x3F) >> 4);
}

// A DAC entry (6-bit red, green, blue) as 0xRRGGBB.
constexpr std::uint32_t DacRgb(const std::uint8_t entry[3]) {
  return static_cast<std::uint32_t>(EightBitLevel(entry[0])) << 16 |
         static_cast<std::uint32_t>(EightBitLevel(entry[1])) << 8 | EightBitLevel(entry[2]);
}
