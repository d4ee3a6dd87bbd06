#pragma once
// Drive C: on a fresh temporary directory for one test: the process works in
// it while the test runs and the DOS services are started on it.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/dos/dos_services.h"
#include "platform/seam/drive.h"
#include "platform/host/drives/directory_drive.h"
#include "tests/support/program_run.h"

class TempDrive {
 public:
  TempDrive() : home_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.Path());
    drive_.emplace();
    UseDrive(*drive_);
    StartDos();
  }
  TempDrive(const TempDrive&) = delete;
  ~TempDrive() { std::filesystem::current_path(home_); }

  const std::string& Path() const { return dir_.Path(); }

  // A host file under the drive's root, written whole.
  void Write(const std::string& name, const std::string& bytes) const {
    WriteFileBytes(dir_.Path() + "/" + name, bytes);
  }

 private:
  TempDir dir_;
  std::filesystem::path home_;
  std::optional<DirectoryDrive> drive_;
};
