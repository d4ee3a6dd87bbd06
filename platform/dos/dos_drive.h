#pragma once
// Drive C: as DOS sees it: DOS paths resolved to the drive's paths,
// component by component and without regard to case, and the drive's
// entries described as DOS directory entries.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_services.h"

// The drive path a DOS directory path names ("" and "C:\" the root).
DosError ResolveDosDirectory(std::string_view dosPath, std::string& drivePath, bool& isRoot);

// The drive path of a DOS file path. When the last component does not
// exist, drivePath is where it would be created (under its DOS name) and
// exists is false; a missing directory on the way is DosPathNotFound.
DosError ResolveDosFile(std::string_view dosPath, std::string& drivePath, bool& exists);

struct DriveName {
  std::string driveName;
  std::string dosName;
};

// Every name in a drive directory with the DOS name it goes by, read from
// the drive each time; the listing is kept for the lookups of DOS names.
bool ReadDriveDirectory(const std::string& directory, std::vector<DriveName>& names);

// The DOS view of a drive entry. False for anything that is not a regular
// file or a directory.
bool DescribeDriveEntry(const std::string& path, std::string_view name, DosDirEntry& entry);

// A name in a drive directory, and the directory that holds a drive path
// ("" for one at the root).
std::string DriveChild(const std::string& directory, std::string_view name);
std::string DriveParent(const std::string& path);
