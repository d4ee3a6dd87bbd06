// A SAUCE record's fields taken apart, from the program-wide record or from
// a file's bytes.

#include "packview/sauce/sauce_info.h"

#include <algorithm>
#include <string_view>

#include "packview/sauce/sauce.h"

namespace {

constexpr std::size_t FileSizeOffset = 90;
constexpr std::size_t TInfoOffset = 96;
constexpr std::size_t FontNameOffset = 106;
constexpr std::size_t FontNameSize = 22;

// The low byte stands first in the file, so the loop starts at the last one: 0x50 0x01 gives 0x01,
// then 0x150, which is 336. Four bytes are the most that fit.
std::uint32_t Little(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

bool IsComnt(std::span<const std::uint8_t> bytes) {
  // The size is tested first because the comparison reads as many bytes as the mark has, and a
  // caller may pass an empty span.
  return bytes.size() >= SauceCommentId.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), SauceCommentId.size()) ==
             SauceCommentId;
}

SauceInfo FieldsOf(const std::uint8_t* record) {
  SauceInfo info;
  info.dataType = record[SauceDataType.offset];
  info.fileType = record[SauceFileType.offset];
  info.fileSize = Little(record + FileSizeOffset, 4);
  for (int i = 0; i < 4; ++i)
    info.tInfo[i] = static_cast<std::uint16_t>(Little(record + TInfoOffset + 2 * i, 2));
  info.flags = record[SauceFlags.offset];
  const auto* name = reinterpret_cast<const char*>(record + FontNameOffset);
  // A name that fills all 22 bytes has no zero after it; find then stops at the field's end, which
  // is the record's too.
  info.fontName.assign(name, std::find(name, name + FontNameSize, '\0'));
  return info;
}

// The lines after "COMNT" in block, as many as it holds up to count.
std::vector<std::string> LinesOf(std::span<const std::uint8_t> block, std::size_t count) {
  std::vector<std::string> lines;
  if (!IsComnt(block)) return lines;
  // IsComnt has made sure of the five bytes taken off here. The division drops a line cut short: 5
  // + 100 bytes hold one line of 64.
  const std::size_t held = (block.size() - SauceCommentId.size()) / SauceCommentLineSize;
  for (std::size_t i = 0; i < std::min(count, held); ++i) {
    const auto* line = reinterpret_cast<const char*>(block.data()) + SauceCommentId.size() +
                       i * SauceCommentLineSize;
    lines.emplace_back(line, SauceCommentLineSize);
  }
  return lines;
}

}  // namespace

// A count that "COMNT" does not confirm is taken to be wrong (docs/quirks.md).
std::size_t SauceTrailerStart(std::size_t fileSize, std::uint8_t comments,
                              std::span<const std::uint8_t> blockId) {
  const std::size_t record = fileSize - SauceRecordSize;
  const std::size_t block = SauceCommentId.size() + std::size_t{comments} * SauceCommentLineSize;
  // Two lines make a block of 5 + 2 * 64 = 133 bytes. With the record at offset 100 the
  // subtraction below would wrap round, so the size is tested before it.
  if (comments == 0 || block > record || !IsComnt(blockId)) return record;
  return record - block;
}

SauceInfo SauceInfoOfRecord(std::size_t fileSize) {
  SauceInfo info = FieldsOf(SauceRecord.data());
  const std::uint8_t comments = SauceRecord[SauceComments.offset];
  info.artEnd = SauceTrailerStart(fileSize, comments, SauceCommentBlock);
  // Equal offsets mean that no block was confirmed. A caller that passes SauceRecordSize as
  // fileSize gets artEnd 0 and no lines, only the fields.
  if (info.artEnd < fileSize - SauceRecordSize)
    info.comments = LinesOf(SauceCommentBlock, comments);
  return info;
}

bool ReadSauceBytes(std::span<const std::uint8_t> file, SauceInfo& info) {
  if (file.size() < SauceRecordSize) return false;
  const std::uint8_t* record = file.data() + file.size() - SauceRecordSize;
  if (std::string_view(reinterpret_cast<const char*>(record), SauceId.width) != "SAUCE")
    return false;
  info = FieldsOf(record);
  const std::uint8_t comments = record[SauceComments.offset];
  const std::size_t recordStart = file.size() - SauceRecordSize;
  const std::size_t block = SauceCommentId.size() + std::size_t{comments} * SauceCommentLineSize;
  // The span has to begin where "COMNT" is expected. For a count too large for the file it is
  // empty, and SauceTrailerStart falls back to the record.
  const auto blockBytes =
      block <= recordStart ? file.subspan(recordStart - block, block) : file.first(0);
  info.artEnd = SauceTrailerStart(file.size(), comments, blockBytes);
  if (info.artEnd < recordStart) info.comments = LinesOf(blockBytes, comments);
  return true;
}
