#pragma once
// Archives made for a test, in memory, through libarchive's writer: zips
// and other formats with exactly the names, sizes and stamps a case needs.

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveItem {
  std::string name;  // stored as these bytes, whatever they are
  std::string bytes;
  bool directory = false;
  std::int64_t modified = 820454400;  // 1996-01-01 00:00 UTC
  bool symlink = false;               // a link to `bytes`
  bool utf8 = false;                  // a zip name flagged as UTF-8; else stored unflagged
  std::uint64_t zeros = 0;  // this many zero bytes after `bytes`, written a block at a time
};

// A 7z archive keeps its files in one solid stream, of LZMA or, quicker to
// write, deflate.
enum class ArchiveKind { Zip, ZipStored, SevenZip, SevenZipDeflated, TarGz };

std::string ArchiveBytes(const std::vector<ArchiveItem>& items,
                         ArchiveKind kind = ArchiveKind::Zip);
