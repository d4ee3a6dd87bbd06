#pragma once
// The SAUCE reader: the 128-byte trailer record of a named file and the
// comment block before it, kept program-wide for the information panel.
// Bytes are kept as stored; nothing is converted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pc/counted_string.h"

inline constexpr std::size_t SauceRecordSize = 128;
// "COMNT" and ten 64-byte comment lines.
inline constexpr std::size_t SauceCommentBlockSize = 645;
inline constexpr std::size_t SauceCommentLineSize = 64;
inline constexpr std::string_view SauceCommentId = "COMNT";

extern std::array<std::uint8_t, SauceRecordSize> SauceRecord;
extern std::array<std::uint8_t, SauceCommentBlockSize> SauceCommentBlock;

// A field of SauceRecord: where it starts and how many bytes it spans.
struct SauceField {
  std::size_t offset, width;
};

inline constexpr SauceField SauceId{0, 5};
inline constexpr SauceField SauceVersion{5, 2};
inline constexpr SauceField SauceTitle{7, 35};
inline constexpr SauceField SauceAuthor{42, 20};
inline constexpr SauceField SauceGroup{62, 20};
inline constexpr SauceField SauceDate{82, 8};  // CCYYMMDD
inline constexpr SauceField SauceDataType{94, 1};
inline constexpr SauceField SauceFileType{95, 1};
inline constexpr SauceField SauceComments{104, 1};  // 64-byte comment lines
inline constexpr SauceField SauceFlags{105, 1};     // bit 0 of character art: iCE colours

// The bytes of a field as they stand in SauceRecord.
inline std::string_view SauceFieldBytes(SauceField field) {
  return {reinterpret_cast<const char*>(SauceRecord.data()) + field.offset, field.width};
}

// Both buffers zeroed.
void StartSauce();

// Reads the trailer of the named file into SauceRecord and its comment block
// into SauceCommentBlock, both zeroed first. True when the last 128 bytes of
// the file begin with "SAUCE". Never fails otherwise: what cannot be opened,
// positioned or read gives false, or leaves the comment block as far as it
// arrived.
bool ReadSauce(const CountedString<80>& name);
