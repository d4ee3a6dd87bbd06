// tools/check_format reports the sources whose layout differs from the
// tree's .clang-format, with the lines each would change, and never fails
// nor rewrites them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string Check = std::string(KRV_SOURCE_DIR) + "/tools/check_format";
// A fixed environment for git and the check: with HOME at a directory that should not exist, the
// user's own git settings cannot change the outcome.
const std::vector<std::string> Path = {"PATH=/usr/bin:/bin", "HOME=/nonexistent"};

std::string Read(const fs::path& path) {
  std::ostringstream text;
  // A file that cannot be opened reads as empty, so the comparison at the end fails for it.
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(FormatReport, NamesEachFileLaidOutOtherwiseAndChangesNothing) {
  if (::access("/usr/bin/clang-format-14", X_OK) != 0 &&
      ::access("/usr/bin/clang-format", X_OK) != 0)
    GTEST_SKIP() << "no clang-format";
  TempDir tree;
  const fs::path root = tree.Path();
  // One file is already in style, two differ by 1 and 2 lines, and notes.txt has a double blank
  // but is no source, so it must not be counted.
  const struct {
    const char* path;
    const char* text;
  } files[] = {
      {".clang-format", "BasedOnStyle: Google\nColumnLimit: 40\n"},
      {"kept.cpp", "int Kept() { return 1; }\n"},
      {"one.h", "int  One();\n"},
      {"sub/three.cpp", "int Three(int a,int b){\nreturn a+b;}\n"},
      {"notes.txt", "int  Untouched;\n"},
  };
  for (const auto& file : files) {
    fs::create_directories((root / file.path).parent_path());
    std::ofstream(root / file.path) << file.text;
  }
  ASSERT_EQ(RunCommand("/usr/bin/git", {"-C", root.string(), "init", "-q"}, Path).code, 0);
  // Adding to the index is enough to make the files tracked; without a commit, git needs no
  // author's name.
  ASSERT_EQ(RunCommand("/usr/bin/git", {"-C", root.string(), "add", "."}, Path).code, 0);
  // Written after the add, so git does not track it; its double blank must not appear in the
  // report.
  std::fstream(root / "untracked.cpp", std::ios::out) << "int  Untracked;\n";

  const CommandResult result = RunCommand(Check, {root.string()}, Path);
  // Differences alone must leave the exit code at 0.
  EXPECT_EQ(result.code, 0) << result.errors;
  EXPECT_EQ(result.output,
            "2 files differ from .clang-format (clang-format -i FILE lays one out):\n"
            "one.h: 1 line\n"
            "sub/three.cpp: 2 lines\n");
  for (const auto& file : files) EXPECT_EQ(Read(root / file.path), file.text) << file.path;
}

}  // namespace
