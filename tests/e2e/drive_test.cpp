// Drive C: end to end, where a run meets a world that changes or fails under
// it: the application file is the old one or the whole new one whatever
// ends the write, nothing is made outside the start directory, DOS names
// stay with their files, read-only holds for root, and the report on
// standard error names the file that failed.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include <gtest/gtest.h>

#include "tests/appgen/expected_forms.h"
#include "tests/support/key_pipe.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace fs = std::filesystem;

namespace {

const std::string Appgen = APPGEN;
const std::string Packview = PACKVIEW;
const std::string Strace = "/usr/bin/strace";
const std::string Earlier = "an earlier application\r\n";

const ExpectedForm& Artist() { return ExpectedForms()[0]; }

// The artist form with every answer the same text, written and then the
// script used up at the menu.
std::string ArtistKeys(const std::string& answer) {
  std::string keys = "\"1\"";
  for (std::size_t i = 0; i < Artist().fields.size(); ++i) keys += " \"" + answer + "\" Enter";
  return keys;
}

std::string ArtistFile(const std::string& answer) {
  return ExpectedFile(Artist(), std::vector<std::string>(Artist().fields.size(), answer));
}

// The names in a directory, hidden ones too.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A program started through a shell script of the test's own, for what the
// runner cannot give it (a tracer that fails or kills its calls).
std::string Wrapped(const TempDir& dir, const std::string& command) {
  const std::string script = dir.Path() + "/run";
  std::ofstream(script) << "#!/bin/sh\nexec " << command << "\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

struct Outcome {
  int exitCode;
  std::string errors;
};

Outcome RunIn(const std::string& binary, const std::string& dir, const std::string& keys) {
  Outcome run;
  run.exitCode =
      RunProgram(binary, {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys}, &run.errors, dir);
  return run;
}

TEST(ApplicationFile, AWriteThatFailsOrIsKilledLeavesTheEarlierFileWhole) {
  if (::access(Strace.c_str(), X_OK) != 0)
    GTEST_SKIP() << Strace << " is needed to fail the writes";
  struct Case {
    const char* what;
    const char* inject;  // on the pwrite calls of the file's lines
    int exitCode;
    const char* report;  // what standard error ends with
  };
  const Case cases[] = {
      {"the disk full at an answer line", "error=ENOSPC:when=20", 101,
       "appgen: Runtime error 101 at 1B07:0174. (ARTIST.APP: no space left on device)\n"},
      {"the disk full at the first header line", "error=ENOSPC:when=1", 101,
       "appgen: Runtime error 101 at 1B07:0086. (ARTIST.APP: no space left on device)\n"},
      {"killed in the header", "signal=KILL:when=5", 128 + 9, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir drive, scripts;
    std::ofstream(drive.Path() + "/ARTIST.APP", std::ios::binary) << Earlier;
    // The leak checker cannot run under a tracer.
    const std::string traced =
        Wrapped(scripts, "env ASAN_OPTIONS=detect_leaks=0 " + Strace +
                             " -qq -f -o /dev/null -e trace=pwrite64 -e inject=pwrite64:" +
                             c.inject + " " + Appgen);
    const Outcome run = RunIn(traced, drive.Path(), ArtistKeys("answer"));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    EXPECT_TRUE(run.errors.ends_with(c.report)) << run.errors;
    EXPECT_EQ(ReadFileBytes(drive.Path() + "/ARTIST.APP"), Earlier)
        << "the old file, byte for byte";
    // A run that could end in order takes its unfinished file away; a killed
    // one can leave it, under a hidden name beside the file.
    if (c.exitCode != 128 + 9) {
      EXPECT_EQ(Names(drive.Path()), std::vector<std::string>{"ARTIST.APP"});
    }
  }
}

TEST(ApplicationFile, TwoRunsFinishingAtOnceLeaveOneWholeApplication) {
  TempDir drive;
  const std::string first = ArtistFile("first run"), second = ArtistFile("second");
  for (int trial = 0; trial < 40; ++trial) {
    auto a = std::async(std::launch::async,
                        [&] { return RunIn(Appgen, drive.Path(), ArtistKeys("first run")); });
    auto b = std::async(std::launch::async,
                        [&] { return RunIn(Appgen, drive.Path(), ArtistKeys("second")); });
    EXPECT_EQ(a.get().exitCode, 124);
    EXPECT_EQ(b.get().exitCode, 124);
    const std::string file = ReadFileBytes(drive.Path() + "/ARTIST.APP");
    ASSERT_TRUE(file == first || file == second)
        << "trial " << trial << ": " << file.size() << " bytes";
  }
  EXPECT_EQ(Names(drive.Path()), std::vector<std::string>{"ARTIST.APP"});
}

TEST(ApplicationFile, ACompletedFormReplacesTheFileWithItsModeAndNothingElseChanges) {
  TempDir drive;
  const std::string path = drive.Path() + "/ARTIST.APP";
  std::ofstream(path, std::ios::binary) << Earlier;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(RunIn(Appgen, drive.Path(), ArtistKeys("x")).exitCode, 124);
  EXPECT_EQ(ReadFileBytes(path), ArtistFile("x"));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(drive.Path()), std::vector<std::string>{"ARTIST.APP"});
}

// The start directory moved away and a link put where it was, during a form:
// the file goes into the directory the program started in, nowhere else.
TEST(ApplicationFile, IsWrittenInTheStartDirectoryWhereverItsPathLeadsLater) {
  TempDir top, snaps;
  const std::string start = top.Path() + "/start", moved = top.Path() + "/moved",
                    elsewhere = top.Path() + "/elsewhere";
  fs::create_directory(start);
  fs::create_directory(elsewhere);
  KeyPipe keys;
  ProgramRun program(Appgen,
                     {"KRV_FRONTEND=headless", keys.Setting(), "KRV_SNAPSHOTS=" + snaps.Path()},
                     start);
  std::string allButLast = "\"1\"";
  for (std::size_t i = 1; i < Artist().fields.size(); ++i) allButLast += " Enter";
  ASSERT_TRUE(keys.Send(allButLast));
  ASSERT_TRUE(WaitForFile(snaps.Path() + "/0014.txt")) << "the last field reached";
  fs::rename(start, moved);
  fs::create_directory_symlink(elsewhere, start);
  ASSERT_TRUE(keys.Send("Enter"));
  keys.Close();
  EXPECT_EQ(program.Wait(), 124) << program.Errors();
  EXPECT_EQ(ReadFileBytes(moved + "/ARTIST.APP"), ArtistFile(""));
  EXPECT_TRUE(Names(elsewhere).empty()) << "nothing made where the link leads";
}

TEST(ApplicationFile, AFileWithNoWritePermissionIsReadOnlyForRootToo) {
  if (::geteuid() != 0) GTEST_SKIP() << "the tests run as an ordinary user";
  TempDir drive;
  const std::string path = drive.Path() + "/ARTIST.APP";
  std::ofstream(path, std::ios::binary) << Earlier;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome run = RunIn(Appgen, drive.Path(), ArtistKeys("x"));
  EXPECT_EQ(run.exitCode, 5);
  EXPECT_EQ(run.errors,
            "appgen: Runtime error 005 at 1B07:0041. (ARTIST.APP: permission denied)\n");
  EXPECT_EQ(ReadFileBytes(path), Earlier);
}

// A .KRV file whose played part is this text.
void WriteArt(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << "KRV01\x1A" << text << std::string(129, ' ');
}

bool Shows(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= 25; ++row)
    if (s.Row(row).find(text) != std::string::npos) return true;
  return false;
}

// The picker's list, then keys sent after a change made to the directory.
struct ViewerRun {
  TempDir drive, snaps;
  KeyPipe keys;
  std::optional<ProgramRun> program;

  void Start(const std::string& first) {
    program.emplace(Packview,
                    std::vector<std::string>{"KRV_FRONTEND=headless", keys.Setting(),
                                             "KRV_SNAPSHOTS=" + snaps.Path()},
                    drive.Path());
    ASSERT_TRUE(keys.Send(first));
    ASSERT_TRUE(WaitForFile(snaps.Path() + "/0001.txt"));
  }
  std::vector<Snapshot> Finish(const std::string& rest, int& exitCode) {
    keys.Send(rest);
    keys.Close();
    exitCode = program->Wait();
    return ReadSnapshots(snaps.Path());
  }
};

TEST(ViewerAliases, AnAliasStaysWithItsFileWhenANameIsAddedThatWouldSortBeforeIt) {
  ViewerRun run;
  WriteArt(run.drive.Path() + "/longfilename01.krv", "ART OF ONE");
  WriteArt(run.drive.Path() + "/longfilename02.krv", "ART OF TWO");
  run.Start("Down");  // LONGFI~2.KRV highlighted
  WriteArt(run.drive.Path() + "/longfilename00.krv", "ART OF NOUGHT");
  int exitCode = 0;
  const std::vector<Snapshot> s = run.Finish("Enter Space End Enter Space Esc", exitCode);
  EXPECT_EQ(exitCode, 0);
  ASSERT_GE(s.size(), 7u);
  EXPECT_TRUE(Shows(s[0], "LONGFI~2.KRV"));
  EXPECT_TRUE(Shows(s[2], "ART OF TWO")) << "the file highlighted is the file played";
  EXPECT_TRUE(Shows(s[3], "LONGFI~3.KRV")) << "the new file takes the first free number";
  EXPECT_TRUE(Shows(s[5], "ART OF NOUGHT")) << "and plays under it";
}

TEST(RunErrorReport, NamesTheFileAndTheHostsReasonOnStandardError) {
  ViewerRun run;
  WriteArt(run.drive.Path() + "/foo.krv", "FOO");
  run.Start("Down");
  fs::remove(run.drive.Path() + "/foo.krv");
  int exitCode = 0;
  const std::vector<Snapshot> s = run.Finish("Enter", exitCode);
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(run.program->Errors(),
            "packview: Runtime error 002 at 1F3A:0042. (C:\\FOO.KRV: no such file)\n");
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(Shows(s.back(), "Runtime error 002 at 1F3A:0042."))
      << "the screen keeps the DOS report";
  EXPECT_FALSE(Shows(s.back(), "FOO.KRV:"));
}

}  // namespace
