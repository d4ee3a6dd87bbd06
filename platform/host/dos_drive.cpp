/*
 * Resolves DOS paths to host paths by matching each component against the short names of the host
 * directory reached so far, and describes host entries in DOS terms. Both resolvers take off the
 * drive, split the path and share one directory walk; the file resolver keeps the last component
 * back, since it need not exist. They start from Root, which StartDrive must set first. For the
 * host's own root directory that string is empty, so code that hands a bare directory to the host
 * puts "/" in its place.
 */
#include "platform/host/dos_drive.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include "platform/dos_names.h"

namespace {

std::string Root;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// DOS cuts a name to 8 characters and its extension to 3.
std::string ShortForm(std::string_view component) {
  std::string out;
  // The first dot splits the name, so "longfilename.text" becomes "LONGFILE.TEX". Without a dot,
  // npos is larger than 8 and the name is just cut at 8.
  const std::size_t dot = component.find('.');
  for (char c : component.substr(0, std::min<std::size_t>(dot, 8))) out.push_back(Upper(c));
  if (dot != std::string_view::npos) {
    out.push_back('.');
    for (char c : component.substr(dot + 1, 3)) out.push_back(Upper(c));
  }
  return out;
}

bool IsDirectory(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The host name that goes by a DOS name in a directory, or "" if none does.
std::string FindHostName(const std::string& hostDir, const std::string& dosName) {
  // A valid 8.3 name in capitals always holds its own name: every other host
  // name that comes to the same capitals sorts after it.
  struct stat info;
  // lstat also finds a link whose target is gone; such a link still holds its name in the
  // directory.
  if (IsShortName(dosName) && ::lstat((hostDir + "/" + dosName).c_str(), &info) == 0)
    return dosName;
  std::vector<HostEntry> entries;
  // An unreadable directory looks the same to the caller as one without the name.
  if (!ReadHostDirectory(hostDir, entries)) return "";
  for (const HostEntry& entry : entries)
    if (entry.dosName == dosName) return entry.hostName;
  return "";
}

// The parts are views into path, so the caller's text must outlive them.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t end = path.find_first_of("\\/");
    // A separator at the very front adds no part, so leading and doubled ones vanish: "\GAMES//A"
    // gives "GAMES" and "A".
    if (end != 0) parts.push_back(path.substr(0, end));
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return parts;
}

// Walks the directory components; "." stays and ".." never climbs above C:\.
DosError WalkDirectories(const std::vector<std::string_view>& parts, std::size_t count,
                         std::string& hostDir, bool& isRoot) {
  // Holds host names already matched, so ".." only drops the last one and needs no look at the
  // host. The outputs are set only when the whole walk succeeds.
  std::vector<std::string> stack;
  for (std::size_t i = 0; i < count; ++i) {
    if (parts[i] == ".") continue;
    if (parts[i] == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    std::string dir = Root;
    for (const std::string& name : stack) dir += "/" + name;
    const std::string hostName = FindHostName(dir, ShortForm(parts[i]));
    if (hostName.empty() || !IsDirectory(dir + "/" + hostName)) return DosPathNotFound;
    stack.push_back(hostName);
  }
  hostDir = Root;
  for (const std::string& name : stack) hostDir += "/" + name;
  isRoot = stack.empty();
  return DosOk;
}

// Takes the drive off a path: only C: exists.
bool StripDrive(std::string_view& path) {
  // What follows the colon is walked from the root with or without a separator: "C:GAMES" and
  // "C:\GAMES" are the same.
  if (path.size() >= 2 && path[1] == ':') {
    if (Upper(path[0]) != 'C') return false;
    path.remove_prefix(2);
  }
  return true;
}

std::uint32_t PackStamp(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  int year = local.tm_year + 1900;
  // The year has seven bits counted from 1980, so it ends at 2107. Times outside that range are
  // clamped to its first or last stamp.
  if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
  if (year > 2107) {
    year = 2107;
    local = std::tm{};
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
  }
  // For 2024-03-15 this is 44 << 9 | 3 << 5 | 15 = 22639. tm_mon counts from 0, DOS months from 1.
  const std::uint32_t date = (static_cast<std::uint32_t>(year - 1980) << 9) |
                             (static_cast<std::uint32_t>(local.tm_mon + 1) << 5) |
                             static_cast<std::uint32_t>(local.tm_mday);
  // Seconds are kept in steps of two to fit five bits: 13:45:30 gives 13 << 11 | 45 << 5 | 15 =
  // 28079.
  const std::uint32_t time = (static_cast<std::uint32_t>(local.tm_hour) << 11) |
                             (static_cast<std::uint32_t>(local.tm_min) << 5) |
                             static_cast<std::uint32_t>(local.tm_sec / 2);
  return date << 16 | time;
}

}  // namespace

void StartDrive() {
  char path[PATH_MAX];
  Root = ::getcwd(path, sizeof path) ? path : ".";
  if (Root == "/") Root.clear();  // so that Root + "/" + name stays one slash
}

DosError ResolveDosDirectory(std::string_view dosPath, std::string& hostDir, bool& isRoot) {
  if (!StripDrive(dosPath)) return DosPathNotFound;
  const std::vector<std::string_view> parts = Components(dosPath);
  return WalkDirectories(parts, parts.size(), hostDir, isRoot);
}

DosError ResolveDosFile(std::string_view dosPath, std::string& hostPath, bool& exists) {
  if (!StripDrive(dosPath)) return DosPathNotFound;
  const std::vector<std::string_view> parts = Components(dosPath);
  // A path ending in a separator names a directory, not a file. The test for no parts comes first,
  // as back() needs a text that is not empty.
  if (parts.empty() || dosPath.back() == '\\' || dosPath.back() == '/') return DosFileNotFound;
  std::string hostDir;
  bool isRoot;
  // The condition takes zero as success, so DosOk must stay zero.
  if (const DosError error = WalkDirectories(parts, parts.size() - 1, hostDir, isRoot)) return error;
  const std::string dosName = ShortForm(parts.back());
  const std::string hostName = FindHostName(hostDir, dosName);
  exists = !hostName.empty();
  hostPath = hostDir + "/" + (exists ? hostName : dosName);
  return DosOk;
}

bool ReadHostDirectory(const std::string& hostDir, std::vector<HostEntry>& entries) {
  DIR* dir = ::opendir(hostDir.empty() ? "/" : hostDir.c_str());
  if (!dir) return false;
  std::vector<std::string> names;
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name = item->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  // Names are assigned for the whole directory at once, and result i belongs to names[i]. The host
  // names may be moved out only after this call.
  const std::vector<std::string> dosNames = AssignShortNames(names);
  entries.clear();
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    entries.push_back({std::move(names[i]), dosNames[i]});
  return true;
}

bool DescribeHostEntry(const std::string& hostPath, std::string_view hostName, DosDirEntry& entry) {
  struct stat info;
  if (::stat(hostPath.empty() ? "/" : hostPath.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    entry.attributes = DosDirectory;
    entry.size = 0;
  } else if (S_ISREG(info.st_mode)) {
    entry.attributes = DosArchive;
    if (::access(hostPath.c_str(), W_OK) != 0) entry.attributes |= DosReadOnly;
    // The size field is a signed 32-bit number, so a 3 GB file shows as 2147483647 bytes and not
    // as a negative size.
    entry.size = static_cast<std::int32_t>(std::min<off_t>(info.st_size, INT32_MAX));
  } else {
    return false;
  }
  if (!hostName.empty() && hostName[0] == '.' && hostName != "." && hostName != "..")
    entry.attributes |= DosHidden;
  entry.stamp = PackStamp(info.st_mtime);
  return true;
}
