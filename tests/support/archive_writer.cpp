/*
 * Builds an archive in memory: the kind picks libarchive's format, compression and filter, then
 * each item goes out as a header followed by its data. Append collects libarchive's output in the
 * string and Check turns its failures into exceptions. The format must be settled before the
 * archive is opened, and the string is complete only after the close.
 */
#include "tests/support/archive_writer.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Returning the full length tells libarchive that the whole block was taken.
la_ssize_t Append(archive*, void* data, const void* buffer, size_t length) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), length);
  return static_cast<la_ssize_t>(length);
}

// The codes fall as they get worse: a warning (-20) passes, a failure (-25) or fatal error (-30)
// throws.
void Check(archive* a, int result) {
  if (result < ARCHIVE_WARN) throw std::runtime_error(archive_error_string(a));
}

}  // namespace

std::string ArchiveBytes(const std::vector<ArchiveItem>& items, ArchiveKind kind) {
  std::string out;
  archive* a = archive_write_new();
  switch (kind) {
    case ArchiveKind::Zip:
      Check(a, archive_write_set_format_zip(a));
      break;
    case ArchiveKind::ZipStored:
      Check(a, archive_write_set_format_zip(a));
      Check(a, archive_write_set_format_option(a, "zip", "compression", "store"));
      break;
    case ArchiveKind::SevenZip:
      Check(a, archive_write_set_format_7zip(a));
      break;
    case ArchiveKind::SevenZipDeflated:
      Check(a, archive_write_set_format_7zip(a));
      Check(a, archive_write_set_format_option(a, "7zip", "compression", "deflate"));
      break;
    case ArchiveKind::TarGz:
      Check(a, archive_write_set_format_pax_restricted(a));
      Check(a, archive_write_add_filter_gzip(a));
      break;
  }
  // 1 leaves the last block unpadded, so the string ends where the archive does.
  archive_write_set_bytes_in_last_block(a, 1);
  Check(a, archive_write_open(a, &out, nullptr, Append, nullptr));
  for (const ArchiveItem& item : items) {
    archive_entry* e = archive_entry_new();
    archive_entry_copy_pathname(e, item.name.c_str());
    archive_entry_set_mtime(e, item.modified, 0);
    if (item.symlink) {
      archive_entry_set_filetype(e, AE_IFLNK);
      archive_entry_set_perm(e, 0777);
      archive_entry_copy_symlink(e, item.bytes.c_str());
    } else {
      archive_entry_set_filetype(e, item.directory ? AE_IFDIR : AE_IFREG);
      archive_entry_set_perm(e, item.directory ? 0755 : 0644);
      // The header carries the size ahead of the data, so it counts the zeros too: 3 bytes and 5
      // zeros make 8.
      archive_entry_set_size(e, item.directory
                                    ? 0
                                    : static_cast<la_int64_t>(item.bytes.size() + item.zeros));
    }
    {
      // The zip writer flags a name as UTF-8 when the locale's characters are.
      static const locale_t utf8 =
          newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
      const locale_t previous = item.utf8 ? uselocale(utf8) : static_cast<locale_t>(nullptr);
      // The result is held until the thread's locale is restored, since Check may throw.
      const int written = archive_write_header(a, e);
      if (item.utf8) uselocale(previous);
      Check(a, written);
    }
    if (!item.directory && !item.symlink && !item.bytes.empty())
      archive_write_data(a, item.bytes.data(), item.bytes.size());
    static const std::string block(1 << 20, '\0');
    // 2,500,000 zeros go out as two blocks of 1,048,576 and one of 402,848.
    for (std::uint64_t left = item.zeros; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
      archive_write_data(a, block.data(), n);
      left -= n;
    }
    archive_entry_free(e);
  }
  Check(a, archive_write_close(a));
  archive_write_free(a);
  return out;
}
