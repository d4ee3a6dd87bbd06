#pragma once
// Drive C: on a host directory: the drive's paths are host paths below it.
// Every host file call of the DOS layer is made here.

#include <memory>
#include <string>

#include "platform/seam/drive.h"

// Host paths as the drives made of the files a user names (an archive, the
// files on a command line) read them: a regular file opened for reading, links
// followed, and what DescribeHostPath tells of a file or directory.
DriveFault OpenHostFile(const std::string& hostPath, std::unique_ptr<DriveFile>& file);
bool DescribeHostPath(const std::string& hostPath, DriveEntry& entry);

class DirectoryDrive final : public Drive {
 public:
  // The host directory root (by default the one the process works in at
  // this moment), held open for the whole run: every later call is made
  // relative to it, so that the drive stays the directory it was, wherever
  // its path leads later.
  explicit DirectoryDrive(const std::string& root = ".");
  ~DirectoryDrive() override;
  DirectoryDrive(const DirectoryDrive&) = delete;
  DirectoryDrive& operator=(const DirectoryDrive&) = delete;

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access,
                  std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

 private:
  // The directory that holds path, opened through directories of its own
  // (never a link) from the root, and the last component's name; -1 and
  // errno when there is none.
  int OpenDirectoryOf(const std::string& path, std::string& name) const;

  int root_;
};
