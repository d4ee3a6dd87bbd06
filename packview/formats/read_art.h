#pragma once
// The reader of each format that is drawn as a picture of cells.

#include <cstdint>
#include <span>

#include "packview/formats/art_kind.h"
#include "packview/formats/art_picture.h"
#include "packview/sauce/sauce_info.h"

// The most of a file read: a larger one is the line that says so.
inline constexpr std::uint32_t MostPictureBytes = 16u << 20;

// The picture of a file of format, one of PcBoard, Avatar, BinaryText,
// XBin, Artworx, IceDraw or Tundra; the others (ANSI and ASCII, which the
// emulator plays, and what is not art) give an empty picture.
void ReadArt(ArtFormat format, std::span<const std::uint8_t> file, const SauceInfo* sauce,
             ArtPicture& picture);
