/*
 * Turns paths of the host into the drive the program sees, in two steps. LookAtHostPath finds out
 * what a path is and keeps the directory or archive it opened; UseDirectoryDrive or
 * UseArchiveDrive then takes that object over and puts it in place. Each of the two therefore
 * needs a successful look of its own kind first. Plain files leave nothing behind and go by their
 * paths to UseFileListDrive.
 */
#include "platform/seam/host_paths.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/archive_reader.h"
#include "platform/host/drives/directory_drive.h"
#include "platform/host/drives/file_list_drive.h"

namespace fs = std::filesystem;

namespace {

// Filled by a look and emptied by the matching Use call. A look that fails, or finds another kind,
// leaves an earlier find as it was.
std::unique_ptr<DirectoryDrive> FoundDirectory;
std::unique_ptr<ArchiveReader> FoundArchive;
std::unique_ptr<Drive> PathsDrive;

const char* FaultText(DriveFault fault) {
  switch (fault) {
    case DriveFault::NotFound:
      return "no such file";
    case DriveFault::TooManyOpen:
      return "too many open files";
    case DriveFault::Denied:
      return "permission denied";
    default:
      return "cannot be read";
  }
}

}  // namespace

// A path is refused unless it can be read as what it is (docs/quirks.md).
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why) {
  // With an error_code a failure comes back as a value instead of an exception. The status is that
  // of a link's target, not of the link.
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    why = error.message();
    return false;
  }
  if (fs::is_directory(status)) {
    // A directory that cannot be listed would show as an empty pack.
    fs::directory_iterator listing(path, error);
    // The listing is opened only as a test; the drive is built from the path afterwards.
    if (error) {
      why = error.message();
      return false;
    }
    FoundDirectory = std::make_unique<DirectoryDrive>(path);
    kind = HostPathKind::Directory;
    return true;
  }
  // Pipes and devices are turned away before the open below, since opening a pipe can wait for its
  // other end.
  if (!fs::is_regular_file(status)) {
    why = "not a file or a directory";
    return false;
  }
  std::unique_ptr<DriveFile> file;
  if (const DriveFault fault = OpenHostFile(path, file); fault != DriveFault::None) {
    why = FaultText(fault);
    return false;
  }
  auto archive = std::make_unique<ArchiveReader>(HostFileSource(std::move(file)));
  switch (archive->Open(why)) {
    // An ordinary file is a success: the reader is dropped on return and only the kind is
    // reported.
    case ArchiveOpening::NotAnArchive:
      kind = HostPathKind::File;
      return true;
    case ArchiveOpening::Damaged:
      // Open has put its own reason in why, which is kept behind the prefix.
      why = "a damaged archive: " + why;
      return false;
    case ArchiveOpening::OverLimit:
      why = "an archive over the limit: " + why;
      return false;
    case ArchiveOpening::Opened:
      break;
  }
  FoundArchive = std::move(archive);
  kind = HostPathKind::Archive;
  return true;
}

// The 1 replaces a value already set. The call must come before the setting is read, as StartHost
// reads KRV_FRONTEND.
void ChooseSetting(const char* name, const char* value) { ::setenv(name, value, 1); }

// The directory is drive C: by its own descriptor: the working directory is
// never changed (docs/quirks.md).
void UseDirectoryDrive() {
  // The move empties FoundDirectory, so each call needs a new look that found a directory.
  PathsDrive = std::move(FoundDirectory);
  UseDrive(*PathsDrive);
}

void UseArchiveDrive() {
  // The drive takes the opened reader over, so the archive is not opened a second time here.
  PathsDrive = std::make_unique<ArchiveDrive>(std::move(FoundArchive));
  UseDrive(*PathsDrive);
}

// The names keep the order of the paths: names[i] belongs to paths[i].
std::vector<std::string> UseFileListDrive(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < paths.size(); ++i)
    names.push_back(FileListDrive::NameOf(i, paths[i]));
  PathsDrive = std::make_unique<FileListDrive>(paths);
  UseDrive(*PathsDrive);
  return names;
}
