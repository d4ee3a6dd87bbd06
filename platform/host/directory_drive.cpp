#include "platform/host/directory_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

namespace {

DriveFault FaultOf(int error) {
  switch (error) {
    case ENOENT: return DriveFault::NotFound;
    case ENOTDIR: return DriveFault::NoDirectory;
    case EMFILE:
    case ENFILE: return DriveFault::TooManyOpen;
    default: return DriveFault::Denied;
  }
}

class HostFile final : public DriveFile {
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
        return errno == EBADF ? DriveFault::Denied : DriveFault::ReadFailed;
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
      if (n <= 0) return n < 0 && errno == EBADF ? DriveFault::Denied : DriveFault::WriteFailed;
      done += static_cast<std::uint32_t>(n);
    }
    return DriveFault::None;
  }

  DriveFault Size(std::uint64_t& size) override {
    struct stat info;
    if (::fstat(fd_, &info) != 0) return DriveFault::ReadFailed;
    size = static_cast<std::uint64_t>(info.st_size);
    return DriveFault::None;
  }

  DriveFault Close() override {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? DriveFault::None : DriveFault::WriteFailed;
  }

  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

// Opens a regular file only: a pipe, device or directory under a file's name
// is refused at once instead of blocking or being written.
DriveFault OpenRegular(const std::string& hostPath, int flags, std::unique_ptr<HostFile>& file) {
  const int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return FaultOf(errno);
  file = std::make_unique<HostFile>(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    file.reset();
    return DriveFault::Denied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return DriveFault::None;
}

DriveStamp LocalStamp(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

DirectoryDrive::DirectoryDrive() {
  char path[PATH_MAX];
  root_ = ::getcwd(path, sizeof path) ? path : ".";
  if (root_ == "/") root_.clear();  // so that root_ + "/" + name stays one slash
}

std::string DirectoryDrive::HostPath(const std::string& path) const {
  if (path.empty()) return root_.empty() ? "/" : root_;
  return root_ + "/" + path;
}

bool DirectoryDrive::List(const std::string& directory, std::vector<std::string>& names) {
  DIR* dir = ::opendir(HostPath(directory).c_str());
  if (!dir) return false;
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
  return ::lstat(HostPath(path).c_str(), &info) == 0;
}

// Links are followed: a link to a file is that file.
bool DirectoryDrive::Describe(const std::string& path, DriveEntry& entry) {
  const std::string hostPath = HostPath(path);
  struct stat info;
  if (::stat(hostPath.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    entry = DriveEntry{};
    entry.directory = true;
  } else if (S_ISREG(info.st_mode)) {
    entry = DriveEntry{};
    entry.readOnly = ::access(hostPath.c_str(), W_OK) != 0;
    entry.size = static_cast<std::uint64_t>(info.st_size);
  } else {
    return false;
  }
  entry.modified = LocalStamp(info.st_mtime);
  return true;
}

DriveFault DirectoryDrive::Open(const std::string& path, DriveAccess access,
                                std::unique_ptr<DriveFile>& file) {
  std::unique_ptr<HostFile> opened;
  // Written only through its own name, as Create makes it: a link may lead
  // out of the directory.
  const int flags = access == DriveAccess::Read    ? O_RDONLY
                    : access == DriveAccess::Write ? O_WRONLY | O_NOFOLLOW
                                                   : O_RDWR | O_NOFOLLOW;
  const DriveFault fault = OpenRegular(HostPath(path), flags, opened);
  file = std::move(opened);
  return fault;
}

DriveFault DirectoryDrive::Create(const std::string& path, std::unique_ptr<DriveFile>& file) {
  std::unique_ptr<HostFile> created;
  // A link under the name is refused, not written through: it may lead out
  // of the directory, where a DOS program can create or change nothing
  // (docs/quirks.md).
  if (const DriveFault fault = OpenRegular(HostPath(path), O_RDWR | O_CREAT | O_NOFOLLOW, created);
      fault != DriveFault::None)
    return fault;
  // Emptied only once it is known to be a regular file of this one name: a
  // file with a second name elsewhere would change there too.
  struct stat info;
  if (::fstat(created->Descriptor(), &info) != 0 || info.st_nlink > 1 ||
      ::ftruncate(created->Descriptor(), 0) != 0) {
    created->Close();
    return DriveFault::Denied;
  }
  file = std::move(created);
  return DriveFault::None;
}
