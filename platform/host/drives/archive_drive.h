#pragma once
// Drive C: on an archive, read-only: its folders are directories, its files
// are unpacked into memory when opened, and nothing is ever written. A file
// over the archive's limits, or one that cannot be unpacked, opens as the
// one line that says why, so that it shows that line where it would play.

#include <memory>
#include <string>

#include "platform/host/drives/pack_reader.h"
#include "platform/seam/drive.h"

// The archive's bytes read through a file opened on the drive of the host.
std::unique_ptr<ArchiveSource> HostFileSource(std::unique_ptr<DriveFile> file);

class ArchiveDrive final : public Drive {
 public:
  // An archive that was opened (ArchiveOpening::Opened).
  explicit ArchiveDrive(std::unique_ptr<PackReader> archive);

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access,
                  std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

 private:
  std::unique_ptr<PackReader> archive_;
};
