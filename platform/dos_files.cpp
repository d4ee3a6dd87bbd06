#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos_services.h"
#include "platform/dos_start.h"
#include "platform/host/dos_drive.h"

namespace {

// Handles 0-4 belong to the standard devices; DOS gives a program 20 in all.
constexpr DosHandle FirstHandle = 5;
// Gives handles 5 to 19.
constexpr int HandleCount = 15;
constexpr DosError DosSeekError = 25;

// Host descriptors, -1 for a free handle; all 0 before the first start-up,
// which is why 0 is never closed (it is standard input, never ours).
int Files[HandleCount];

DosError OpenError(int error) {
  switch (error) {
    case ENOENT: return DosFileNotFound;
    case ENOTDIR: return DosPathNotFound;
    case EMFILE:
    case ENFILE: return DosTooManyOpenFiles;
    default: return DosAccessDenied;
  }
}

int* FileOf(DosHandle handle) {
  if (handle < FirstHandle || handle >= FirstHandle + HandleCount) return nullptr;
  int* file = &Files[handle - FirstHandle];
  return *file >= 0 ? file : nullptr;
}

int* FreeSlot() {
  for (int& file : Files)
    if (file < 0) return &file;
  return nullptr;
}

// Opens a regular file only: a pipe, device or directory under a file's name
// is refused at once instead of blocking or being written.
DosError OpenHost(const std::string& hostPath, int flags, DosHandle& handle) {
  int* slot = FreeSlot();
  if (!slot) return DosTooManyOpenFiles;
  const int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return OpenError(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return DosAccessDenied;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *slot = fd;
  handle = static_cast<DosHandle>(FirstHandle + (slot - Files));
  return DosOk;
}

}  // namespace

void StartDosFiles() {
  for (int& file : Files) {
    if (file > 0) ::close(file);
    file = -1;
  }
}

DosError DosOpen(std::string_view path, DosAccess access, DosHandle& handle) {
  std::string hostPath;
  bool exists;
  if (const DosError error = ResolveDosFile(path, hostPath, exists)) return error;
  if (!exists) return DosFileNotFound;
  if (access == DosAccess::Read) return OpenHost(hostPath, O_RDONLY, handle);
  // Written only through its own name, as DosCreate makes it: a link may
  // lead out of the directory.
  const int flags = (access == DosAccess::Write ? O_WRONLY : O_RDWR) | O_NOFOLLOW;
  return OpenHost(hostPath, flags, handle);
}

DosError DosCreate(std::string_view path, DosHandle& handle) {
  std::string hostPath;
  bool exists;
  if (const DosError error = ResolveDosFile(path, hostPath, exists)) return error;
  // A link under the name is refused, not written through: it may lead out
  // of the directory, where a DOS program can create or change nothing.
  // The file itself would be made, so a name not found is its directory,
  // gone from under the program.
  if (const DosError error = OpenHost(hostPath, O_RDWR | O_CREAT | O_NOFOLLOW, handle))
    return error == DosFileNotFound ? DosPathNotFound : error;
  // Emptied only once it is known to be a regular file of this one name: a
  // file with a second name elsewhere would change there too.
  struct stat info;
  if (::fstat(*FileOf(handle), &info) != 0 || info.st_nlink > 1 || ::ftruncate(*FileOf(handle), 0) != 0) {
    DosClose(handle);
    return DosAccessDenied;
  }
  return DosOk;
}

DosError DosRead(DosHandle handle, void* buffer, std::uint32_t count, std::uint32_t& got) {
  got = 0;
  const int* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  while (got < count) {
    const ssize_t n = ::read(*file, static_cast<char*>(buffer) + got, count - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EBADF ? DosAccessDenied : DosReadFault;
    }
    got += static_cast<std::uint32_t>(n);
  }
  return DosOk;
}

DosError DosWrite(DosHandle handle, const void* buffer, std::uint32_t count) {
  const int* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  for (std::uint32_t done = 0; done < count;) {
    const ssize_t n = ::write(*file, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 && errno == EBADF ? DosAccessDenied : DosWriteFault;
    done += static_cast<std::uint32_t>(n);
  }
  return DosOk;
}

DosError DosSeek(DosHandle handle, std::int32_t offset, DosSeekFrom from, std::uint32_t& position) {
  const int* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  off_t base = 0;
  if (from == DosSeekFrom::Current) base = ::lseek(*file, 0, SEEK_CUR);
  if (from == DosSeekFrom::End) {
    struct stat info;
    if (::fstat(*file, &info) != 0) return DosSeekError;
    base = info.st_size;
  }
  const off_t target = base + offset;
  if (base < 0 || target < 0 || target > INT32_MAX) return DosSeekError;
  if (::lseek(*file, target, SEEK_SET) < 0) return DosSeekError;
  position = static_cast<std::uint32_t>(target);
  return DosOk;
}

DosError DosFileSize(DosHandle handle, std::uint32_t& size) {
  const int* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  struct stat info;
  if (::fstat(*file, &info) != 0) return DosReadFault;
  size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, INT32_MAX));
  return DosOk;
}

DosError DosClose(DosHandle handle) {
  int* file = FileOf(handle);
  if (!file) return DosInvalidHandle;
  const int result = ::close(*file);
  *file = -1;
  return result == 0 ? DosOk : DosWriteFault;
}
