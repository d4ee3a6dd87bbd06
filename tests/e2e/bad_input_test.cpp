// The programs under bad input, end to end: the real binaries under the
// headless front-end in start directories of the test's own that hold what a
// downloaded pack or a cluttered directory may hold. Every run must end on
// its own, with exit code 0 or with the run-time error report and its DOS
// code, and leave every file but the generator's own as it found it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/appgen/expected_forms.h"
#include "tests/support/archive_writer.h"
#include "tests/support/key_pipe.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;
const std::string Appgen = APPGEN;
const std::string Setpriv = "/usr/bin/setpriv";
const std::string Timeout = "/usr/bin/timeout";
constexpr int Nobody = 65534;
// A run that has not ended by then hangs; timeout's KILL gives 128 + 9.
constexpr int HangSeconds = 60;
constexpr int Hung = 137;
constexpr char Prompt[] = "PReSS a KeY To KoNTiNuE";

void Write(const std::string& dir, const std::string& name, const std::string& bytes) {
  WriteFileBytes(dir + "/" + name, bytes);
}

// A SAUCE record of ANSI text, its Comments byte and Version as given (a
// Version of one byte makes the record one byte short).
std::string Sauce(const std::string& title, std::uint8_t comments,
                  const std::string& version = "00") {
  std::string record =
      SauceRecordBytes({title, "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}}, 0);
  record[104] = static_cast<char>(comments);
  return record.replace(5, 2, version.substr(0, 2));
}

// The usual file: header, art, end-of-file marker, record.
std::string ArtFile(const std::string& art, const std::string& record) {
  return "KRV1\r\n" + art + "\x1A" + record;
}

std::string Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Everything under a directory as lstat sees it, links not followed: the
// kind, mode, size, modification stamp and, for plain files, the bytes.
using Entries = std::map<std::string, std::tuple<mode_t, off_t, long long, std::string>>;

void AddStamps(const fs::path& dir, const fs::path& under, Entries& entries) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    struct stat info;
    if (::lstat(entry.path().c_str(), &info) != 0) continue;
    const long long stamp = info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec;
    const fs::path name = under / entry.path().filename();
    entries[name.string()] = {info.st_mode, info.st_size, stamp,
                              S_ISREG(info.st_mode) ? ReadFileBytes(entry.path()) : ""};
    if (S_ISDIR(info.st_mode)) AddStamps(entry.path(), name, entries);
  }
}

Entries Stamps(const std::string& dir) {
  Entries entries;
  AddStamps(dir, "", entries);
  return entries;
}

bool CanDropPrivileges() { return ::geteuid() != 0 || ::access(Setpriv.c_str(), X_OK) == 0; }

// Lets a user who owns nothing here enter and list the directory.
void OpenToAll(const std::string& dir, bool writable = false) {
  fs::permissions(dir, writable
                           ? fs::perms::all
                           : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
}

// A script that starts the binary under a time limit, as a user for whom
// file modes count when the tests run as root.
std::string Launcher(const TempDir& scriptDir, const std::string& binary) {
  std::string command = Timeout + " -s KILL " + std::to_string(HangSeconds) + " ";
  if (::geteuid() == 0)
    command += Setpriv + " --reuid=" + std::to_string(Nobody) +
               " --regid=" + std::to_string(Nobody) + " --clear-groups ";
  const std::string script = scriptDir.Path() + "/run";
  std::ofstream(script) << "#!/bin/sh\nexec " << command << binary << "\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

struct Outcome {
  int exitCode = -1;
  std::string errors;
  std::vector<Snapshot> s;
};

// A run whose keys the test sends step by step through a FIFO, so that it
// can change the directory between two keys; the program starts at once.
class SteppedRun {
 public:
  SteppedRun(const std::string& binary, const std::string& drive) {
    OpenToAll(snaps_.Path(), true);
    OpenToAll(scripts_.Path());
    const std::string pipe = keys_.Setting().substr(keys_.Setting().find('=') + 1);
    OpenToAll(fs::path(pipe).parent_path());
    fs::permissions(pipe, fs::perms::all);
    program_.emplace(Launcher(scripts_, binary),
                     std::vector<std::string>{"KRV_FRONTEND=headless", keys_.Setting(),
                                              "KRV_SNAPSHOTS=" + snaps_.Path()},
                     drive);
  }

  bool Send(const std::string& tokens) { return keys_.Send(tokens); }
  // The program has taken the first token.
  bool TookFirst() { return WaitForFile(snaps_.Path() + "/0001.txt"); }

  // No more keys: the outcome once the run has ended.
  Outcome Finish() {
    keys_.Close();
    Outcome run;
    run.exitCode = program_->Wait();
    run.errors = program_->Errors();
    run.s = ReadSnapshots(snaps_.Path());
    return run;
  }

 private:
  TempDir snaps_, scripts_;
  KeyPipe keys_;
  std::optional<ProgramRun> program_;
};

// Runs a program in drive with the key script in a file.
Outcome RunIn(const std::string& binary, const std::string& drive, const std::string& keys,
              bool writable) {
  TempDir snaps, scripts;
  OpenToAll(snaps.Path(), true);
  OpenToAll(scripts.Path());
  OpenToAll(drive, writable);
  const std::string keyFile = scripts.Path() + "/keys";
  std::ofstream(keyFile) << keys;
  fs::permissions(keyFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Outcome run;
  run.exitCode = RunProgram(Launcher(scripts, binary),
                            {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + keyFile,
                             "KRV_SNAPSHOTS=" + snaps.Path()},
                            &run.errors, drive);
  run.s = ReadSnapshots(snaps.Path());
  return run;
}

Outcome RunViewer(const std::string& drive, const std::string& keys) {
  return RunIn(Packview, drive, keys, false);
}

std::string Repeat(const std::string& token, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += token + " ";
  return keys;
}

// The highlight over every entry (each shows its panel), then every entry
// played in turn, each from a fresh pick; then Esc.
std::string Walk(int listed) {
  std::string keys = Repeat("Down", listed) + "Home ";
  for (int i = 0; i < listed; ++i) keys += Repeat("Down", i) + "Enter Space ";
  return keys + "Esc";
}

int Prompts(const std::vector<Snapshot>& s) {
  int prompts = 0;
  for (const Snapshot& snapshot : s)
    for (int row = 1; row <= 25; ++row)
      if (snapshot.Row(row).find(Prompt) != std::string::npos) {
        ++prompts;
        break;
      }
  return prompts;
}

// The list's names on the first page.
std::vector<std::string> Listed(const Snapshot& s) {
  std::vector<std::string> names;
  for (int row = 11; row <= 21; ++row) {
    std::string name;
    for (int column = 4; column <= 15; ++column) name += static_cast<char>(s.CharAt(column, row));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// The run ended with code: 0 with nothing on standard error, or the
// run-time error report of that code.
void ExpectEnded(const Outcome& run, int code) {
  EXPECT_EQ(run.exitCode, code) << run.errors;
  ASSERT_FALSE(run.s.empty());
  EXPECT_EQ(run.s.back().reason, "exit");
  EXPECT_EQ(run.s.back().exitCode, code);
  if (code == 0) {
    EXPECT_EQ(run.errors, "");
    return;
  }
  char text[4];
  std::snprintf(text, sizeof text, "%03d", code);
  // After the program's name, and followed by the file that failed and why.
  const std::regex report(std::string("(packview|appgen): Runtime error ") + text +
                          " at [0-9A-F]{4}:[0-9A-F]{4}\\. \\([^\n]*\\.(KRV|APP): [^\n]+\\)\n");
  EXPECT_TRUE(std::regex_match(run.errors, report)) << run.errors;
}

struct ViewerCase {
  std::string what;
  std::function<void(const std::string& dir)> make;
  int listed;        // entries the picker lists
  int played;        // plays that reach the prompt
  int exitCode = 0;  // 0 after the walk, or the DOS code of the file that cannot be played
};

std::vector<ViewerCase> ViewerCases() {
  std::vector<ViewerCase> cases;
  // Every size from 0 to 140 bytes, 12 files to a directory; the bytes are
  // printable so that whatever plays of them stays on the screen.
  for (int first = 0; first <= 140; first += 12) {
    const int last = std::min(first + 11, 140);
    cases.push_back({"files of " + std::to_string(first) + " to " + std::to_string(last) + " bytes",
                     [first, last](const std::string& dir) {
                       for (int size = first; size <= last; ++size) {
                         std::string bytes;
                         for (int i = 0; i < size; ++i) bytes += static_cast<char>('!' + i % 94);
                         Write(dir, "S" + std::to_string(size) + ".KRV", bytes);
                       }
                     },
                     last - first + 1, last - first + 1});
  }
  cases.push_back(
      {"large, random, escapes only, end-of-file markers only, endless parameter digits",
       [](const std::string& dir) {
         std::string art;
         while (art.size() < 300 * 1024)
           art += "\x1B[1;3" + std::to_string(art.size() % 8) + "mrow\r\n";
         Write(dir, "LARGE.KRV", ArtFile(art, Sauce("Large", 0)));
         Write(dir, "LARGER.KRV", Random(700 * 1024, 7));
         Write(dir, "RANDOM.KRV", Random(64 * 1024, 1));
         Write(dir, "ESCAPES.KRV", std::string(32 * 1024, '\x1B'));
         Write(dir, "EOF.KRV", std::string(32 * 1024, '\x1A'));
         Write(dir, "DIGITS.KRV",
               "KRV1\r\n\x1B[" + std::string(100 * 1024, '7') + std::string(129, '9'));
         Write(dir, "ZSEMI.KRV", "KRV1\r\n\x1B[" + Repeat("9;", 50 * 1024) + std::string(129, ';'));
       },
       7, 7});
  cases.push_back({"64 MiB of art with a record, 64 MiB of random bytes",
                   [](const std::string& dir) {
                     std::string art;
                     art.reserve(64 << 20);
                     for (int row = 0; art.size() + 200 < (64 << 20); ++row)
                       art += "\x1B[0;" + std::to_string(30 + row % 8) + ";4" +
                              std::to_string(row % 8) + "m" +
                              std::string(60, static_cast<char>(0xB0 + row % 3)) + " row " +
                              std::to_string(row) + "\r\n";
                     Write(dir, "HUGE.KRV", ArtFile(art, Sauce("Sixty-four megabytes", 0)));
                     Write(dir, "NOISE.KRV", Random(64 << 20, 64));
                   },
                   2, 2});
  // Every Comments value, 32 files to a directory; from one line on, the
  // block the value promises is larger than the file.
  for (int first = 0; first < 256; first += 32) {
    cases.push_back({"Comments " + std::to_string(first) + " to " + std::to_string(first + 31),
                     [first](const std::string& dir) {
                       for (int comments = first; comments < first + 32; ++comments)
                         Write(dir, "C" + std::to_string(comments) + ".KRV",
                               ArtFile(Random(comments * 3, comments) + "\r\n",
                                       Sauce("Comments " + std::to_string(comments), comments)));
                     },
                     32, 32});
  }
  cases.push_back(
      {"records of other versions, a record alone, a record cut short",
       [](const std::string& dir) {
         Write(dir, "V01.KRV", ArtFile("art\r\n", Sauce("Version 01", 0, "01")));
         Write(dir, "VXX.KRV", ArtFile("art\r\n", Sauce("Version ??", 2, "\xFF\x00")));
         Write(dir, "ALONE.KRV", Sauce("Nothing but the record", 255));
         Write(dir, "CUT.KRV", Sauce("Cut short", 1).substr(0, 100));
         Write(dir, "COMNT.KRV",
               ArtFile("art\r\n", "COMNT" + std::string(64, '\xDB') + Sauce("One line", 1)));
         // Every field of the record filled with bytes of all kinds.
         std::string raw = "SAUCE00";
         for (int i = 0; raw.size() < 128; ++i) raw += static_cast<char>(i * 7);
         Write(dir, "RAW.KRV", ArtFile("art\r\n", raw));
       },
       6, 6});
  cases.push_back(
      {"names with blanks, dots, other bytes, control characters, 200 characters",
       [](const std::string& dir) {
         const std::string art = ArtFile("art\r\n", Sauce("Named", 0));
         Write(dir, "with blanks in it.KRV", art);
         Write(dir, " lead.KRV", art);
         Write(dir, "a.b.c.d.KRV", art);
         Write(dir, "..KRV", art);         // hidden
         Write(dir, "..double.KRV", art);  // hidden
         Write(dir, "caf\xC3\xA9.KRV", art);
         Write(dir, "\xFF\xFE\x80.KRV", art);
         Write(dir, "bell\x07tab\tesc\x1B[2J.KRV", art);
         Write(dir, "line\nbreak.KRV", art);
         Write(dir, std::string(196, 'n') + ".KRV", art);
         Write(dir, "NOEXT", art);
         Write(dir, "KRV", art);
         Write(dir, "x.KRVX", art);  // its alias X~1.KRV is listed
         for (const char* name : {"back\\slash.KRV", "star*.KRV", "what?.KRV", "C:colon.KRV"})
           Write(dir, name, art);
       },
       13, 13});
  cases.push_back({"names that differ in case only, and aliases that collide",
                   [](const std::string& dir) {
                     const std::string art = ArtFile("art\r\n", Sauce("Cased", 0));
                     for (const char* name : {"ART.KRV", "art.krv", "Art.Krv", "aRT.kRV"})
                       Write(dir, name, art);
                     for (int i = 0; i < 12; ++i)
                       Write(dir, "longname number " + std::to_string(i) + ".KRV", art);
                     for (int i = 0; i < 12; ++i)
                       Write(dir, "LONGNA~" + std::to_string(i) + ".KRV", art);
                   },
                   28, 28});
  cases.push_back(
      {"hidden, read-only, a directory, a FIFO, a broken link, a link loop, a link to a file",
       [](const std::string& dir) {
         const std::string art = ArtFile("art\r\n", Sauce("Listed", 0));
         Write(dir, ".HIDDEN.KRV", art);
         Write(dir, "READONLY.KRV", art);
         ::chmod((dir + "/READONLY.KRV").c_str(), 0444);
         fs::create_directory(dir + "/X.KRV");
         Write(dir + "/X.KRV", "INSIDE.KRV", art);
         ::mkfifo((dir + "/Y.KRV").c_str(), 0644);
         fs::create_symlink("NOWHERE.KRV", dir + "/BROKEN.KRV");
         fs::create_symlink("LOOPB.KRV", dir + "/LOOPA.KRV");
         fs::create_symlink("LOOPA.KRV", dir + "/LOOPB.KRV");
         fs::create_symlink("READONLY.KRV", dir + "/LINKED.KRV");
         fs::create_symlink(".", dir + "/SELF.KRV");
       },
       2, 2});
  cases.push_back({"an unreadable file after a readable one",
                   [](const std::string& dir) {
                     Write(dir, "A.KRV", ArtFile("art\r\n", Sauce("Readable", 0)));
                     Write(dir, "B.KRV", ArtFile("art\r\n", Sauce("Unreadable", 0)));
                     ::chmod((dir + "/B.KRV").c_str(), 0200);
                     Write(dir, "C.KRV", ArtFile("art\r\n", Sauce("Never reached", 0)));
                   },
                   3, 1, 5});
  return cases;
}

// Each case a test of its own, so that they run side by side.
class BadInputViewerCase : public ::testing::TestWithParam<ViewerCase> {};

void PrintTo(const ViewerCase& c, std::ostream* out) { *out << c.what; }

TEST_P(BadInputViewerCase, EveryListedFileShowsItsPanelAndPlaysAndTheDirectoryStaysAsItWas) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  const ViewerCase& c = GetParam();
  TempDir drive;
  c.make(drive.Path());
  const Entries before = Stamps(drive.Path());
  const Outcome run = RunViewer(drive.Path(), Walk(c.listed));
  ASSERT_NE(run.exitCode, Hung) << "hangs";
  ASSERT_FALSE(run.s.empty());
  const std::vector<std::string> listed = Listed(run.s[0]);
  EXPECT_EQ(listed.size(), static_cast<std::size_t>(std::min(c.listed, 11)))
      << ::testing::PrintToString(listed);
  EXPECT_EQ(Prompts(run.s), c.played);
  ExpectEnded(run, c.exitCode);
  EXPECT_EQ(Stamps(drive.Path()), before) << "the viewer writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputViewerCase, ::testing::ValuesIn(ViewerCases()),
                         [](const ::testing::TestParamInfo<ViewerCase>& info) {
                           std::string name = std::to_string(info.index) + "_";
                           for (const char c : info.param.what)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(BadInputViewer, AFileChangedBetweenListingAndPlayingEndsAsItsStateGives) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> change;
    int exitCode;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& file) { fs::remove(file); }, 2},
      {"truncated to nothing", [](const std::string& file) { fs::resize_file(file, 0); }, 0},
      {"truncated into its record", [](const std::string& file) { fs::resize_file(file, 140); }, 0},
      {"made unreadable", [](const std::string& file) { ::chmod(file.c_str(), 0); }, 5},
      {"made a directory",
       [](const std::string& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       5},
  };
  // The file changed under the highlight, its panel read before; or the
  // next one, whose panel is read after the change.
  for (const Case& c : cases)
    for (const bool highlighted : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (highlighted ? ", highlighted" : ", highlighted after"));
      TempDir drive;
      OpenToAll(drive.Path());
      for (const char* name : {"ALPHA.KRV", "BRAVO.KRV", "CHARLIE.KRV"})
        Write(drive.Path(), name, ArtFile(std::string(2000, 'x') + "\r\n", Sauce(name, 0)));
      SteppedRun program(Packview, drive.Path());
      ASSERT_TRUE(program.Send("Down"));
      ASSERT_TRUE(program.TookFirst()) << "listed, and Down taken";
      c.change(drive.Path() + (highlighted ? "/BRAVO.KRV" : "/CHARLIE.KRV"));
      const Entries before = Stamps(drive.Path());
      ASSERT_TRUE(program.Send(std::string(highlighted ? "" : "Down ") +
                               "Enter Space Down Down Enter Space Esc"));
      const Outcome run = program.Finish();
      ASSERT_NE(run.exitCode, Hung) << "hangs";
      ExpectEnded(run, c.exitCode);
      EXPECT_EQ(Prompts(run.s), c.exitCode == 0 ? 2 : 0);
      EXPECT_EQ(Stamps(drive.Path()), before) << "the viewer writes nothing";
    }
}

TEST(BadInputViewer, AStartDirectoryThatCannotBeListedOrGoesAwayEndsTheRunAsItsStateGives) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  struct Case {
    const char* what;
    fs::perms mode;  // of the start directory from the start
    bool gone;       // removed while the list shows
    int exitCode;
  };
  const Case cases[] = {
      // "No files found", and a key ends the run.
      {"entered but not listed", fs::perms::owner_all | fs::perms::others_exec, false, 0},
      // The file is gone with it.
      {"removed while the list shows",
       fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir home;
    OpenToAll(home.Path());
    const std::string drive = home.Path() + "/pack";
    fs::create_directory(drive);
    Write(drive, "ALPHA.KRV", ArtFile(std::string(500, 'a') + "\r\n", Sauce("Alpha", 0)));
    fs::permissions(drive, c.mode);
    SteppedRun program(Packview, drive);
    ASSERT_TRUE(program.Send("Down"));
    if (c.gone) {
      ASSERT_TRUE(program.TookFirst()) << "listed, and Down taken";
      fs::remove_all(drive);
      ASSERT_TRUE(program.Send("Enter Space Esc"));
    }
    const Outcome run = program.Finish();
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectEnded(run, c.exitCode);
    ASSERT_FALSE(run.s.empty());
    EXPECT_EQ(Prompts(run.s), 0);
    if (c.exitCode == 0) {
      EXPECT_NE(run.s[0].Row(11).find("No files found"), std::string::npos) << run.s[0].Row(11);
      EXPECT_EQ(run.s.size(), 2u) << "the key after the message ends the run";
    }
  }
}

// A folder of the pack that cannot be listed, unreadable or deeper than a
// path's 80 characters, is not entered: the list stays on that entry with
// a line saying why, and the run goes on to the keys after it.
TEST(BadInputViewer, AFolderThatCannotBeListedIsNotEnteredAndSaysWhy) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  const std::string deep = "AAAAAAAA";
  std::string walk;  // to the eighth level, where the ninth is listed
  for (int level = 1; level < 8; ++level) walk += " Down Enter";
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    std::string keys;  // up to the Enter refused; then Up Enter and Esc
    const char* why;
    const char* pack;  // the path given
  } cases[] = {
      {"unreadable", [](const std::string& drive) { fs::create_directory(drive + "/LOCKED"); },
       "Enter", "Not entered: the folder cannot be read.", "."},
      {"nine levels deep",
       [&](const std::string& drive) {
         std::string path = drive;
         for (int level = 1; level <= 9; ++level) fs::create_directory(path += "/" + deep);
       },
       "Enter" + walk + " Down Enter",
       "Not entered: the folder lies deeper than the 80 characters a path holds.", "."},
      {"nine levels deep in a zip",
       [&](const std::string& drive) {
         std::string path;
         for (int level = 1; level <= 9; ++level) path += deep + "/";
         Write(drive, "PACK.ZIP", ArchiveBytes({{path + "X.ANS", "x"}}));
       },
       "Enter" + walk + " Down Enter",
       "Not entered: the folder lies deeper than the 80 characters a path holds.", "PACK.ZIP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir drive;
    Write(drive.Path(), "ALPHA.ANS", "alpha");
    c.make(drive.Path());
    for (const auto& entry : fs::recursive_directory_iterator(drive.Path()))
      OpenToAll(entry.path().string());
    if (std::string(c.what) == "unreadable")
      fs::permissions(drive.Path() + "/LOCKED", fs::perms::none);
    const Outcome run =
        RunIn(Packview + " " + c.pack, drive.Path(), c.keys + " Up Enter Esc", false);
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Each snapshot is the screen as a key is taken: the one as Up is taken
    // shows what the refused Enter left.
    const std::size_t refused = run.s.size() - 4;
    EXPECT_EQ(run.s.size(), std::count(c.keys.begin(), c.keys.end(), ' ') + 5u)
        << "every key is taken";
    if (run.s.size() < 5) continue;
    EXPECT_EQ(run.s[refused].Row(24), c.why);
    // The list, its highlight and the panel as they were before the Enter.
    EXPECT_TRUE(std::equal(run.s[refused].attrs.begin(), run.s[refused].attrs.begin() + 23 * 80,
                           run.s[refused - 1].attrs.begin()));
    for (int row = 1; row <= 23; ++row)
      EXPECT_EQ(run.s[refused].Row(row), run.s[refused - 1].Row(row)) << row;
    EXPECT_EQ(run.s[refused + 1].Row(24), run.s[refused - 1].Row(24))
        << "the line goes with the next key, the panel's last row back";
  }
}

TEST(BadInputViewer, TenThousandFilesAreListedAndTheLastPlays) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  TempDir drive;
  constexpr int Files = 10'000;
  // Long names, so that every entry has an alias and the aliases' numbers
  // run into five digits.
  for (int i = 0; i < Files; ++i)
    Write(drive.Path(), "art piece " + std::to_string(100'000 + i) + ".KRV",
          ArtFile("piece " + std::to_string(i) + "\r\n", Sauce("Piece " + std::to_string(i), 0)));
  const Entries before = Stamps(drive.Path());
  const Outcome run = RunViewer(drive.Path(), "End Enter Space PgUp PgUp Enter Space Esc");
  ASSERT_NE(run.exitCode, Hung) << "hangs";
  ExpectEnded(run, 0);
  std::string reasons;  // of the snapshots, should their number be off
  for (const Snapshot& s : run.s) reasons += s.reason + " ";
  ASSERT_EQ(run.s.size(), 9u) << reasons;
  EXPECT_EQ(Listed(run.s[0]).size(), 11u);
  EXPECT_EQ(Listed(run.s[1]).size(), 11u) << "the last page, full";
  EXPECT_EQ(Prompts(run.s), 2);
  EXPECT_EQ(Stamps(drive.Path()), before) << "the viewer writes nothing";
}

// The generator's start directory: files of every other kind around the
// one the form writes.
void Clutter(const std::string& drive) {
  Write(drive, "NOTES.TXT", "notes\r\n");
  Write(drive, "ARTIST.BAK", "an older application\r\n");
  Write(drive, "SITE.AP", "near the name\r\n");
  Write(drive, "REQUEST.APP.old", "longer name\r\n");
  Write(drive, ".APP", "hidden\r\n");
  Write(drive, "KEEP.KRV", ArtFile("art\r\n", Sauce("Kept", 0)));
  ::chmod((drive + "/KEEP.KRV").c_str(), 0444);
  fs::create_directory(drive + "/SUB");
  Write(drive + "/SUB", "ARTIST.APP", "one directory down\r\n");
  fs::create_symlink("NOWHERE.APP", drive + "/BROKEN.APP");
}

// The stamps of everything but the file a form writes.
Entries OthersThan(const std::string& drive, const char* file) {
  Entries entries = Stamps(drive);
  entries.erase(file);
  return entries;
}

// A text token that types these bytes.
std::string Typed(const std::string& bytes) {
  std::string token = "\"";
  for (const char c : bytes) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
    token += escape;
  }
  return token + "\"";
}

// The key token for a character code and scan code.
std::string Key(int character, int scan) {
  char token[16];
  std::snprintf(token, sizeof token, "key:%02X:%02X", character, scan);
  return token;
}

// A field as the user fills it: the bytes a key gives (0 and the scan code
// for a key without a character) each take the next position while there
// is room; 8 takes the last one back.
struct FieldModel {
  explicit FieldModel(int length) : length(length) {}
  void Take(int character, int scan) {
    for (const int byte :
         character == 0 ? std::vector<int>{0, scan} : std::vector<int>{character}) {
      if (byte == 8) {
        if (!answer.empty()) answer.pop_back();
      } else if (static_cast<int>(answer.size()) < length) {
        answer += static_cast<char>(byte);
      }
    }
  }
  int length;
  std::string answer;
};

TEST(BadInputAppgen, EveryCharacterCodeTypedIntoTheFieldsIsWrittenAsTyped) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    // Every code but Enter's and Esc's, each with a scan code of its own;
    // the Backspace code 8 with Ctrl+H's scan code, once after every
    // seventh key; Enter as Ctrl+M once a field is full.
    std::vector<std::pair<int, int>> codes;
    for (int c = 0; c < 256; ++c) {
      if (c == 13 || c == 27) continue;
      codes.push_back({c, c == 0 ? 0x4B : (c * 37 + 11) % 0x58 + 1});
      if (codes.size() % 7 == 0) codes.push_back({8, 0x0E});
    }
    std::string keys = Typed(std::string(1, form.key));
    std::vector<std::string> answers;
    std::size_t next = 0;
    for (const ExpectedField& field : form.fields) {
      FieldModel model(field.length);
      while (next < codes.size() && static_cast<int>(model.answer.size()) < field.length) {
        keys += " " + Key(codes[next].first, codes[next].second);
        model.Take(codes[next].first, codes[next].second);
        ++next;
      }
      keys += " " + Key(13, 0x32);
      answers.push_back(model.answer);
    }
    ASSERT_EQ(next, codes.size()) << "every code typed";
    TempDir drive;
    Clutter(drive.Path());
    const Entries before = OthersThan(drive.Path(), form.file);
    const Outcome run = RunIn(Appgen, drive.Path(), keys + " \"4\"", true);
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectEnded(run, 0);
    EXPECT_EQ(ReadFileBytes(drive.Path() + "/" + form.file), ExpectedFile(form, answers));
    EXPECT_EQ(OthersThan(drive.Path(), form.file), before) << "only the form's own file is written";
  }
}

TEST(BadInputAppgen, TypingFarPastEveryFieldKeepsItsLengthAndItsBrackets) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    std::string keys = Typed(std::string(1, form.key));
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
      std::string typed;
      while (typed.size() < 2000)
        typed += "Field " + std::to_string(i + 1) + " (over & over), why? - ";
      keys += " " + Typed(typed) + " Enter";
      answers.push_back(typed.substr(0, form.fields[i].length));
    }
    TempDir drive;
    Clutter(drive.Path());
    const Entries before = OthersThan(drive.Path(), form.file);
    const Outcome run = RunIn(Appgen, drive.Path(), keys + " \"4\"", true);
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectEnded(run, 0);
    EXPECT_EQ(ReadFileBytes(drive.Path() + "/" + form.file), ExpectedFile(form, answers));
    EXPECT_EQ(OthersThan(drive.Path(), form.file), before) << "only the form's own file is written";
    // At the last Enter the whole form stands filled in.
    ASSERT_GE(run.s.size(), 2 * form.fields.size() + 1);
    const Snapshot& filled = run.s[2 * form.fields.size()];
    for (const ExpectedField& field : form.fields) {
      EXPECT_EQ(filled.CharAt(field.column, field.row), '[');
      EXPECT_EQ(filled.CharAt(field.column + field.length + 1, field.row), ']');
      EXPECT_EQ(filled.AttrAt(field.column + field.length + 1, field.row), 14);
    }
  }
}

TEST(BadInputAppgen, BreakOrEscAnywhereInAFormWritesNothingAndKeysAfterEscGoToTheMenu) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  struct Case {
    std::string what;
    const char* file;
    std::string keys;
    int exitCode;
  };
  std::vector<Case> cases = {{"Break at the menu", "ARTIST.APP", "Break", 255},
                             {"Break at the menu after a form given up", "ARTIST.APP",
                              "\"1\" Esc Break \"4\"", 255}};
  for (const ExpectedForm& form : ExpectedForms())
    for (const std::size_t field : {std::size_t{1}, form.fields.size() / 2, form.fields.size()}) {
      std::string keys = Typed(std::string(1, form.key)) +
                         Repeat(" \"answer\" Enter", static_cast<int>(field) - 1);
      const std::string at = std::string(form.name) + " field " + std::to_string(field);
      cases.push_back(
          {"Break in " + at, form.file, keys + " \"half an ans\" Break Enter \"4\"", 255});
      cases.push_back({"Esc in " + at + ", then keys the menu ignores", form.file,
                       keys + " \"half\" " + Key(27, 1) + " \"xyz\" Enter Backspace F1 " +
                           Key(27, 0) + " Break \"4\"",
                       255});
      cases.push_back(
          {"Esc in " + at + ", then a form and the quit", form.file,
           keys + " Esc Esc Enter " + Typed(std::string(1, form.key)) + " Esc \"4\" \"1\" Enter",
           0});
    }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir drive;
    Clutter(drive.Path());
    const Entries before = Stamps(drive.Path());
    const Outcome run = RunIn(Appgen, drive.Path(), c.keys, true);
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    ASSERT_FALSE(run.s.empty());
    EXPECT_EQ(run.s.back().exitCode, c.exitCode);
    EXPECT_EQ(Stamps(drive.Path()), before) << "nothing written";
  }
}

TEST(BadInputAppgen, AFormsFileNameHeldByAFifoOrALinkEndsTheRunWithError5AndNothingIsWritten) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  struct Case {
    const char* what;
    std::function<void(const std::string& file, const std::string& elsewhere)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& file, const std::string&) { ::mkfifo(file.c_str(), 0666); }},
      // A downloaded pack may hold links; writing through one would change
      // or create a file outside the directory.
      {"a link to a file outside",
       [](const std::string& file, const std::string& elsewhere) {
         Write(elsewhere, "PROFILE", "someone's own file\n");
         fs::permissions(elsewhere + "/PROFILE", fs::perms::all);
         fs::create_symlink(elsewhere + "/PROFILE", file);
       }},
      {"a link to nothing outside",
       [](const std::string& file, const std::string& elsewhere) {
         fs::create_symlink(elsewhere + "/NEW", file);
       }},
      {"a second name of a file outside",
       [](const std::string& file, const std::string& elsewhere) {
         Write(elsewhere, "PROFILE", "someone's own file\n");
         fs::permissions(elsewhere + "/PROFILE", fs::perms::all);
         fs::create_hard_link(elsewhere + "/PROFILE", file);
       }},
  };
  for (const Case& c : cases)
    for (const ExpectedForm& form : ExpectedForms()) {
      SCOPED_TRACE(std::string(c.what) + ", " + form.name);
      TempDir drive, elsewhere;
      OpenToAll(elsewhere.Path(), true);
      Clutter(drive.Path());
      c.make(drive.Path() + "/" + form.file, elsewhere.Path());
      const Entries before = Stamps(drive.Path());
      const Entries outside = Stamps(elsewhere.Path());
      const Outcome run =
          RunIn(Appgen, drive.Path(),
                Typed(std::string(1, form.key)) + Repeat(" Enter", form.fields.size()) + " \"4\"",
                true);
      ASSERT_NE(run.exitCode, Hung) << "hangs";
      ExpectEnded(run, 5);
      EXPECT_EQ(Stamps(drive.Path()), before);
      EXPECT_EQ(Stamps(elsewhere.Path()), outside) << "nothing written through the link";
    }
}

TEST(BadInputAppgen, AStartDirectoryRemovedDuringAFormEndsTheRunWithError3) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  for (const ExpectedForm& form : ExpectedForms()) {
    SCOPED_TRACE(form.name);
    TempDir home;
    OpenToAll(home.Path(), true);
    const std::string drive = home.Path() + "/applications";
    fs::create_directory(drive);
    OpenToAll(drive, true);
    SteppedRun program(Appgen, drive);
    ASSERT_TRUE(program.Send(Typed(std::string(1, form.key))));
    ASSERT_TRUE(program.TookFirst()) << "the form chosen";
    fs::remove(drive);
    ASSERT_TRUE(program.Send(Repeat("Enter", form.fields.size()) + "\"4\""));
    const Outcome run = program.Finish();
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectEnded(run, 3);  // path not found: the file itself would be created
    EXPECT_TRUE(fs::is_empty(home.Path())) << "nothing created anywhere else";
  }
}

// The viewer with KRV_KEYS_FILE naming keys, in a drive with one file to
// list: the exit code, what it said and the snapshots it wrote.
Outcome RunScript(const std::string& keys) {
  TempDir drive, snaps, scripts;
  Write(drive.Path(), "ALPHA.KRV", ArtFile("art\r\n", Sauce("Alpha", 0)));
  OpenToAll(drive.Path());
  OpenToAll(snaps.Path(), true);
  OpenToAll(scripts.Path());
  Outcome run;
  run.exitCode = RunProgram(Launcher(scripts, Packview),
                            {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=" + keys,
                             "KRV_SNAPSHOTS=" + snaps.Path()},
                            &run.errors, drive.Path());
  run.s = ReadSnapshots(snaps.Path());
  return run;
}

// Refused with exit code 2 and one printable line naming the problem.
void ExpectRefused(const Outcome& run, const std::string& says) {
  EXPECT_EQ(run.exitCode, 2) << run.errors;
  EXPECT_TRUE(run.errors.starts_with("packview: key script: ")) << run.errors;
  EXPECT_NE(run.errors.find(says), std::string::npos) << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_TRUE(std::all_of(run.errors.begin(), run.errors.end(), [](char c) {
    return c == '\n' || (c >= 0x20 && c < 0x7F);
  })) << "the token's bytes shown as text";
}

// A token may be 65,536 bytes long; one byte more, or a script with no
// white space at all, is refused before the run (a file) or when it is
// reached (a pipe or a device) without reading on; a directory is no
// script.
TEST(BadInputScript, ATokenPastItsBoundOrADirectoryIsRefusedInOneLine) {
  if (!CanDropPrivileges()) GTEST_SKIP() << "running as root without " << Setpriv;
  constexpr std::size_t Bound = 65'536;
  const std::string tooLong = "longer than " + std::to_string(Bound) + " bytes";
  TempDir scripts;
  OpenToAll(scripts.Path());
  const auto script = [&scripts](const std::string& name, const std::string& bytes) {
    const std::string path = scripts.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return path;
  };

  const Outcome longest =
      RunScript(script("longest", "\"" + std::string(Bound - 2, 'a') + "\" Esc"));
  ASSERT_NE(longest.exitCode, Hung) << "hangs";
  ExpectEnded(longest, 0);
  EXPECT_EQ(longest.s.size(), 3u) << "the text's keys, Esc and the end";

  struct Case {
    const char* what;
    std::string keys;  // the KRV_KEYS_FILE
    std::string says;
  };
  fs::create_directory(scripts.Path() + "/keys.d");
  OpenToAll(scripts.Path() + "/keys.d");
  const Case cases[] = {
      {"a text token a byte too long",
       script("long", "Down \"" + std::string(Bound - 1, 'a') + "\" Esc"),
       "malformed token: \"aaaaaaaaaaaaaaa... (" + tooLong + ")"},
      {"a megabyte of zeros", script("zeros", std::string(1 << 20, '\0')),
       "malformed token: "
       "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00... (" +
           tooLong + ")"},
      {"a directory", scripts.Path() + "/keys.d",
       "cannot read " + scripts.Path() + "/keys.d: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunScript(c.keys);
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectRefused(run, c.says);
    EXPECT_TRUE(run.s.empty()) << "refused before anything ran";
  }

  // Zeros through a pipe are read as the run goes: the reading ends at the
  // bound, and a writer that offers far more is left with the rest.
  {
    TempDir pipeDir;
    OpenToAll(pipeDir.Path());
    const std::string path = pipeDir.Path() + "/keys";
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
    ::chmod(path.c_str(), 0666);
    constexpr std::size_t Offered = 16 << 20;
    std::size_t taken = 0;
    std::thread writer([&path, &taken] {
      ::signal(SIGPIPE, SIG_IGN);
      int fd = -1;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(HangSeconds);
      while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);  // fails until the viewer opens it
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, 0);
      const std::string zeros(1 << 16, '\0');
      while (taken < Offered) {
        const ssize_t n = ::write(fd, zeros.data(), zeros.size());
        if (n <= 0) break;
        taken += static_cast<std::size_t>(n);
      }
      ::close(fd);
    });
    const Outcome run = RunScript(path);
    writer.join();
    ASSERT_NE(run.exitCode, Hung) << "hangs";
    ExpectRefused(run, tooLong);
    ASSERT_LT(taken, Offered) << "the viewer stopped reading";
    ASSERT_EQ(run.s.size(), 1u);
    EXPECT_EQ(run.s[0].reason, "exit");
  }

  // The device that never ends, last: before the bound it would have taken
  // all memory.
  const Outcome device = RunScript("/dev/zero");
  ASSERT_NE(device.exitCode, Hung) << "hangs";
  ExpectRefused(device, tooLong);
}

}  // namespace
