/*
 * Writes a file under a temporary name in its destination folder and renames it into place on
 * Commit, so that a file already there stays until the new one is closed. Open keeps the folder's
 * descriptor, through which the creation, the rename and the removal all go. Without a successful
 * Commit the destructor removes the temporary file.
 */
#include "platform/host/pictures/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// There is at least one part, so back() on the result is valid even for an empty path; "a//b"
// gives "a", "" and "b".
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find('/', start);
    parts.push_back(path.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// Makes a relative path that keeps its folders: "/a/../b" becomes "a/__/b", since empty parts are
// dropped and dots are replaced.
std::string SafeOutputName(const std::string& name) {
  std::string safe;
  for (std::string part : Parts(name)) {
    if (part.empty()) continue;
    for (char& c : part)
      if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '\\') c = '_';
    if (part == ".") part = "_";
    if (part == "..") part = "__";
    if (!safe.empty()) safe += '/';
    safe += part;
  }
  return safe.empty() ? "_" : safe;
}

bool OutputFile::Open(const std::string* root, const std::string& path, std::string& problem) {
  std::string folderPath, leaf = path;
  if (root) {
    // Each folder is opened from the one above it, never through a link,
    // so that the file cannot land outside the root (docs/quirks.md).
    folder_ = ::open(root->empty() ? "." : root->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::vector<std::string> parts = Parts(path);
    leaf = parts.back();
    parts.pop_back();
    for (const std::string& part : parts) {
      if (folder_ < 0) break;
      if (::mkdirat(folder_, part.c_str(), 0777) != 0 && errno != EEXIST) break;
      const int next =
          ::openat(folder_, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // close may change errno, so the error of openat is kept for the message below.
      const int error = errno;
      ::close(folder_);
      folder_ = next;
      errno = error;
    }
    if (folder_ < 0) {
      problem = std::strerror(errno);
      return false;
    }
  } else {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
      folderPath = path.substr(0, slash + 1);
      leaf = path.substr(slash + 1);
    }
    folder_ =
        ::open(folderPath.empty() ? "." : folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
      problem = std::strerror(errno);
      return false;
    }
  }
  name_ = leaf;
  // Hidden, and named for this process, so that two runs never share one.
  temporary_ = "." + leaf + "." + std::to_string(::getpid()) + ".part";
  fd_ = ::openat(folder_, temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                 0666);
  if (fd_ < 0) {
    problem = std::strerror(errno);
    return false;
  }
  return true;
}

bool OutputFile::Commit(std::string& problem) {
  const int closed = ::close(fd_);
  // Cleared even when close failed, so that the destructor does not close the descriptor again.
  fd_ = -1;
  if (closed == 0 && ::renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) == 0) {
    // An empty name tells the destructor that nothing is left to remove.
    temporary_.clear();
    return true;
  }
  problem = std::strerror(errno);
  return false;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (folder_ >= 0) {
    if (!temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
    ::close(folder_);
  }
}
