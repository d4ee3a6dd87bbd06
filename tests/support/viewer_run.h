#pragma once
// The viewer run headless on a key script, as the art-mode tests start it.

#include <string>
#include <vector>

#include "tests/support/snapshot_reader.h"

struct ViewerRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

// `binary` started in `directory` with `arguments` and the key script
// `keys`; `env` adds to the headless run's settings. With `pictures`, the
// snapshots' pictures are kept there.
ViewerRun RunViewer(const std::string& binary, const std::vector<std::string>& arguments,
                    const std::string& keys, const std::string& directory = ".",
                    const std::vector<std::string>& env = {}, const std::string& pictures = "");
