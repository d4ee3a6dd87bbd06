// The programs as a user gets them: installed by `cmake --install` into a
// prefix of the test's own, and packed by cpack as a Debian package. The
// installed programs run from the PATH and read nothing of the build tree.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"

namespace {

namespace fs = std::filesystem;

const std::string Build = KRV_BUILD_DIR;
const std::string Source = KRV_SOURCE_DIR;
const std::string Version = KRV_VERSION;
const std::string Packview = PACKVIEW;
const std::string Shell = "/bin/sh";
const std::vector<std::string> Programs = {"packview", "appgen"};

// Every plain file under dir, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& dir) {
  std::set<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), dir).string());
  return files;
}

// What an install holds, relative to its prefix, and where each file that
// is not a program comes from in the source tree; a name ending in .gz
// holds its source gzipped.
std::vector<std::pair<std::string, std::string>> ExpectedData() {
  std::vector<std::pair<std::string, std::string>> data = {
      {"share/man/man1/packview.1.gz", "docs/man/packview.1"},
      {"share/man/man1/appgen.1.gz", "docs/man/appgen.1"},
      {"share/doc/korvane/README.md", "README.md"},
      {"share/doc/korvane/quirks.md", "docs/quirks.md"},
      {"share/doc/korvane/copyright", "cmake/package/copyright"},
  };
  for (const fs::directory_entry& entry : fs::directory_iterator(Source + "/demo"))
    if (entry.path().extension() == ".KRV")
      data.push_back({"share/korvane/demo/" + entry.path().filename().string(),
                      "demo/" + entry.path().filename().string()});
  return data;
}

// The demo pack as a zip, which the build makes.
constexpr char InstalledZip[] = "share/korvane/demo/KRV-DEMO.ZIP";

std::set<std::string> ExpectedFiles() {
  std::set<std::string> files = {"bin/packview", "bin/appgen", "share/doc/korvane/changelog.gz",
                                 InstalledZip};
  for (const auto& [installed, source] : ExpectedData()) files.insert(installed);
  return files;
}

// `command` run by the shell with the given environment; its exit code is
// expected to be 0.
CommandResult Shell0(const std::string& command,
                     const std::vector<std::string>& env = {"PATH=/usr/bin:/bin"}) {
  CommandResult run = RunCommand(Shell, {"-c", command}, env);
  EXPECT_EQ(run.code, 0) << command << "\n" << run.output << run.errors;
  return run;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// An install into a fresh prefix.
class Installed {
 public:
  Installed() {
    Shell0("cmake --install " + Quoted(Build) + " --prefix " + Quoted(prefix_.Path()) +
           " >/dev/null");
  }
  const std::string& Prefix() const { return prefix_.Path(); }

 private:
  TempDir prefix_;
};

TEST(InstallTree, HoldsTheProgramsTheirPagesTheDemoPackAndTheDocuments) {
  const Installed tree;
  EXPECT_EQ(FilesUnder(tree.Prefix()), ExpectedFiles());
  for (const std::string& program : Programs) {
    const fs::path path = tree.Prefix() + "/bin/" + program;
    EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none) << path;
  }
  for (const auto& [installed, source] : ExpectedData()) {
    const std::string path = tree.Prefix() + "/" + installed;
    if (!installed.ends_with(".gz")) {
      EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(Source + "/" + source)) << installed;
      continue;
    }
    EXPECT_EQ(Shell0("gzip -dc " + Quoted(path)).output, ReadFileBytes(Source + "/" + source))
        << installed;
    // gzip -n: neither the name nor a time, so that every build packs the
    // same bytes.
    EXPECT_EQ(ReadFileBytes(path).substr(3, 5), std::string(5, '\0')) << installed;
  }
  // The changelog in Debian's format, of this version.
  const std::string changelog =
      Shell0("gzip -dc " + Quoted(tree.Prefix() + "/share/doc/korvane/changelog.gz")).output;
  EXPECT_TRUE(changelog.starts_with("korvane (" + Version + ") ")) << changelog;
  EXPECT_TRUE(std::regex_search(
      changelog, std::regex("\n -- [^\n]+ <[^>]+>  [A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} ")))
      << changelog;
  // The licence of the copyright file is the LICENSE's, word for word.
  const std::string licence = ReadFileBytes(Source + "/LICENSE");
  std::string expat;
  std::istringstream lines(ReadFileBytes(tree.Prefix() + "/share/doc/korvane/copyright"));
  bool inLicence = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "License: Expat" && !expat.empty()) break;
    if (line.starts_with(" Permission")) inLicence = true;
    if (inLicence) expat += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  EXPECT_NE(licence.find(expat), std::string::npos) << expat;
  EXPECT_EQ(ReadFileBytes(tree.Prefix() + "/" + InstalledZip),
            ReadFileBytes(Build + "/demo/KRV-DEMO.ZIP"));
}

// The README's command, `packview KRV-DEMO.ZIP`, where the pack is
// installed: the zip's files listed, the first of them played.
TEST(InstallTree, TheInstalledViewerBrowsesTheInstalledZip) {
  const Installed tree;
  TempDir snaps;
  const CommandResult run =
      RunCommand(Shell, {"-c", "exec packview KRV-DEMO.ZIP"},
                 {"PATH=" + tree.Prefix() + "/bin:/usr/bin:/bin", "KRV_FRONTEND=headless",
                  "KRV_KEYS=Enter Space Esc", "KRV_SNAPSHOTS=" + snaps.Path()},
                 tree.Prefix() + "/share/korvane/demo");
  EXPECT_EQ(run.code, 0) << run.errors;
  const std::vector<Snapshot> s = ReadSnapshots(snaps.Path());
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].Row(11).substr(3, 12), "FILE_ID.DIZ ");
  EXPECT_EQ(s[0].Row(12).substr(3, 12), "INFO.ANS    ");
  EXPECT_EQ(s[0].Row(13).substr(3, 12), "KORVANE.NFO ");
}

TEST(InstallTree, TheInstalledProgramsRunFromThePathOverTheInstalledDemoPack) {
  const Installed tree;
  const std::vector<std::string> env = {"PATH=" + tree.Prefix() + "/bin:/usr/bin:/bin"};
  for (const std::string& program : Programs)
    EXPECT_EQ(Shell0(program + " --version", env).output, program + " " + Version + "\n");

  // The installed viewer over the installed pack shows what the built one
  // shows over the pack in the source tree.
  const std::string keys = "KRV_KEYS=Enter Space Down Down Enter Space Esc";
  TempDir installedSnaps, builtSnaps;
  const CommandResult run =
      RunCommand(Shell, {"-c", "exec packview"},
                 {"PATH=" + tree.Prefix() + "/bin:/usr/bin:/bin", "KRV_FRONTEND=headless", keys,
                  "KRV_SNAPSHOTS=" + installedSnaps.Path()},
                 tree.Prefix() + "/share/korvane/demo");
  EXPECT_EQ(run.code, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(RunProgram(Packview,
                       {"KRV_FRONTEND=headless", keys, "KRV_SNAPSHOTS=" + builtSnaps.Path()},
                       nullptr, Source + "/demo"),
            0);
  const std::vector<Snapshot> installed = ReadSnapshots(installedSnaps.Path());
  const std::vector<Snapshot> built = ReadSnapshots(builtSnaps.Path());
  ASSERT_EQ(installed.size(), built.size());
  ASSERT_GE(installed.size(), 7u);
  for (std::size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(installed[i].chars, built[i].chars) << "snapshot " << i + 1;
    EXPECT_EQ(installed[i].attrs, built[i].attrs) << "snapshot " << i + 1;
  }
}

// A program that looked for something of its own in the build or source
// tree would hold that tree's path. Builds with debugging information hold
// the source paths for the debugger, so only a release build can tell.
TEST(InstallTree, TheProgramsNameNeitherTheBuildNorTheSourceTree) {
  if (std::string(KRV_BUILD_TYPE) != "Release")
    GTEST_SKIP() << "a build with debugging information";
  const Installed tree;
  for (const std::string& program : Programs) {
    const std::string bytes = ReadFileBytes(tree.Prefix() + "/bin/" + program);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(fs::canonical(Build).string()), std::string::npos) << program;
    EXPECT_EQ(bytes.find(fs::canonical(Source).string()), std::string::npos) << program;
  }
}

bool HaveDpkgDeb() {
  return RunCommand(Shell, {"-c", "command -v dpkg-deb"}, {"PATH=/usr/bin:/bin"}).code == 0;
}

#define SKIP_WITHOUT_DPKG_DEB() \
  if (!HaveDpkgDeb()) GTEST_SKIP() << "dpkg-deb is not installed"

// The package cpack makes of the release build, in a directory of its own.
class Package {
 public:
  Package() {
    Shell0("cpack -G DEB --config " + Quoted(Build + "/CPackConfig.cmake") + " -B " +
           Quoted(dir_.Path()) + " >/dev/null");
    const std::string architecture = Shell0("dpkg --print-architecture").output;
    path_ = dir_.Path() + "/korvane_" + Version + "_" +
            architecture.substr(0, architecture.find('\n')) + ".deb";
  }
  const std::string& Path() const { return path_; }
  std::string Field(const std::string& name) const {
    std::string value = Shell0("dpkg-deb -f " + Quoted(path_) + " " + name).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

 private:
  TempDir dir_;
  std::string path_;
};

bool HaveLintian() {
  return RunCommand(Shell, {"-c", "command -v lintian"}, {"PATH=/usr/bin:/bin"}).code == 0;
}

// Debian's package checker finds no error and no warning; what it only
// informs of is left as it is: sections and hardening flags of a build of
// the project's own choosing.
TEST(DebianPackage, LintianFindsNoErrorAndNoWarning) {
  SKIP_WITHOUT_DPKG_DEB();
  if (!HaveLintian()) GTEST_SKIP() << "lintian is not installed";
  const Package package;
  const CommandResult run =
      RunCommand(Shell, {"-c", "lintian --tag-display-limit 0 " + Quoted(package.Path())},
                 {"PATH=/usr/bin:/bin"});
  std::vector<std::string> found;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("E: ") || line.starts_with("W: ")) found.push_back(line);
  EXPECT_EQ(found, std::vector<std::string>{}) << run.output << run.errors;
  EXPECT_EQ(run.code, 0) << run.output << run.errors;
}

TEST(DebianPackage, HoldsTheInstalledFilesUnderUsrAndItsProgramsRun) {
  SKIP_WITHOUT_DPKG_DEB();
  const Package package;
  ASSERT_TRUE(fs::exists(package.Path())) << package.Path();
  std::set<std::string> files;
  std::istringstream listing(Shell0("dpkg-deb -c " + Quoted(package.Path())).output);
  for (std::string line; std::getline(listing, line);) {
    if (line.empty() || line[0] != '-') continue;  // directories and links
    const std::string path = line.substr(line.rfind(' ') + 1);
    ASSERT_EQ(path.rfind("./usr/", 0), 0u) << line;
    files.insert(path.substr(6));
  }
  EXPECT_EQ(files, ExpectedFiles());

  TempDir root;
  Shell0("dpkg-deb -x " + Quoted(package.Path()) + " " + Quoted(root.Path()));
  const std::vector<std::string> env = {"PATH=" + root.Path() + "/usr/bin:/usr/bin:/bin"};
  for (const std::string& program : Programs)
    EXPECT_EQ(Shell0(program + " --version", env).output, program + " " + Version + "\n");
}

// Depends names the package of every shared library the programs link, as
// the system's package database has it, and SDL 2's, which the window opens
// by name; the console font is recommended.
TEST(DebianPackage, DependsOnThePackagesOfTheLinkedLibrariesAndRecommendsTheFont) {
  SKIP_WITHOUT_DPKG_DEB();
  const Package package;
  EXPECT_EQ(package.Field("Package"), "korvane");
  EXPECT_EQ(package.Field("Version"), Version);
  EXPECT_EQ(package.Field("Recommends"), "console-data");
  const std::string depends = package.Field("Depends");
  std::set<std::string> named;
  const std::regex entry(R"(([a-z0-9][a-z0-9.+-]*)( \([^)]*\))?(, |$))");
  for (std::sregex_iterator it(depends.begin(), depends.end(), entry), end; it != end; ++it)
    named.insert((*it)[1]);
  ASSERT_FALSE(named.empty()) << depends;
  EXPECT_TRUE(named.count("libsdl2-2.0-0")) << depends;

  for (const std::string& program : Programs) {
    const std::string binary = Quoted(Build + "/" + program + "/" + program);
    // The libraries the program names itself, and where the loader finds
    // them.
    std::set<std::string> needed;
    std::istringstream dynamic(Shell0("objdump -p " + binary).output);
    for (std::string word; dynamic >> word;)
      if (word == "NEEDED" && dynamic >> word) needed.insert(word);
    ASSERT_FALSE(needed.empty()) << program;
    std::istringstream loaded(Shell0("ldd " + binary).output);
    for (std::string soname, arrow, path; loaded >> soname;) {
      std::string rest;
      std::getline(loaded, rest);
      std::istringstream(rest) >> arrow >> path;
      if (arrow != "=>" || !needed.count(soname)) continue;
      const CommandResult owner =
          Shell0("dpkg -S " + Quoted(fs::canonical(path).string()) + " || dpkg -S " + Quoted(path) +
                 " || dpkg -S " + Quoted("*/" + soname));
      bool covered = false;
      std::istringstream owners(owner.output);
      for (std::string owned; std::getline(owners, owned);)
        covered = covered || named.count(owned.substr(0, owned.find_first_of(":,"))) > 0;
      EXPECT_TRUE(covered) << program << " links " << soname << " of " << owner.output
                           << "but Depends is " << depends;
      needed.erase(soname);
    }
    EXPECT_TRUE(needed.empty()) << program << ": the loader finds none of " << *needed.begin();
  }
}

}  // namespace
