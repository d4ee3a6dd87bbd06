#include "platform/host_paths.h"

// A program in a web page is started without a command line: there is no
// file of the host's for a path to name.
bool LookAtHostPath(const std::string&, HostPathKind&, std::string& why) {
  why = "a web page has no files to name";
  return false;
}

bool EnterHostDirectory(const std::string&, std::string& why) {
  why = "a web page has no directories to enter";
  return false;
}
