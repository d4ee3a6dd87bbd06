#include "packview/shell/art_file_kind.h"

#include <array>

#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_info.h"
#include "platform/dos/dos_services.h"

namespace {

// As much as the formats look at to tell one from another.
constexpr std::uint32_t HeadSize = 4096;

}  // namespace

ArtKind ArtFileKind(const CountedString<255>& path) {
  DosHandle file;
  if (DosOpen(path.View(), DosAccess::Read, file) != DosOk) return {ArtFormat::Character, "ANSI"};
  std::array<std::uint8_t, HeadSize> head;
  std::uint32_t size = 0, got = 0;
  const bool read =
      DosFileSize(file, size) == DosOk && DosRead(file, head.data(), HeadSize, got) == DosOk;
  DosClose(file);
  if (!read) return {ArtFormat::Character, "ANSI"};
  // What opens at another size than the listing gave is not the file but
  // the drive's line in its place (a file too large or damaged to unpack),
  // or a file that changed since: text either way (docs/quirks.md).
  if (DosSearch search; DosFindFirst(path.View(), 0, search) == DosOk && search.found.size >= 0 &&
                        static_cast<std::uint32_t>(search.found.size) != size)
    return {ArtFormat::Character, "text"};
  SauceInfo sauce;
  const bool found = ReadSauce(CountedString<80>(path.View())) && size >= SauceRecordSize;
  if (found) sauce = SauceInfoOfRecord(size);
  return IdentifyArt(path.View(), std::span<const std::uint8_t>(head.data(), got),
                     found ? &sauce : nullptr);
}

CountedString<255> NotPlayedLine(const ArtKind& kind) {
  CountedString<255> line("Not played: ");
  line.Append(kind.description);
  line.Append(", not art.");
  return line;
}
