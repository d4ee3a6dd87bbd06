/*
 * Runs the directory search and answers questions about names and the current directory.
 * DosFindFirst reads and filters the whole directory at once and keeps the sorted matches in the
 * caller's DosSearch. DosFindNext then only steps through that list, so it must be given the same
 * object.
 */
#include <algorithm>

#include "platform/dos/dos_drive.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/dos_services.h"

namespace {

// Only the hidden, system and directory bits can keep an entry out.
bool Wanted(std::uint8_t entryAttributes, std::uint8_t searchAttributes) {
  constexpr std::uint8_t Excluding = DosHidden | DosSystem | DosDirectory;
  // A hidden directory (0x12) searched for with 0x10 leaves 0x02 and is kept out.
  return (entryAttributes & Excluding & ~searchAttributes) == 0;
}

}  // namespace

DosError DosFindFirst(std::string_view pattern, std::uint8_t attributes, DosSearch& search) {
  // Cleared before anything can fail, so after an error DosFindNext finds an empty list.
  search = DosSearch{};
  // The separator stays with the directory: "C:\ART\*.KRV" splits into "C:\ART\" and "*.KRV".
  const std::size_t split = pattern.find_last_of("\\/:");
  const std::string_view directory =
      split == std::string_view::npos ? std::string_view{} : pattern.substr(0, split + 1);
  const std::string_view names = pattern.substr(directory.size());

  std::string driveDir;
  bool isRoot;
  if (const DosError error = ResolveDosDirectory(directory, driveDir, isRoot)) return error;
  std::vector<DriveName> entries;
  if (!ReadDriveDirectory(driveDir, entries)) return DosPathNotFound;

  std::vector<DosDirEntry>& matches = search.matches;
  for (const DriveName& listed : entries) {
    DosDirEntry entry;
    // The order matters: the name test spares the drive a query, and the attributes are filled in
    // before Wanted reads them.
    if (!MatchesDosPattern(names, listed.dosName) ||
        !DescribeDriveEntry(DriveChild(driveDir, listed.driveName), listed.driveName, entry) ||
        !Wanted(entry.attributes, attributes))
      continue;
    entry.name = std::string_view(listed.dosName);
    entry.driveName = listed.driveName;
    matches.push_back(entry);
  }
  std::sort(matches.begin(), matches.end(), [](const DosDirEntry& a, const DosDirEntry& b) {
    return a.name.View() < b.name.View();
  });
  // Below the root the directory itself and its parent come first, as "."
  // and "..".
  if (!isRoot && (attributes & DosDirectory)) {
    const std::string parent = DriveParent(driveDir);
    // Each is inserted at the front, so the parent goes first for "." to end up ahead of it.
    for (const auto& [name, path] : {std::pair{"..", parent}, std::pair{".", driveDir}}) {
      DosDirEntry entry;
      if (MatchesDosPattern(names, name) && DescribeDriveEntry(path, name, entry)) {
        entry.name = name;
        entry.driveName = name;
        matches.insert(matches.begin(), entry);
      }
    }
  }
  // The first match is delivered by the same step as the later ones, which also reports an empty
  // list.
  return DosFindNext(search);
}

DosError DosFindNext(DosSearch& search) {
  // At the end, found keeps the last match and further calls give the same answer.
  if (search.next == search.matches.size()) return DosNoMoreFiles;
  search.found = search.matches[search.next++];
  return DosOk;
}

DosError DosCurrentDirectory(std::uint8_t drive, CountedString<80>& directory) {
  if (drive != 0 && drive != 3) return DosInvalidDrive;
  directory = "C:\\";
  return DosOk;
}

DosError DosDriveName(std::string_view path, std::string& name) {
  std::string drivePath;
  bool exists;
  if (const DosError error = ResolveDosFile(path, drivePath, exists)) return error;
  if (!exists) return DosFileNotFound;
  // Without a slash rfind gives npos, which plus one is 0, so the whole path is the name.
  name = drivePath.substr(drivePath.rfind('/') + 1);
  return DosOk;
}
