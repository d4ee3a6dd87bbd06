/*
 * Serves the drive's calls from the index and unpacker of a PackReader. Lookups go to the
 * archive's listing, while Open asks the reader for the whole content and wraps it in a memory
 * file. In the other direction, HostFileSource turns an open drive file into the byte source such
 * a reader pulls from.
 */
#include "platform/host/drives/archive_drive.h"

#include "platform/host/drives/drive_stamps.h"
#include "platform/host/drives/memory_file.h"

namespace {

class DriveFileSource final : public ArchiveSource {
 public:
  explicit DriveFileSource(std::unique_ptr<DriveFile> file) : file_(std::move(file)) {}
  // Closes explicitly, so the source must be given a file; a null pointer would crash here.
  ~DriveFileSource() override { file_->Close(); }

  bool ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
              std::uint32_t& got) override {
    return file_->ReadAt(offset, buffer, count, got) == DriveFault::None;
  }
  // A failed query counts as size 0: ArchiveReader then skips nothing and takes seeks from the end
  // as seeks from 0.
  std::uint64_t Size() override {
    std::uint64_t size = 0;
    return file_->Size(size) == DriveFault::None ? size : 0;
  }

 private:
  std::unique_ptr<DriveFile> file_;
};

}  // namespace

std::unique_ptr<ArchiveSource> HostFileSource(std::unique_ptr<DriveFile> file) {
  return std::make_unique<DriveFileSource>(std::move(file));
}

ArchiveDrive::ArchiveDrive(std::unique_ptr<PackReader> archive) : archive_(std::move(archive)) {}

bool ArchiveDrive::List(const std::string& directory, std::vector<std::string>& names) {
  return archive_->Listing().Children(directory, names);
}

bool ArchiveDrive::Exists(const std::string& path) { return archive_->Find(path); }

bool ArchiveDrive::Describe(const std::string& path, DriveEntry& entry) {
  // Reset before the lookup, so a missing path returns false with a blank read-only entry, not the
  // caller's old values.
  entry = DriveEntry{};
  entry.readOnly = true;
  const ArchiveEntry* found = archive_->Find(path);
  if (!found) return false;
  entry.directory = found->directory;
  entry.size = found->size;
  // Without a stamp of its own an entry keeps the drive's earliest date
  // (docs/quirks.md).
  if (found->modified != 0) entry.modified = LocalStamp(static_cast<std::time_t>(found->modified));
  return true;
}

// The lookup comes first: writing to a missing name gives NotFound, to a listed one Denied. A
// failed unpack still returns None.
DriveFault ArchiveDrive::Open(const std::string& path, DriveAccess access,
                              std::unique_ptr<DriveFile>& file) {
  const ArchiveEntry* found = archive_->Find(path);
  if (!found) return DriveFault::NotFound;
  if (found->directory || access != DriveAccess::Read) return DriveFault::Denied;
  std::shared_ptr<const std::string> bytes;
  std::string why;
  // What cannot be unpacked opens as the line that says why (docs/quirks.md).
  if (!archive_->Unpack(*found, bytes, why)) bytes = std::make_shared<const std::string>(why);
  file = std::make_unique<MemoryFile>(std::move(bytes));
  return DriveFault::None;
}

DriveFault ArchiveDrive::Create(const std::string&, std::unique_ptr<DriveFile>&) {
  return DriveFault::Denied;
}
