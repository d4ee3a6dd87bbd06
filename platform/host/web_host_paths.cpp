#include "platform/host_paths.h"

#include "platform/host/web_drive.h"

// A program in a web page has no files of the host's but those of the
// page's drive: a path names one of its files or directories, "." its root,
// and the root is the one directory it can be started in (the page starts
// the viewer so on a pack it was given).
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why) {
  DriveEntry entry;
  if (!PageDrive().Describe(path == "." ? "" : path, entry)) {
    why = "no such file or directory";
    return false;
  }
  kind = entry.directory ? HostPathKind::Directory : HostPathKind::File;
  return true;
}

bool EnterHostDirectory(const std::string& path, std::string& why) {
  if (path == "." || path.empty()) return true;
  why = "only the page's drive itself can be browsed";
  return false;
}
