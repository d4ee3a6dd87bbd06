/*
 * Lays out finished art files as bytes: the art, an end-of-file byte and a record of fixed size.
 * KrvFileBytes puts a header first and always ends in 128 record bytes, zero without fields, while
 * ArtFileBytes then returns the bare art.
 */
#include <algorithm>

#include "tools/krv_pack/krv_pack.h"

namespace {

constexpr char EndOfFile = 26;
constexpr std::size_t RecordSize = 128;

// Replaces width bytes by exactly width bytes, cutting or padding the text, so the offsets after
// it hold.
void Put(std::string& record, std::size_t offset, std::string_view text, std::size_t width) {
  record.replace(offset, width,
                 std::string(text.substr(0, width)) +
                     std::string(width - std::min(width, text.size()), ' '));
}

void PutLittleEndian(std::string& record, std::size_t offset, std::uint32_t value, int bytes) {
  // The low byte goes first: 300 in two bytes is 0x2C, 0x01.
  for (int i = 0; i < bytes; ++i) record[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string SauceRecordBytes(const SauceFields& fields, std::uint32_t fileSize) {
  // Bytes 104 to 127 are not written below and stay zero.
  std::string record(RecordSize, '\0');
  Put(record, 0, "SAUCE00", 7);
  Put(record, 7, fields.title, 35);
  Put(record, 42, fields.author, 20);
  Put(record, 62, fields.group, 20);
  Put(record, 82, fields.date, 8);
  PutLittleEndian(record, 90, fileSize, 4);
  record[94] = static_cast<char>(fields.dataType);
  record[95] = static_cast<char>(fields.fileType);
  for (int i = 0; i < 4; ++i) PutLittleEndian(record, 96 + 2 * i, fields.tinfo[i], 2);
  return record;  // no comments, no flags, no font name
}

std::string KrvFileBytes(const ArtSource& source) {
  std::string file = std::string(KrvHeader) + source.art;
  // Taken before the end-of-file byte is added, so the record counts header and art only.
  const auto size = static_cast<std::uint32_t>(file.size());
  file += EndOfFile;
  file += source.sauce ? SauceRecordBytes(*source.sauce, size) : std::string(RecordSize, '\0');
  return file;
}

std::string ArtFileBytes(const ArtSource& source) {
  if (!source.sauce) return source.art;
  return source.art + EndOfFile +
         SauceRecordBytes(*source.sauce, static_cast<std::uint32_t>(source.art.size()));
}
