// A run started with standard streams closed: what is meant for them must
// not land in a file the program opens after start-up, which would take
// their numbers. The generator's writes to ARTIST.APP (positioned writes,
// as the drive makes them) are made to fail by strace's fault injection, so
// that it reports run-time error 101 on standard error (a plain write)
// while the file is open. The leak checker cannot run under strace and is
// left out.

#include <sys/wait.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

const std::string Appgen = APPGEN;
const std::string Strace = "/usr/bin/strace";

TEST(StandardStreams, WhatIsMeantForAClosedStreamNeverLandsInAFile) {
  if (!std::filesystem::exists(Strace)) GTEST_SKIP() << Strace << " is not installed";
  const struct {
    const char* name;
    const char* closing;
  } cases[] = {
      {"standard error closed", "2>&-"},
      {"all three closed", "<&- >&- 2>&-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir drive;
    const std::string file = drive.Path() + "/ARTIST.APP";
    const std::string positioned = "pwrite64,pwritev,pwritev2";
    // The artist form with every answer empty (Enters to spare).
    std::string keys = "\\\"1\\\"";
    for (int i = 0; i < 20; ++i) keys += " Enter";
    const std::string command =
        "cd '" + drive.Path() + "' && exec " + Strace +
        " -f -qq -o /dev/null -e trace=" + positioned + " -e inject=" + positioned +
        ":error=ENOSPC sh -c 'exec " + c.closing +
        "; exec env ASAN_OPTIONS=detect_leaks=0 KRV_FRONTEND=headless KRV_KEYS=\"" + keys +
        "\" \"$0\"' '" + Appgen + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 101) << "the write fault ends the run";
    EXPECT_EQ(ReadFileBytes(file).find("Runtime error"), std::string::npos)
        << "the report went into the file:\n"
        << ReadFileBytes(file);
  }
}

}  // namespace
