#include "platform/host/drives/directory_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/host/drives/drive_stamps.h"

namespace {

DriveFault FaultOf(int error) {
  switch (error) {
    case ENOENT:
      return DriveFault::NotFound;
    case ENOTDIR:
      return DriveFault::NoDirectory;
    case EMFILE:
    case ENFILE:
      return DriveFault::TooManyOpen;
    default:
      return DriveFault::Denied;
  }
}

// The host's words for what went wrong, kept for the run-time error report.
DriveFault Failed(DriveFault fault, int error) {
  TellDriveFault(std::strerror(error));
  return fault;
}

DriveFault Failed(int error) { return Failed(FaultOf(error), error); }

class HostFile : public DriveFile {
 public:
  explicit HostFile(int fd) : fd_(fd) {}
  ~HostFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  DriveFault ReadAt(std::uint64_t offset, void* buffer, std::uint32_t count,
                    std::uint32_t& got) override {
    got = 0;
    while (got < count) {
      const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + got, count - got,
                                static_cast<off_t>(offset + got));
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        return Failed(errno == EBADF ? DriveFault::Denied : DriveFault::ReadFailed, errno);
      }
      got += static_cast<std::uint32_t>(n);
    }
    return DriveFault::None;
  }

  DriveFault WriteAt(std::uint64_t offset, const void* buffer, std::uint32_t count) override {
    for (std::uint32_t done = 0; done < count;) {
      const ssize_t n = ::pwrite(fd_, static_cast<const char*>(buffer) + done, count - done,
                                 static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) return Failed(DriveFault::WriteFailed, ENOSPC);
      if (n < 0)
        return Failed(errno == EBADF ? DriveFault::Denied : DriveFault::WriteFailed, errno);
      done += static_cast<std::uint32_t>(n);
    }
    return DriveFault::None;
  }

  DriveFault Size(std::uint64_t& size) override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return Failed(DriveFault::ReadFailed, errno);
    size = static_cast<std::uint64_t>(info.st_size);
    return DriveFault::None;
  }

  DriveFault Close() override {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? DriveFault::None : Failed(DriveFault::WriteFailed, errno);
  }

 protected:
  int fd_;
};

// A file made anew under a temporary name beside the one it replaces, and
// renamed over it only once it is complete and on the disk: the name holds
// the old file or the whole new one, never a part, whatever ends the run
// (a full disk, a kill, a second run writing the same name at once).
class NewFile final : public HostFile {
 public:
  NewFile(int fd, int directory, std::string temporary, std::string name)
      : HostFile(fd),
        directory_(directory),
        temporary_(std::move(temporary)),
        name_(std::move(name)) {}
  ~NewFile() override {
    if (!temporary_.empty()) ::unlinkat(directory_, temporary_.c_str(), 0);
    ::close(directory_);
  }

  DriveFault Close() override {
    const bool synced = ::fsync(fd_) == 0;
    const int error = errno;
    if (const DriveFault fault = HostFile::Close(); fault != DriveFault::None) return fault;
    if (!synced) return Failed(DriveFault::WriteFailed, error);
    if (::renameat(directory_, temporary_.c_str(), directory_, name_.c_str()) != 0)
      return Failed(DriveFault::WriteFailed, errno);
    temporary_.clear();
    ::fsync(directory_);  // the new name itself on the disk
    return DriveFault::None;
  }

 private:
  int directory_;
  std::string temporary_;  // "" once renamed
  std::string name_;
};

// Opens a regular file only: a pipe, device or directory under a file's name
// is refused at once instead of blocking or being written.
DriveFault OpenRegular(int directory, const std::string& path, int flags,
                       std::unique_ptr<HostFile>& file) {
  const int fd = ::openat(directory, path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed(errno);
  file = std::make_unique<HostFile>(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.reset();
    return Failed(DriveFault::Denied, EISDIR);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return DriveFault::None;
}

// The DOS read-only attribute holds for every user: a file with no write
// permission at all is not written, even by one whom the host would let.
bool ReadOnly(int directory, const std::string& path, const struct stat& info, int flags) {
  return (info.st_mode & 0222) == 0 || ::faccessat(directory, path.c_str(), W_OK, flags) != 0;
}


// Links are followed: a link to a file is that file.
bool DescribeAt(int directory, const char* path, DriveEntry& entry) {
  struct stat info;
  if (::fstatat(directory, path, &info, 0) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    entry = DriveEntry{};
    entry.directory = true;
  } else if (S_ISREG(info.st_mode)) {
    entry = DriveEntry{};
    entry.readOnly = ReadOnly(directory, path, info, 0);
    entry.size = static_cast<std::uint64_t>(info.st_size);
  } else {
    return false;
  }
  entry.modified = LocalStamp(info.st_mtime);
  return true;
}

// "." for the root, as the *at calls take it.
const char* Relative(const std::string& path) { return path.empty() ? "." : path.c_str(); }

}  // namespace

DriveFault OpenHostFile(const std::string& hostPath, std::unique_ptr<DriveFile>& file) {
  std::unique_ptr<HostFile> opened;
  const DriveFault fault = OpenRegular(AT_FDCWD, hostPath, O_RDONLY, opened);
  file = std::move(opened);
  return fault;
}

bool DescribeHostPath(const std::string& hostPath, DriveEntry& entry) {
  return DescribeAt(AT_FDCWD, hostPath.c_str(), entry);
}

DirectoryDrive::DirectoryDrive(const std::string& root)
    : root_(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

DirectoryDrive::~DirectoryDrive() {
  if (root_ >= 0) ::close(root_);
}

int DirectoryDrive::OpenDirectoryOf(const std::string& path, std::string& name) const {
  int directory = ::dup(root_);
  std::string_view rest = path;
  for (std::size_t slash; directory >= 0 && (slash = rest.find('/')) != std::string_view::npos;
       rest.remove_prefix(slash + 1)) {
    const std::string component(rest.substr(0, slash));
    const int next =
        ::openat(directory, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    ::close(directory);
    directory = next;
    errno = error == ELOOP ? ENOTDIR : error;  // a link on the way is no directory of the drive
  }
  name = rest;
  return directory;
}

bool DirectoryDrive::List(const std::string& directory, std::vector<std::string>& names) {
  const int fd = ::openat(root_, Relative(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  names.clear();
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name = item->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return true;
}

bool DirectoryDrive::Exists(const std::string& path) {
  struct stat info;
  return ::fstatat(root_, Relative(path), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool DirectoryDrive::Describe(const std::string& path, DriveEntry& entry) {
  return DescribeAt(root_, Relative(path), entry);
}

DriveFault DirectoryDrive::Open(const std::string& path, DriveAccess access,
                                std::unique_ptr<DriveFile>& file) {
  std::unique_ptr<HostFile> opened;
  if (access == DriveAccess::Read) {
    const DriveFault fault = OpenRegular(root_, path, O_RDONLY, opened);
    file = std::move(opened);
    return fault;
  }
  // Written only through its own name and its own directories, as Create
  // makes it: a link may lead out of the drive.
  std::string name;
  const int directory = OpenDirectoryOf(path, name);
  if (directory < 0) return Failed(errno);
  struct stat info;
  DriveFault fault = DriveFault::None;
  if (::fstatat(directory, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    fault = Failed(errno);
  } else if (S_ISREG(info.st_mode) && ReadOnly(directory, name, info, AT_SYMLINK_NOFOLLOW)) {
    fault = Failed(DriveFault::Denied, EACCES);
  } else {
    fault = OpenRegular(directory, name,
                        (access == DriveAccess::Write ? O_WRONLY : O_RDWR) | O_NOFOLLOW, opened);
  }
  ::close(directory);
  file = std::move(opened);
  return fault;
}

DriveFault DirectoryDrive::Create(const std::string& path, std::unique_ptr<DriveFile>& file) {
  std::string name;
  const int directory = OpenDirectoryOf(path, name);
  if (directory < 0) return Failed(errno);
  // What stands under the name decides first, as if it were to be emptied:
  // a link is refused, not written through (it may lead out of the drive),
  // so are a read-only file, anything but a regular file, and a file with a
  // second name elsewhere (that one would keep the old text) (docs/quirks.md).
  mode_t mode = 0666;
  struct stat old {};
  if (::fstatat(directory, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    const int error = S_ISLNK(old.st_mode)                                  ? ELOOP
                      : !S_ISREG(old.st_mode)                               ? EISDIR
                      : old.st_nlink > 1                                    ? EMLINK
                      : ReadOnly(directory, name, old, AT_SYMLINK_NOFOLLOW) ? EACCES
                                                                            : 0;
    if (error != 0) {
      ::close(directory);
      return Failed(DriveFault::Denied, error);
    }
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    ::close(directory);
    return Failed(errno);
  }
  int fd = -1;
  std::string temporary;
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::openat(directory, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    ::close(directory);
    return Failed(error);
  }
  if (mode != 0666) {  // the old file's permissions and, where allowed, its owner
    ::fchmod(fd, mode);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchmod(fd, mode & 0777);
  }
  file = std::make_unique<NewFile>(fd, directory, std::move(temporary), std::move(name));
  return DriveFault::None;
}
