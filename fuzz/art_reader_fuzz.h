/*
 * Shared body of the fuzz targets for art formats: each passes its reader to FuzzArtReader, which
 * runs it without a SAUCE record, then again if one is found, and has CheckPicture abort on a
 * broken result.
 */
#pragma once
// A reader of an art format over arbitrary bytes, with and without the
// SAUCE record they may end in: the picture it makes must hold together
// whatever the bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

using ArtReader = void (*)(std::span<const std::uint8_t>, const SauceInfo*, ArtPicture&);

inline void FailPicture(const char* what) {
  std::fprintf(stderr, "art reader fuzz: %s\n", what);
  std::abort();
}

inline void CheckPicture(const ArtPicture& picture) {
  if (picture.width < 0 || picture.width > MaxArtColumns) FailPicture("width");
  if (picture.height < 0 || picture.height > MaxArtRows) FailPicture("height");
  if (picture.height > 0 && picture.width == 0) FailPicture("rows of no cells");
  // Two bytes a cell, so 80 by 25 needs 4000; the range checks above come first because a negative
  // size would convert to a huge unsigned one.
  if (picture.cells.size() != 2 * static_cast<std::size_t>(picture.width) * picture.height)
    FailPicture("cells");
  if (picture.font) {
    const ArtFont& font = *picture.font;
    if (font.height < 1 || font.height > 32) FailPicture("font height");
    if (font.glyphs != 256 && font.glyphs != 512) FailPicture("glyphs");
    // One byte per glyph line: 256 glyphs of height 16 take 4096.
    if (font.bitmap.size() != static_cast<std::size_t>(font.glyphs) * font.height)
      FailPicture("bitmap");
  }
  // VGA palette levels have six bits, hence 63.
  if (picture.palette)
    for (const PaletteEntry& entry : *picture.palette)
      if (entry.red > 63 || entry.green > 63 || entry.blue > 63) FailPicture("palette entry");
}

inline int FuzzArtReader(ArtReader reader, const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  ArtPicture picture;
  reader(file, nullptr, picture);
  CheckPicture(picture);
  SauceInfo sauce;
  if (ReadSauceBytes(file, sauce)) {
    // The record fills the last 128 bytes, so in a 200-byte file the art ends at 72 or earlier.
    if (sauce.artEnd > size - 128) FailPicture("trailer");
    // The same picture is passed again, still holding the first result, so anything stale the
    // reader leaves is checked too.
    reader(file, &sauce, picture);
    CheckPicture(picture);
  }
  return 0;
}
