#include "platform/host_paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

// A path is refused unless it can be read as what it is (docs/quirks.md).
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    why = error.message();
    return false;
  }
  if (fs::is_directory(status)) {
    // A directory that cannot be listed would show as an empty pack.
    fs::directory_iterator listing(path, error);
    if (error) {
      why = error.message();
      return false;
    }
    kind = HostPathKind::Directory;
    return true;
  }
  if (!fs::is_regular_file(status)) {
    why = "not a file or a directory";
    return false;
  }
  if (!std::ifstream(path, std::ios::binary).is_open()) {
    why = "cannot be opened for reading";
    return false;
  }
  kind = HostPathKind::File;
  return true;
}

bool EnterHostDirectory(const std::string& path, std::string& why) {
  std::error_code error;
  fs::current_path(path, error);
  if (error) why = error.message();
  return !error;
}
