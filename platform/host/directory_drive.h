#pragma once
// Drive C: on a host directory: the drive's paths are host paths below it.
// Every host file call of the DOS layer is made here.

#include <string>

#include "platform/drive.h"

class DirectoryDrive final : public Drive {
 public:
  // The directory the process works in at this moment.
  DirectoryDrive();

  bool List(const std::string& directory, std::vector<std::string>& names) override;
  bool Exists(const std::string& path) override;
  bool Describe(const std::string& path, DriveEntry& entry) override;
  DriveFault Open(const std::string& path, DriveAccess access,
                  std::unique_ptr<DriveFile>& file) override;
  DriveFault Create(const std::string& path, std::unique_ptr<DriveFile>& file) override;

 private:
  std::string HostPath(const std::string& path) const;

  std::string root_;
};
