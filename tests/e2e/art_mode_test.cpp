// The viewer in art mode, end to end: the real binary given paths on its
// command line, under the headless front-end, read back through its
// snapshots.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

struct ViewerRun {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

// The viewer started in `directory` with `arguments`.
ViewerRun RunArtMode(const std::vector<std::string>& arguments, const std::string& keys,
                     const std::string& directory = ".") {
  TempDir snaps;
  const CommandResult result =
      RunCommand(Packview, arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()},
                 directory);
  return {result.code, result.errors, ReadSnapshots(snaps.Path())};
}

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string KrvFile(const std::string& art, const std::string& title) {
  return KrvFileBytes({SauceFields{title, "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}}, art});
}

// The name on a row of the list, as the picker shows it from column 4.
std::string ListedName(const Snapshot& s, int row) {
  const std::string name = s.Row(row).substr(3, 12);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST(ArtModeCommandLine, ADirectoryIsDriveC) {
  TempDir pack, elsewhere;
  Write(fs::path(pack.Path()) / "PIECE.KRV", KrvFile("Hello", "Piece"));
  const ViewerRun run = RunArtMode({pack.Path()}, "Esc", elsewhere.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.s.empty());
  EXPECT_EQ(ListedName(run.s.front(), 11), "PIECE.KRV") << run.s.front().Row(11);
}

// Nothing is shown for a path that cannot be used: one line names it.
TEST(ArtModeCommandLine, APathThatCannotBeReadIsRefusedBeforeTheRun) {
  TempDir dir;
  Write(fs::path(dir.Path()) / "A.ANS", "art");
  fs::create_directory(fs::path(dir.Path()) / "PACK");
  const fs::path unreadable = fs::path(dir.Path()) / "SECRET.ANS";
  Write(unreadable, "art");
  fs::permissions(unreadable, fs::perms::none);
  const bool root = std::ifstream(unreadable).is_open();
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  std::vector<Case> cases = {
      {{dir.Path() + "/NOPE.ANS"}, dir.Path() + "/NOPE.ANS"},
      {{dir.Path() + "/A.ANS", dir.Path() + "/NOPE"}, dir.Path() + "/NOPE"},
      {{dir.Path() + "/PACK", dir.Path() + "/A.ANS"}, dir.Path() + "/A.ANS"},
      {{dir.Path() + "/A.ANS", dir.Path() + "/PACK"}, dir.Path() + "/PACK"},
      {{"/dev/null"}, "/dev/null"},
  };
  if (!root) cases.push_back({{unreadable.string()}, unreadable.string()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const CommandResult run = RunCommand(Packview, c.arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors.rfind("packview: ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("\"" + c.named + "\""), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
  }
}

}  // namespace
