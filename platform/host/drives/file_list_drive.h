#pragma once
// Drive C: holding only the files named on a command line, read-only, at
// its root: file i (from 0) under a name of its number from 1 and its
// extension, so that the names keep the order given and every one of them
// is a valid 8.3 name of its own.

#include <string>
#include <vector>

#include "platform/seam/drive.h"

class FileListDrive final : public Drive {
 public:
  explicit FileListDrive(std::vector<std::string> hostPaths);

  // "3.ANS" for the third file, /art/piece.ans; the extension is the
  // first three letters or digits after the last dot of the file's name,
  // in capitals.
  static std::string NameOf(std::size_t i, const std::string& hostPath);

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access,
                  std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

 private:
  // The host path of a name at the root; empty for any other.
  std::string HostPath(const std::string& path) const;

  std::vector<std::string> hostPaths_;
  std::vector<std::string> names_;
};
