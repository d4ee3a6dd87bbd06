// The DOS services on real host directories made for each test.

#include "platform/dos/dos_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "platform/seam/drive.h"
#include "platform/host/drives/directory_drive.h"
#include "tests/support/program_run.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary host directory that serves as drive C:, with DOS freshly started on
// it. Tests change the directory through host calls and look at the result through DOS calls, or
// the other way round.
class DosServices : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(dir_.Path());
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    drive_.emplace();
    UseDrive(*drive_);
    StartDos();
  }
  // Leaves the temporary directory while it still exists; dir_ is destroyed after this has run.
  void TearDown() override { fs::current_path(previous_); }

  // The name is a host path below dir_, with forward slashes. Tests pass names such as
  // Sub/Inner.Krv without making the directory first.
  void Write(const std::string& name, const std::string& bytes) {
    WriteFileBytes(dir_.Path() + "/" + name, bytes);
  }

  // Every match of a search, as "NAME attributes size".
  static std::vector<std::string> Search(const std::string& pattern, std::uint8_t attributes) {
    std::vector<std::string> found;
    // Carries the search from one call to the next, so the same object must go to DosFindFirst and
    // DosFindNext. Any error ends the loop, so a bad path and a pattern without matches both give
    // an empty list; tests that must tell them apart call DosFindFirst themselves.
    DosSearch search;
    for (DosError e = DosFindFirst(pattern, attributes, search); e == DosOk;
         e = DosFindNext(search)) {
      char line[64];
      std::snprintf(line, sizeof line, "%s %02X %d", std::string(search.found.name.View()).c_str(),
                    search.found.attributes, search.found.size);
      found.push_back(line);
    }
    return found;
  }

  // Makes a single read, so it suits files of up to 4096 bytes. The marker text for a failed open
  // keeps a missing file apart from an empty one, which gives an empty string.
  static std::string ReadWhole(const std::string& dosPath) {
    DosHandle handle;
    if (DosOpen(dosPath, DosAccess::Read, handle) != DosOk) return "<cannot open>";
    std::string bytes(4096, '\0');
    std::uint32_t got = 0;
    EXPECT_EQ(DosRead(handle, bytes.data(), 4096, got), DosOk);
    EXPECT_EQ(DosClose(handle), DosOk);
    return bytes.substr(0, got);
  }

  // Runs a check in a child process as an unprivileged user, for whom
  // permissions hold (they do not for root); the child's exit code.
  int AsUnprivileged(const std::function<int()>& check) {
    // Without root the permissions already apply, so the check runs in this process and no child
    // is needed.
    if (::geteuid() != 0) return check();
    // The child runs under another user and must still be able to enter and search the test's
    // directory.
    fs::permissions(dir_.Path(), fs::perms::all);
    // Giving up root can't be undone, so it is done in a child and the test process keeps its
    // rights.
    const pid_t child = ::fork();
    if (child == 0) {
      // The group goes first, because a process that has given up root may no longer change it.
      // The child leaves through _exit, so it doesn't run the parent's exit handlers or flush its
      // copied output buffers. Code 99 means the user could not be changed.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
      ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives 98, so a crash is never taken for the 0 that means success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
  }

  TempDir dir_;
  fs::path previous_;
  // Optional so that construction can wait until SetUp has changed the current directory. Declared
  // after dir_, it is destroyed before it.
  std::optional<DirectoryDrive> drive_;
};

TEST_F(DosServices, PathsResolveWithoutRegardToCaseAndNeverAboveTheRoot) {
  Write("art.krv", "root art");
  Write("Sub/Inner.Krv", "inner art");
  // Going up from the root stays at the root, so ..\..\ART.KRV is still ART.KRV. An extension is
  // cut to three characters and a second dot ends the name, so ART.KRVXYZ and ART.KRV.BAK reach
  // the same file.
  for (const char* path : {"ART.KRV", "art.krv", "C:\\ART.KRV", "c:\\Art.Krv", "\\ART.KRV",
                           "C:ART.KRV", "SUB\\..\\ART.KRV", "..\\..\\ART.KRV", ".\\ART.KRV",
                           "C:/ART.KRV", "ART.KRVXYZ", "ART.KRV.BAK"})
    EXPECT_EQ(ReadWhole(path), "root art") << path;
  for (const char* path : {"SUB\\INNER.KRV", "C:\\sub\\inner.krv", "sub\\..\\sub\\.\\INNER.KRV"})
    EXPECT_EQ(ReadWhole(path), "inner art") << path;
}

TEST_F(DosServices, HostNamesThatAreNot83AreListedAndOpenedByTheirAliases) {
  Write("long name file.krv", "long");
  Write("several.dots.here.krv", "dots");
  Write("caf\xC3\xA9.krv", "accent");
  Write("A.KRV", "upper");
  Write("a.krv", "lower");
  // The bytes written differ from file to file, so the reads below show which host file stands
  // behind which alias. Matches come sorted by DOS name, and a dot sorts before a tilde, putting
  // A.KRV ahead of A~1.KRV.
  EXPECT_EQ(Search("*.KRV", 0x21),
            (std::vector<std::string>{"A.KRV 20 5", "A~1.KRV 20 5", "CAF__~1.KRV 20 6",
                                      "LONGNA~1.KRV 20 4", "SEVERA~1.KRV 20 4"}));
  EXPECT_EQ(ReadWhole("LONGNA~1.KRV"), "long");
  EXPECT_EQ(ReadWhole("severa~1.krv"), "dots");
  EXPECT_EQ(ReadWhole("CAF__~1.KRV"), "accent");
  EXPECT_EQ(ReadWhole("A.KRV"), "upper");
  EXPECT_EQ(ReadWhole("a.krv"), "upper") << "the name in capitals holds the 8.3 name";
  EXPECT_EQ(ReadWhole("A~1.KRV"), "lower");
}

// An alias is looked up in the directory's last listing; a file made or
// taken away since, by the program or behind its back, is still found or
// missed as the directory now stands.
TEST_F(DosServices, AliasesFollowTheDirectoryAfterItsListing) {
  Write("long name one.krv", "one");
  EXPECT_EQ(Search("*.*", 0), (std::vector<std::string>{"LONGNA~1.KRV 20 3"}));
  EXPECT_EQ(ReadWhole("LONGNA~1.KRV"), "one");
  Write("long name two.krv", "two");
  // No search has run since the file was added, so the lookup itself has to notice it. The first
  // file keeps ~1 and the new one takes ~2.
  EXPECT_EQ(ReadWhole("LONGNA~2.KRV"), "two") << "added after the listing";
  fs::remove(dir_.Path() + "/long name one.krv");
  EXPECT_EQ(ReadWhole("LONGNA~1.KRV"), "<cannot open>") << "gone after the listing";
  DosHandle made;
  ASSERT_EQ(DosCreate("NEW.KRV", made), DosOk);
  EXPECT_EQ(DosClose(made), DosOk);
  EXPECT_EQ(ReadWhole("new.krv"), "");
  // The remaining long name keeps ~2 although ~1 is free again: an alias stays with its file while
  // the program may still hold it.
  EXPECT_EQ(Search("*.*", 0), (std::vector<std::string>{"LONGNA~2.KRV 20 3", "NEW.KRV 20 0"}));
}

// The drive's own names behind the aliases: in each match of a search, and
// for a path.
TEST_F(DosServices, TheDrivesOwnNamesStandBehindTheAliases) {
  fs::create_directory(dir_.Path() + "/Sub Dir");
  Write("Sub Dir/a piece by nightjar.ans", "x");
  Write("PLAIN.ANS", "y");
  DosSearch search;
  ASSERT_EQ(DosFindFirst("C:\\SUBDIR~1\\*.*", DosDirectory, search), DosOk);
  std::vector<std::string> names;
  // Starts from DosOk because DosFindFirst has already filled in the first match; that one is
  // recorded before DosFindNext overwrites it.
  for (DosError e = DosOk; e == DosOk; e = DosFindNext(search))
    names.push_back(std::string(search.found.name.View()) + "=" + search.found.driveName);
  EXPECT_EQ(names,
            (std::vector<std::string>{".=.", "..=..", "APIECE~1.ANS=a piece by nightjar.ans"}));
  // Blanks are dropped before the base is cut to six letters, so "Sub Dir" becomes SUBDIR~1 and "a
  // piece by nightjar" becomes APIECE~1. A missing last part is a file not found, a missing
  // directory before it a path not found.
  const struct {
    const char* path;
    DosError error;
    const char* name;
  } cases[] = {
      {"C:\\SUBDIR~1\\APIECE~1.ANS", DosOk, "a piece by nightjar.ans"},
      {"subdir~1\\apiece~1.ans", DosOk, "a piece by nightjar.ans"},
      {"C:\\PLAIN.ANS", DosOk, "PLAIN.ANS"},
      {"C:\\SUBDIR~1", DosOk, "Sub Dir"},
      {"C:\\NONE.ANS", DosFileNotFound, ""},
      {"C:\\NODIR\\A.ANS", DosPathNotFound, ""},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so the empty names expected on failure show that nothing was filled in.
    std::string name;
    EXPECT_EQ(DosDriveName(c.path, name), c.error) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST_F(DosServices, TheSearchListsRegularFilesAndDirectoriesByTheAttributeRule) {
  Write("b.krv", "bb");
  Write("a.krv", "a");
  Write(".secret.krv", "hidden");
  Write("readme", "text");
  Write("locked.krv", "ro");
  fs::create_directory(dir_.Path() + "/dir.krv");
  fs::create_directory(dir_.Path() + "/.hiddir");
  ::mkfifo((dir_.Path() + "/pipe.krv").c_str(), 0600);
  // Its target doesn't exist, so no size or type can be had through it and it is left out of the
  // listings, as is the pipe.
  fs::create_symlink("missing.krv", dir_.Path() + "/broken.krv");
  fs::create_symlink("b.krv", dir_.Path() + "/link.krv");
  // A link to the directory that holds it; it must be listed as one directory and not followed
  // round in circles.
  fs::create_directory_symlink(".", dir_.Path() + "/loop");

  // In a DOS attribute byte 01 is read-only, 02 hidden, 10 directory and 20 archive. A mask of 21
  // asks for neither hidden names nor directories, so SECRET~1.KRV and DIR.KRV stay out. LINK.KRV
  // shows its target's size, 2.
  EXPECT_EQ(Search("*.KRV", 0x21), (std::vector<std::string>{"A.KRV 20 1", "B.KRV 20 2",
                                                             "LINK.KRV 20 2", "LOCKED.KRV 20 2"}));
  // Adding bit 02 brings in the dot file, whose own attributes are 22: archive and hidden.
  EXPECT_EQ(Search("*.KRV", 0x23),
            (std::vector<std::string>{"A.KRV 20 1", "B.KRV 20 2", "LINK.KRV 20 2",
                                      "LOCKED.KRV 20 2", "SECRET~1.KRV 22 6"}));
  EXPECT_EQ(Search("*.*", 0x10),
            (std::vector<std::string>{"A.KRV 20 1", "B.KRV 20 2", "DIR.KRV 10 0", "LINK.KRV 20 2",
                                      "LOCKED.KRV 20 2", "LOOP 10 0", "README 20 4"}))
      << "the root has no . and ..; files come too, directories only when asked for";
  // The pattern has no extension, so names with one drop out even though the mask asks for
  // everything. HIDDIR~1 is 12, a directory that is also hidden.
  EXPECT_EQ(Search("*", 0x37),
            (std::vector<std::string>{"HIDDIR~1 12 0", "LOOP 10 0", "README 20 4"}));
  EXPECT_EQ(Search("NOTHING.*", 0x37), std::vector<std::string>{});
  DosSearch search;
  // A directory that exists but holds no match gives no more files; one that doesn't exist gives
  // path not found.
  EXPECT_EQ(DosFindFirst("NOTHING.*", 0x37, search), DosNoMoreFiles);
  EXPECT_EQ(DosFindFirst("NOWHERE\\*.*", 0x37, search), DosPathNotFound);

  fs::permissions(dir_.Path() + "/locked.krv",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The answer travels back as an exit code, since a failed expectation in the child would not be
  // recorded by the parent. Root may write despite the mode, which is why the check needs another
  // user to see 21, read-only plus archive.
  EXPECT_EQ(AsUnprivileged([&] {
              StartDos();
              const auto found = Search("LOCKED.KRV", 0x21);
              return found == std::vector<std::string>{"LOCKED.KRV 21 2"} ? 0 : 1;
            }),
            0)
      << "a file the user may not write is read-only";
}

TEST_F(DosServices, SubdirectoriesListDotAndDotDotFirst) {
  Write("pack/z.krv", "z");
  Write("pack/a.krv", "a");
  fs::create_directory(dir_.Path() + "/pack/inner");
  // The dots come ahead of the sorted names, which mix files and directories. The root, in the
  // test above, lists neither.
  EXPECT_EQ(Search("PACK\\*.*", 0x10), (std::vector<std::string>{". 10 0", ".. 10 0", "A.KRV 20 1",
                                                                 "INNER 10 0", "Z.KRV 20 1"}));
  // The dots have a blank extension, so *.KRV passes them over.
  EXPECT_EQ(Search("C:\\PACK\\*.KRV", 0x21),
            (std::vector<std::string>{"A.KRV 20 1", "Z.KRV 20 1"}));
  EXPECT_EQ(Search("C:\\PACK\\*.KRV", 0x10),
            (std::vector<std::string>{"A.KRV 20 1", "Z.KRV 20 1"}));
  CountedString<80> current;
  // Drive 0 is the current drive and 3 is C:, counting from A: as 1. Neither A: nor D: exists
  // here.
  EXPECT_EQ(DosCurrentDirectory(0, current), DosOk);
  EXPECT_EQ(current, "C:\\");
  EXPECT_EQ(DosCurrentDirectory(3, current), DosOk);
  EXPECT_EQ(DosCurrentDirectory(4, current), DosInvalidDrive);
  EXPECT_EQ(DosCurrentDirectory(1, current), DosInvalidDrive);
}

TEST_F(DosServices, StampsArePackedInLocalTimeAndSizesClamped) {
  Write("old.krv", "");
  Write("new.krv", "");
  Write("far.krv", "");
  Write("big.krv", "");
  const auto setTime = [&](const char* name, std::time_t when) {
    // Access and modification time are both set, to whole seconds.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, (dir_.Path() + "/" + name).c_str(), times, 0);
  };
  setTime("new.krv", 981173106);  // 2001-02-03 04:05:06 UTC
  setTime("old.krv", 0);
  setTime("far.krv", 7258118400);  // 2200-01-01
  // 3 GiB is 3221225472 bytes, more than the signed 32-bit size of a search result can hold, so
  // 2147483647 is reported.
  fs::resize_file(dir_.Path() + "/big.krv", 3ull << 30);
  DosSearch search;
  const auto stampOf = [&](const char* name) {
    EXPECT_EQ(DosFindFirst(name, 0x21, search), DosOk) << name;
    return search.found.stamp;
  };
  // The date is in the high 16 bits as years since 1980, month and day; the time is in the low 16
  // as hours, minutes and seconds halved. 2001 gives 21 and 6 seconds give 3.
  EXPECT_EQ(stampOf("NEW.KRV"), ((21u << 9 | 2u << 5 | 3u) << 16) | (4u << 11 | 5u << 5 | 3u));
  // 1970 lies before the first year that can be packed, so the stamp becomes 1980-01-01 at
  // midnight: year 0, month 1, day 1.
  EXPECT_EQ(stampOf("OLD.KRV"), (1u << 5 | 1u) << 16);
  // Seven bits of year reach 1980 + 127 = 2107, so a file from 2200 gets the last stamp there is,
  // 23:59:58 on 31 December 2107.
  EXPECT_EQ(stampOf("FAR.KRV"),
            ((127u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u));
  EXPECT_EQ(DosFindFirst("BIG.KRV", 0x21, search), DosOk);
  EXPECT_EQ(search.found.size, INT32_MAX);
}

TEST_F(DosServices, FilesAreReadWrittenAndPositioned) {
  DosHandle out;
  ASSERT_EQ(DosCreate("C:\\NEW.APP", out), DosOk);
  EXPECT_EQ(DosWrite(out, "header\r\n", 8), DosOk);
  EXPECT_EQ(DosClose(out), DosOk);
  EXPECT_TRUE(fs::exists(dir_.Path() + "/NEW.APP")) << "a new file takes its DOS name";

  // Opening for writing keeps the old bytes, unlike DosCreate; the seek to the end is what makes
  // the next write append.
  ASSERT_EQ(DosOpen("new.app", DosAccess::Write, out), DosOk);
  std::uint32_t position = 0;
  EXPECT_EQ(DosSeek(out, 0, DosSeekFrom::End, position), DosOk);
  EXPECT_EQ(position, 8u);
  EXPECT_EQ(DosWrite(out, "answer\r\n", 8), DosOk);
  std::uint32_t got = 0;
  char byte;
  EXPECT_EQ(DosRead(out, &byte, 1, got), DosAccessDenied) << "opened for writing only";
  EXPECT_EQ(DosClose(out), DosOk);
  EXPECT_EQ(ReadWhole("NEW.APP"), "header\r\nanswer\r\n");

  ASSERT_EQ(DosCreate("NEW.APP", out), DosOk);
  EXPECT_EQ(DosClose(out), DosOk);
  EXPECT_EQ(ReadWhole("NEW.APP"), "") << "create empties a file that exists";

  Write("data.bin", "0123456789");
  DosHandle in;
  ASSERT_EQ(DosOpen("DATA.BIN", DosAccess::Read, in), DosOk);
  std::uint32_t size = 0;
  EXPECT_EQ(DosFileSize(in, size), DosOk);
  EXPECT_EQ(size, 10u);
  EXPECT_EQ(DosSeek(in, -4, DosSeekFrom::End, position), DosOk);
  EXPECT_EQ(position, 6u);
  char buffer[8] = {};
  // Eight bytes are asked for with four left: a short read is a success, and the count in got is
  // what tells the caller where the data ends.
  EXPECT_EQ(DosRead(in, buffer, 8, got), DosOk);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buffer, got), "6789");
  // The size is 10, so this aims at -1. The position is 10 at this point, after the read of the
  // last four bytes.
  EXPECT_NE(DosSeek(in, -11, DosSeekFrom::End, position), DosOk) << "before the start";
  // Moving by 0 from the current place changes nothing and reports where the position is.
  EXPECT_EQ(DosSeek(in, 0, DosSeekFrom::Current, position), DosOk);
  EXPECT_EQ(position, 10u) << "a failed seek leaves the position";
  EXPECT_EQ(DosSeek(in, 2, DosSeekFrom::Start, position), DosOk);
  EXPECT_EQ(DosRead(in, buffer, 1, got), DosOk);
  EXPECT_EQ(buffer[0], '2');
  EXPECT_EQ(DosWrite(in, "x", 1), DosAccessDenied) << "opened for reading only";
  EXPECT_EQ(DosClose(in), DosOk);
  // The first close freed the handle, so a second one must be refused.
  EXPECT_EQ(DosClose(in), DosInvalidHandle);
  EXPECT_EQ(DosRead(99, buffer, 1, got), DosInvalidHandle);
}

TEST_F(DosServices, FailuresGiveDosErrorCodes) {
  Write("here.krv", "x");
  fs::create_directory(dir_.Path() + "/folder.krv");
  ::mkfifo((dir_.Path() + "/pipe.krv").c_str(), 0600);
  DosHandle handle;
  // The error depends on which part of the path fails: the last one gives file not found, and a
  // directory before it, a file used as a directory or another drive gives path not found.
  EXPECT_EQ(DosOpen("MISSING.KRV", DosAccess::Read, handle), DosFileNotFound);
  EXPECT_EQ(DosOpen("NODIR\\HERE.KRV", DosAccess::Read, handle), DosPathNotFound);
  EXPECT_EQ(DosOpen("HERE.KRV\\X", DosAccess::Read, handle), DosPathNotFound);
  EXPECT_EQ(DosOpen("D:\\HERE.KRV", DosAccess::Read, handle), DosPathNotFound);
  EXPECT_EQ(DosOpen("FOLDER.KRV", DosAccess::Read, handle), DosAccessDenied);
  // A plain host open of a pipe for reading waits for a writer, and none comes here, so the type
  // has to be found out without such a wait.
  EXPECT_EQ(DosOpen("PIPE.KRV", DosAccess::Read, handle), DosAccessDenied) << "and never blocks";
  EXPECT_EQ(DosOpen("", DosAccess::Read, handle), DosFileNotFound);
  EXPECT_EQ(DosOpen("C:\\", DosAccess::Read, handle), DosFileNotFound);
  fs::create_symlink("here.krv", dir_.Path() + "/link.app");
  EXPECT_EQ(DosOpen("LINK.APP", DosAccess::Read, handle), DosOk) << "read through a link";
  DosClose(handle);
  EXPECT_EQ(DosOpen("LINK.APP", DosAccess::Write, handle), DosAccessDenied)
      << "never written through one";
  EXPECT_EQ(DosOpen("LINK.APP", DosAccess::ReadWrite, handle), DosAccessDenied);
  EXPECT_EQ(DosCreate("NODIR\\NEW.APP", handle), DosPathNotFound);
  EXPECT_EQ(DosCreate("FOLDER.KRV", handle), DosAccessDenied);
  EXPECT_EQ(DosCreate("PIPE.KRV", handle), DosAccessDenied);

  // Fifteen files fit at once. The count also shows that the refused opens and creates above kept
  // no handle, since one left over would lower it.
  std::vector<DosHandle> open;
  DosError error;
  while ((error = DosOpen("HERE.KRV", DosAccess::Read, handle)) == DosOk) open.push_back(handle);
  EXPECT_EQ(error, DosTooManyOpenFiles);
  EXPECT_EQ(open.size(), 15u);
  for (DosHandle h : open) DosClose(h);

  fs::permissions(dir_.Path() + "/here.krv", fs::perms::owner_read);
  // Codes 1 and 2 tell whether the open or the create gave the wrong answer.
  EXPECT_EQ(AsUnprivileged([&] {
              StartDos();
              DosHandle h;
              if (DosOpen("HERE.KRV", DosAccess::Read, h) != DosAccessDenied) return 1;
              if (DosCreate("HERE.KRV", h) != DosAccessDenied) return 2;
              return 0;
            }),
            0);
  EXPECT_EQ(ReadWhole("HERE.KRV"), "x") << "a refused create empties nothing";
}

TEST_F(DosServices, FreeMemoryIsABudgetSetAtPowerOn) {
  // 64 << 20 is 64 MiB, the amount a machine gets when its settings name none.
  EXPECT_EQ(DosFreeMemory(), 64u << 20);
  StartMachine({.freeMemory = 1000});
  StartDos();
  EXPECT_EQ(DosFreeMemory(), 1000u);
  EXPECT_TRUE(DosTakeMemory(600));
  // 400 bytes are left, so 401 is one too many. A refused request takes nothing, as the next line
  // shows.
  EXPECT_FALSE(DosTakeMemory(401));
  EXPECT_EQ(DosFreeMemory(), 400u);
  DosReturnMemory(600);
  EXPECT_EQ(DosFreeMemory(), 1000u);
  // Starting the machine without settings brings the default back; the 1000 from before doesn't
  // carry over.
  StartMachine();
  StartDos();
  EXPECT_EQ(DosFreeMemory(), 64u << 20);
}

TEST_F(DosServices, ARunErrorIsReportedAndEndsTheRunWithItsCode) {
  // RunError ends the process, so it runs in a child of the test framework, which compares the
  // exit code and what was written to stderr. The code is printed in decimal with three digits,
  // segment and offset in hex with four. This pattern is anchored at both ends, so nothing else
  // may be printed.
  EXPECT_EXIT(RunError(DosFileNotFound, {0x0001, 0x02AF}), ::testing::ExitedWithCode(2),
              "^Runtime error 002 at 0001:02AF\\.\n$");
  EXPECT_EXIT(RunError(DosWriteFault, {0xBEEF, 0x0000}), ::testing::ExitedWithCode(101),
              "Runtime error 101 at BEEF:0000\\.");
}

}  // namespace
