#include "platform/seam/host_paths.h"

#include <stdlib.h>

#include "platform/seam/drive.h"
#include "platform/host/web/web_drive.h"

// A program in a web page has no files of the host's but those of the
// page's drive: a path names one of its files or directories, "." its root,
// and the root is the one directory it can be started in (the page starts
// the viewer so on the pack it was given, which is the drive). No path
// names an archive of its own.
bool LookAtHostPath(const std::string& path, HostPathKind& kind, std::string& why) {
  if (PagePackRefused()) {
    why = "the pack cannot be opened";
    return false;
  }
  const bool root = path == "." || path.empty();
  DriveEntry entry;
  if (!PageDrive().Describe(root ? "" : path, entry)) {
    why = "no such file or directory";
    return false;
  }
  if (entry.directory && !root) {
    why = "only the page's drive itself can be browsed";
    return false;
  }
  kind = entry.directory ? HostPathKind::Directory : HostPathKind::File;
  return true;
}

void ChooseSetting(const char* name, const char* value) { ::setenv(name, value, 1); }

// The page's drive is drive C: already.
void UseDirectoryDrive() { UseDrive(PageDrive()); }

void UseArchiveDrive() { UseDrive(PageDrive()); }

// Files of the page's drive, which are drive C: already, under their paths.
std::vector<std::string> UseFileListDrive(const std::vector<std::string>& paths) {
  UseDrive(PageDrive());
  return paths;
}
