/*
 * Serves a fixed list of host files as one flat, read-only directory. The constructor derives a
 * name for each host path and keeps both in vectors of the same order, so that a name's position
 * leads back to its path. Describe and Open make that lookup first and then reach the host file
 * through the helpers of the directory drive.
 */
#include "platform/host/drives/file_list_drive.h"

#include <algorithm>

#include "platform/host/drives/directory_drive.h"

FileListDrive::FileListDrive(std::vector<std::string> hostPaths)
    : hostPaths_(std::move(hostPaths)) {
  for (std::size_t i = 0; i < hostPaths_.size(); ++i) names_.push_back(NameOf(i, hostPaths_[i]));
}

// Numbered, so that namesakes from two directories stay apart, and with
// the extension that tells a pack's .KRV file (docs/quirks.md).
std::string FileListDrive::NameOf(std::size_t i, const std::string& hostPath) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
  const std::string file = hostPath.substr(hostPath.rfind('/') + 1);
  const std::size_t dot = file.rfind('.');
  std::string extension;
  // Without a dot the loop starts at the end and finds no extension. Other characters are skipped,
  // not counted: "x.c++1" as the first file gives "1.C1".
  for (std::size_t k = dot == std::string::npos ? file.size() : dot + 1;
       k < file.size() && extension.size() < 3; ++k) {
    const char c = file[k];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) extension.push_back(c);
    if (c >= 'a' && c <= 'z') extension.push_back(static_cast<char>(c - 'a' + 'A'));
  }
  const std::string number = std::to_string(i + 1);
  return extension.empty() ? number : number + "." + extension;
}

std::string FileListDrive::HostPath(const std::string& path) const {
  const auto found = std::find(names_.begin(), names_.end(), path);
  return found == names_.end() ? "" : hostPaths_[static_cast<std::size_t>(found - names_.begin())];
}

bool FileListDrive::List(const std::string& directory, std::vector<std::string>& names) {
  if (!directory.empty()) return false;
  names = names_;
  return true;
}

// Goes by the list alone; the host file is not looked at.
bool FileListDrive::Exists(const std::string& path) {
  return path.empty() || !HostPath(path).empty();
}

bool FileListDrive::Describe(const std::string& path, DriveEntry& entry) {
  if (path.empty()) {
    entry = DriveEntry{};
    entry.directory = entry.readOnly = true;
    return true;
  }
  const std::string hostPath = HostPath(path);
  // A listed path that is a directory on the host is refused, since this drive has no directory
  // but its root.
  if (hostPath.empty() || !DescribeHostPath(hostPath, entry) || entry.directory) return false;
  entry.readOnly = true;
  return true;
}

DriveFault FileListDrive::Open(const std::string& path, DriveAccess access,
                               std::unique_ptr<DriveFile>& file) {
  const std::string hostPath = HostPath(path);
  // The empty path is the root, which is there but cannot be opened as a file.
  if (hostPath.empty()) return path.empty() ? DriveFault::Denied : DriveFault::NotFound;
  if (access != DriveAccess::Read) return DriveFault::Denied;
  return OpenHostFile(hostPath, file);
}

DriveFault FileListDrive::Create(const std::string&, std::unique_ptr<DriveFile>&) {
  return DriveFault::Denied;
}
