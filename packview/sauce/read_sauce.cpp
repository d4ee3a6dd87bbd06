// The SAUCE trailer of a file: the record in its last 128 bytes and the
// comment block before it.

#include <algorithm>

#include "packview/sauce/sauce.h"
#include "platform/dos/dos_services.h"

std::array<std::uint8_t, SauceRecordSize> SauceRecord;
std::array<std::uint8_t, SauceCommentBlockSize> SauceCommentBlock;

namespace {

constexpr std::string_view SauceIdText = "SAUCE";
constexpr std::uint32_t CommentLineSize = SauceCommentLineSize;
constexpr std::uint32_t CommentIdSize = SauceCommentId.size();

void ClearBuffers() {
  SauceRecord.fill(0);
  SauceCommentBlock.fill(0);
}

// The block starts Comments lines and its identifier before the record.
// Where the file is too short for it the block stays zero; what the read
// yields is taken as it comes, the identifier unchecked, and with few lines
// the record is read again into the block (docs/quirks.md).
void ReadCommentBlock(DosHandle file, std::uint8_t comments) {
  const std::uint32_t n = comments * CommentLineSize + CommentIdSize + SauceRecordSize;
  std::uint32_t position;
  if (DosSeek(file, -static_cast<std::int32_t>(n), DosSeekFrom::End, position) != DosOk) return;
  const std::uint32_t count = std::min<std::uint32_t>(n, SauceCommentBlockSize);
  std::uint32_t got;
  DosRead(file, SauceCommentBlock.data(), count, got);
}

bool ReadTrailer(DosHandle file) {
  std::uint32_t position;
  if (DosSeek(file, -static_cast<std::int32_t>(SauceRecordSize), DosSeekFrom::End, position) !=
      DosOk)
    return false;
  std::uint32_t got;
  if (DosRead(file, SauceRecord.data(), SauceRecordSize, got) != DosOk || got < SauceRecordSize)
    return false;
  if (SauceFieldBytes(SauceId) != SauceIdText) return false;
  if (const std::uint8_t comments = SauceRecord[SauceComments.offset]; comments != 0)
    ReadCommentBlock(file, comments);
  return true;
}

}  // namespace

void StartSauce() { ClearBuffers(); }

bool ReadSauce(const CountedString<80>& name) {
  ClearBuffers();
  if (name.Empty()) return false;
  DosHandle file;
  if (DosOpen(name.View(), DosAccess::Read, file) != DosOk) return false;
  const bool found = ReadTrailer(file);
  DosClose(file);
  return found;
}
