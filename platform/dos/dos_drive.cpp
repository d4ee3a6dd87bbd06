#include "platform/dos/dos_drive.h"

#include <algorithm>
#include <climits>
#include <map>

#include "platform/dos/dos_names.h"
#include "platform/dos/dos_start.h"
#include "platform/seam/drive.h"

namespace {

// Every DOS name given in this run, by directory and host name: a name once
// given stays with its file, whatever is added to the directory later
// (docs/quirks.md).
std::map<std::string, std::map<std::string, std::string>> GivenNames;

// The last listing read of each directory: a file opened by its DOS name is
// looked up there, and the directory is read again only for a name it does
// not hold or whose file is gone (docs/quirks.md).
std::map<std::string, std::vector<DriveName>> Listings;

// The drive name in a listing that goes by dosName; "" if none does.
std::string NameIn(const std::vector<DriveName>& names, const std::string& dosName) {
  for (const DriveName& name : names)
    if (name.dosName == dosName) return name.driveName;
  return "";
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// DOS cuts a name to 8 characters and its extension to 3.
std::string ShortForm(std::string_view component) {
  std::string out;
  const std::size_t dot = component.find('.');
  for (char c : component.substr(0, std::min<std::size_t>(dot, 8))) out.push_back(Upper(c));
  if (dot != std::string_view::npos) {
    out.push_back('.');
    for (char c : component.substr(dot + 1, 3)) out.push_back(Upper(c));
  }
  return out;
}

bool IsDirectory(const std::string& path) {
  DriveEntry entry;
  return TheDrive().Describe(path, entry) && entry.directory;
}

// The drive name that goes by a DOS name in a directory, or "" if none does.
std::string FindDriveName(const std::string& directory, const std::string& dosName) {
  // A valid 8.3 name in capitals holds its own name unless a name given
  // earlier does: every other name that comes to the same capitals sorts
  // after it.
  const auto given = GivenNames.find(directory);
  const bool ownName = given == GivenNames.end() || [&] {
    const auto kept = given->second.find(dosName);
    return kept != given->second.end() && kept->second == dosName;
  }();
  if (ownName && IsShortName(dosName) && TheDrive().Exists(DriveChild(directory, dosName)))
    return dosName;
  if (const auto listed = Listings.find(directory); listed != Listings.end()) {
    std::string name = NameIn(listed->second, dosName);
    if (!name.empty() && TheDrive().Exists(DriveChild(directory, name))) return name;
  }
  std::vector<DriveName> names;
  if (!ReadDriveDirectory(directory, names)) return "";
  return NameIn(names, dosName);
}

std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t end = path.find_first_of("\\/");
    if (end != 0) parts.push_back(path.substr(0, end));
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return parts;
}

// Walks the directory components; "." stays and ".." never climbs above C:\.
DosError WalkDirectories(const std::vector<std::string_view>& parts, std::size_t count,
                         std::string& drivePath, bool& isRoot) {
  std::string directory;
  for (std::size_t i = 0; i < count; ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      directory = DriveParent(directory);
      continue;
    }
    const std::string name = FindDriveName(directory, ShortForm(parts[i]));
    if (name.empty() || !IsDirectory(DriveChild(directory, name))) return DosPathNotFound;
    directory = DriveChild(directory, name);
  }
  drivePath = directory;
  isRoot = directory.empty();
  return DosOk;
}

// Takes the drive off a path: only C: exists.
bool StripDrive(std::string_view& path) {
  if (path.size() >= 2 && path[1] == ':') {
    if (Upper(path[0]) != 'C') return false;
    path.remove_prefix(2);
  }
  return true;
}

// DOS stamps run from 1980-01-01 00:00:00 to 2107-12-31 23:59:58, in steps
// of two seconds; a time outside is taken as the nearest end.
std::uint32_t PackStamp(const DriveStamp& when) {
  if (when.year < 1980) return (1u << 5 | 1u) << 16;
  const DriveStamp last{2107, 12, 31, 23, 59, 58};
  const DriveStamp& stamp = when.year > 2107 ? last : when;
  const std::uint32_t date = (static_cast<std::uint32_t>(stamp.year - 1980) << 9) |
                             (static_cast<std::uint32_t>(stamp.month) << 5) |
                             static_cast<std::uint32_t>(stamp.day);
  const std::uint32_t time = (static_cast<std::uint32_t>(stamp.hour) << 11) |
                             (static_cast<std::uint32_t>(stamp.minute) << 5) |
                             static_cast<std::uint32_t>(stamp.second / 2);
  return date << 16 | time;
}

}  // namespace

void StartDosNames() {
  GivenNames.clear();
  Listings.clear();
}

std::string DriveChild(const std::string& directory, std::string_view name) {
  return directory.empty() ? std::string(name) : directory + "/" + std::string(name);
}

std::string DriveParent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

DosError ResolveDosDirectory(std::string_view dosPath, std::string& drivePath, bool& isRoot) {
  if (!StripDrive(dosPath)) return DosPathNotFound;
  const std::vector<std::string_view> parts = Components(dosPath);
  return WalkDirectories(parts, parts.size(), drivePath, isRoot);
}

DosError ResolveDosFile(std::string_view dosPath, std::string& drivePath, bool& exists) {
  if (!StripDrive(dosPath)) return DosPathNotFound;
  const std::vector<std::string_view> parts = Components(dosPath);
  if (parts.empty() || dosPath.back() == '\\' || dosPath.back() == '/') return DosFileNotFound;
  std::string directory;
  bool isRoot;
  if (const DosError error = WalkDirectories(parts, parts.size() - 1, directory, isRoot))
    return error;
  const std::string dosName = ShortForm(parts.back());
  const std::string name = FindDriveName(directory, dosName);
  exists = !name.empty();
  drivePath = DriveChild(directory, exists ? name : dosName);
  return DosOk;
}

bool ReadDriveDirectory(const std::string& directory, std::vector<DriveName>& names) {
  std::vector<std::string> listed;
  if (!TheDrive().List(directory, listed)) return false;
  std::map<std::string, std::string>& given = GivenNames[directory];
  const std::vector<std::string> dosNames = AssignShortNames(listed, given);
  // A file gone gives its name up, as on DOS.
  given.clear();
  names.clear();
  names.reserve(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    given.emplace(listed[i], dosNames[i]);
    names.push_back({std::move(listed[i]), dosNames[i]});
  }
  Listings[directory] = names;
  return true;
}

bool DescribeDriveEntry(const std::string& path, std::string_view name, DosDirEntry& entry) {
  DriveEntry found;
  if (!TheDrive().Describe(path, found)) return false;
  if (found.directory) {
    entry.attributes = DosDirectory;
    entry.size = 0;
  } else {
    entry.attributes = DosArchive;
    if (found.readOnly) entry.attributes |= DosReadOnly;
    entry.size = static_cast<std::int32_t>(std::min<std::uint64_t>(found.size, INT32_MAX));
  }
  // The host's own way of hiding a name.
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") entry.attributes |= DosHidden;
  entry.stamp = PackStamp(found.modified);
  return true;
}
