/*
 * Runs the viewer with its key script and snapshot directory passed as environment variables, then
 * returns its exit code and errors with the snapshots it left.
 */
#include "tests/support/viewer_run.h"

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"

ViewerRun RunViewer(const std::string& binary, const std::vector<std::string>& arguments,
                    const std::string& keys, const std::string& directory,
                    const std::vector<std::string>& env, const std::string& pictures) {
  // Removed on return, so the snapshots are read into memory while the result is being built.
  TempDir snaps;
  const std::string dir = pictures.empty() ? snaps.Path() : pictures;
  std::vector<std::string> environment = {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys,
                                          "KRV_SNAPSHOTS=" + dir};
  if (!pictures.empty()) environment.push_back("KRV_SNAPSHOT_PNG=1");
  environment.insert(environment.end(), env.begin(), env.end());
  const CommandResult result = RunCommand(binary, arguments, environment, directory);
  return {result.code, result.errors, ReadSnapshots(dir)};
}
