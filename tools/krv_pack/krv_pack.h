#pragma once
// The art files of a pack, made from a readable source: a header of SAUCE
// fields, a line "---", then the art as UTF-8 text in code page 437 glyphs.
//
//   title: Night Over The Valley      at most 35 characters
//   author: Nightjar                  at most 20
//   group: Korvane                    at most 20
//   date: 19960412                    CCYYMMDD
//   type: 1 1                         data type and file type
//   tinfo: 80 25                      up to four numbers, the rest 0
//   ---
//
// or "sauce: none" alone for a file without a record. In the art every line
// end is CR LF, except after a "\" that ends a line; "\e" is ESC, "\\" a
// backslash and "\xNN" any byte.
//
// A file is the 6 header bytes "KRV1" CR LF, the art, the end-of-file byte
// 26 and the 128-byte record, without comments: the viewer plays what lies
// between the header and those 129 bytes. A file without a record has the
// end-of-file byte and 128 zero bytes in their place, so that it too plays
// whole.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SauceFields {
  std::string title, author, group, date;
  std::uint8_t dataType = 0, fileType = 0;
  std::array<std::uint16_t, 4> tinfo{};
};

struct ArtSource {
  std::optional<SauceFields> sauce;
  std::string art;  // code page 437 bytes, escapes done
};

inline constexpr std::string_view KrvHeader = "KRV1\r\n";

// False with a message naming the line at fault.
bool ReadArtSource(std::string_view text, ArtSource& source, std::string& error);

// The 128 bytes of a SAUCE record "00" for a file of fileSize bytes before
// its trailer; texts padded with blanks.
std::string SauceRecordBytes(const SauceFields& fields, std::uint32_t fileSize);

std::string KrvFileBytes(const ArtSource& source);

// The art as other art tools save it, for packs as they are handed round:
// the art, then the end-of-file byte 26 and the record when there is one.
std::string ArtFileBytes(const ArtSource& source);
