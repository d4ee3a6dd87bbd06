#pragma once
// Small hand-made files of the art formats and what the readers make of
// them, for the formats' tests.

#include <cstdint>
#include <span>
#include <string>

#include "packview/formats/art_picture.h"

inline std::span<const std::uint8_t> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

inline std::string Word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
}

// The characters of a picture's row, and its attributes as bytes.
inline std::string RowText(const ArtPicture& picture, int row) {
  std::string text;
  for (int column = 0; column < picture.width; ++column)
    text += static_cast<char>(
        picture.cells[2 * (static_cast<std::size_t>(row) * picture.width + column)]);
  return text;
}

inline std::string RowAttributes(const ArtPicture& picture, int row) {
  std::string attributes;
  for (int column = 0; column < picture.width; ++column)
    attributes += static_cast<char>(
        picture.cells[2 * (static_cast<std::size_t>(row) * picture.width + column) + 1]);
  return attributes;
}

// A SAUCE record "00" with the fields the readers look at.
inline std::string SauceBytes(std::uint8_t dataType, std::uint8_t fileType, int tInfo1,
                              std::uint8_t flags) {
  std::string r(128, '\0');
  r.replace(0, 7, "SAUCE00");
  r[94] = static_cast<char>(dataType);
  r[95] = static_cast<char>(fileType);
  r.replace(96, 2, Word(tInfo1));
  r[105] = static_cast<char>(flags);
  return r;
}
