/*
 * Walks drive C: depth first, or pairs the command line's files with their last names, into one
 * flat list. The walk carries two paths side by side: the drive's own names, which read the
 * folders and name the pieces, and the DOS names, which sort and play them.
 */
#include "packview/shell/piece_list.h"

#include <algorithm>

#include "packview/shell/command_line.h"
#include "platform/dos/dos_drive.h"

namespace {

struct Found {
  DriveName name;
  bool directory;
};

void ListFolder(const std::string& drivePath, const std::string& dosPath, const std::string& name,
                std::vector<ListedPiece>& pieces) {
  std::vector<DriveName> names;
  // A folder that cannot be read adds nothing, and the walk goes on beside it.
  if (!ReadDriveDirectory(drivePath, names)) return;
  std::vector<Found> found;
  for (DriveName& entry : names) {
    DosDirEntry described;
    if (!DescribeDriveEntry(DriveChild(drivePath, entry.driveName), entry.driveName, described))
      continue;
    found.push_back({std::move(entry), (described.attributes & DosDirectory) != 0});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.directory != b.directory) return a.directory;
    return a.name.dosName < b.name.dosName;
  });
  for (const Found& f : found) {
    const std::string childDos = dosPath + f.name.dosName;
    const std::string childName = name.empty() ? f.name.driveName : name + "/" + f.name.driveName;
    if (f.directory) {
      ListFolder(DriveChild(drivePath, f.name.driveName), childDos + "\\", childName, pieces);
    } else if (childDos.size() <= 255) {
      // A DOS path over 255 characters does not fit the counted string, so its file is left out.
      pieces.push_back({CountedString<255>(childDos), childName});
    }
  }
}

std::string LastName(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  // ART/X.ANS gives X.ANS; without a slash npos + 1 wraps to 0 and the whole name stays.
  return trimmed.substr(trimmed.rfind('/') + 1);
}

}  // namespace

std::vector<ListedPiece> ListPieces() {
  std::vector<ListedPiece> pieces;
  if (FilesToPlay().empty()) {
    ListFolder("", "C:\\", "", pieces);
    return pieces;
  }
  // The files named, in their order (docs/quirks.md).
  for (std::size_t i = 0; i < FilesToPlay().size(); ++i)
    pieces.push_back({FilesToPlay()[i], LastName(PathsGiven()[i])});
  return pieces;
}
