#pragma once
// The fields of a SAUCE record taken apart, for art mode: what the record
// says of the piece (its type, size, width and height, colours, spacing,
// aspect and font) and its comment lines. Read from the record ReadSauce
// left, or from a whole file's bytes in memory.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// DataType values of the record.
inline constexpr std::uint8_t SauceNone = 0;
inline constexpr std::uint8_t SauceCharacter = 1;
inline constexpr std::uint8_t SauceBitmap = 2;
inline constexpr std::uint8_t SauceVector = 3;
inline constexpr std::uint8_t SauceAudio = 4;
inline constexpr std::uint8_t SauceBinaryText = 5;
inline constexpr std::uint8_t SauceXBin = 6;
inline constexpr std::uint8_t SauceArchive = 7;
inline constexpr std::uint8_t SauceExecutable = 8;

// TFlags bits 1-2 and 3-4; the fourth value of each is reserved.
enum class SauceSpacing : std::uint8_t { Unset, EightDots, NineDots, Reserved };
enum class SauceAspect : std::uint8_t { Unset, Stretched, Square, Reserved };

struct SauceInfo {
  std::uint8_t dataType = 0;
  std::uint8_t fileType = 0;
  std::uint32_t fileSize = 0;            // the art's size as the record gives it
  std::array<std::uint16_t, 4> tInfo{};  // TInfo1-4
  std::uint8_t flags = 0;                // TFlags
  std::string fontName;                  // TInfoS, up to its first zero byte
  std::vector<std::string> comments;     // each line's 64 bytes as stored
  std::size_t artEnd = 0;                // where the trailer (block or record) begins
};

inline bool SauceIce(const SauceInfo& info) { return (info.flags & 1) != 0; }
inline SauceSpacing SauceLetterSpacing(const SauceInfo& info) {
  return static_cast<SauceSpacing>((info.flags >> 1) & 3);
}
inline SauceAspect SauceAspectRatio(const SauceInfo& info) {
  return static_cast<SauceAspect>((info.flags >> 3) & 3);
}

// Where the art of a file of fileSize bytes ends before its trailer: the
// comment block when the record counts lines and "COMNT" stands where they
// begin (blockId, the bytes there), else the record. fileSize is at least
// a record's.
std::size_t SauceTrailerStart(std::size_t fileSize, std::uint8_t comments,
                              std::span<const std::uint8_t> blockId);

// The record ReadSauce found, with the comment lines of SauceCommentBlock
// (as many as it holds, at most ten) for a file of fileSize bytes.
SauceInfo SauceInfoOfRecord(std::size_t fileSize);

// The SAUCE record at the end of a file's bytes, with every comment line it
// counts. False, info untouched, when the last 128 bytes are not one.
bool ReadSauceBytes(std::span<const std::uint8_t> file, SauceInfo& info);
