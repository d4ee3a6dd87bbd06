#pragma once
// Drive C: on a host directory: DOS paths resolved to host paths, component
// by component and without regard to case, and host entries described as
// DOS directory entries.

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_services.h"

// C:\ is the host directory the program runs in.
void StartDrive();

// The host directory a DOS directory path names ("" and "C:\" the root).
DosError ResolveDosDirectory(std::string_view dosPath, std::string& hostDir, bool& isRoot);

// The host path of a DOS file path. When the last component does not exist,
// hostPath is where it would be created (under its DOS name) and exists is
// false; a missing directory on the way is DosPathNotFound.
DosError ResolveDosFile(std::string_view dosPath, std::string& hostPath, bool& exists);

struct HostEntry {
  std::string hostName;
  std::string dosName;
};

// Every name in a host directory with the DOS name it goes by.
bool ReadHostDirectory(const std::string& hostDir, std::vector<HostEntry>& entries);

// The DOS view of a host entry (links followed). False for anything that is
// not a regular file or a directory, and for broken links.
bool DescribeHostEntry(const std::string& hostPath, std::string_view hostName, DosDirEntry& entry);
