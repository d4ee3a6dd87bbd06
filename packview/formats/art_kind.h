#pragma once
// What a file is: one of the art formats the readers know, or not art, with
// a short description of what it is instead. Told from its SAUCE record's
// DataType and FileType, then its first bytes, then its extension.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "packview/sauce/sauce_info.h"

enum class ArtFormat {
  Character,
  PcBoard,
  Avatar,
  BinaryText,
  XBin,
  Artworx,
  IceDraw,
  Tundra,
  NotArt
};

struct ArtKind {
  ArtFormat format = ArtFormat::NotArt;
  std::string description;  // "ANSI", "XBin", ...; "PNG picture", "ZIP archive", ...
};

// name is the file's (its extension is what counts); head its first bytes,
// as many as there are up to 4096; sauce its record, if it has one.
ArtKind IdentifyArt(std::string_view name, std::span<const std::uint8_t> head,
                    const SauceInfo* sauce);
