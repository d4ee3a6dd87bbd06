// The slideshow of art mode, end to end in virtual time: each piece held
// for its seconds once it has arrived, a tall one scrolled through first,
// the keys after a piece's arrival, a random order that shows each piece
// once, and the first piece again with --loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/support/viewer_run.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

// "piece X" for a piece, "list" for the list.
std::string Shown(const Snapshot& s) {
  if (s.Row(1).rfind("piece ", 0) == 0 || s.Row(1).rfind("LINE ", 0) == 0) return s.Row(1);
  return s.Row(16).find("Name  :") != std::string::npos ? "list" : "? " + s.Row(1);
}

// A file at the root, and a folder whose file comes first, depth first.
struct Pack {
  TempDir dir;
  explicit Pack(const std::vector<std::string>& names = {"a", "b"}) {
    fs::create_directory(fs::path(dir.Path()) / "folder");
    WriteFileBytes(fs::path(dir.Path()) / "folder" / "s.ans", "piece s");
    for (const std::string& name : names)
      WriteFileBytes(fs::path(dir.Path()) / (name + ".ans"), "piece " + name);
    // Listed, but no art: the slideshow passes it over.
    WriteFileBytes(fs::path(dir.Path()) / "logo.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
  }
};

// The title's fades end at 2743 ms; each piece then stands two seconds.
// While a piece stands the slideshow waits for no key, so each key of the
// scripts comes after a wait of its own.
TEST(Slideshow, EachPieceIsHeldForItsSecondsFoldersFirstThenTheList) {
  Pack pack;
  const struct {
    int atMs;
    const char* shown;
  } steps[] = {{2800, "piece s"}, {4700, "piece s"}, {4800, "piece a"}, {6700, "piece a"},
               {6800, "piece b"}, {8700, "piece b"}, {8800, "list"}};
  std::string keys;
  int at = 0;
  for (const auto& step : steps) {
    keys += "wait:" + std::to_string(step.atMs - at) + " F1 ";
    at = step.atMs;
  }
  const ViewerRun run = RunViewer(Packview, {"--slideshow=2", pack.dir.Path()}, keys + "Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 2);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(run.s[i].timeMs, static_cast<std::uint64_t>(steps[i].atMs));
    EXPECT_EQ(Shown(run.s[i]), steps[i].shown) << "at " << steps[i].atMs << " ms";
  }
  EXPECT_EQ(run.s[std::size(steps)].Row(16).substr(30, 5), "b.ans") << "the list on the last piece";
}

// What each snapshot shows is the screen as its key comes, before the key
// acts. P at the first piece does nothing.
TEST(Slideshow, SpacePausesNAndPSkipEscEndsIt) {
  Pack pack;
  const struct {
    const char* keys;
    const char* shown;  // as they come
  } steps[] = {
      {"wait:2900 \"p\"", "piece s"},  // the first: nothing before it, the hold goes on
      {"wait:100 Space", "piece s"},   // 257 ms of its hold gone: paused
      {"wait:5000 F1", "piece s"},     // paused, whatever the time
      {"wait:1 Space", "piece s"},     // on again: 1743 ms to go
      {"wait:1700 F1", "piece s"},
      {"wait:100 \"n\"", "piece a"},  // a came at 9744 ms; n skips to b
      {"wait:50 \"P\"", "piece b"},   // back to a
      {"wait:50 Esc", "piece a"},     // the list
      {"Esc", "list"},
  };
  std::string keys;
  for (const auto& step : steps) keys += std::string(step.keys) + " ";
  const ViewerRun run = RunViewer(Packview, {"--slideshow=2", pack.dir.Path()}, keys);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 1);
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(Shown(run.s[i]), steps[i].shown) << "as " << steps[i].keys << " comes";
}

// 60 rows at 10 rows a second: the view's first row moves down a row each
// 100 ms from the piece's arrival at 2743 ms, to the last screenful at
// 6243 ms, then the hold of a second.
TEST(Slideshow, ATallPieceIsScrolledThroughBeforeItsHold) {
  TempDir dir;
  std::string art;
  for (int i = 1; i <= 60; ++i) art += "LINE " + std::to_string(i) + "\r\n";
  WriteFileBytes(fs::path(dir.Path()) / "tall.ans", art);
  const ViewerRun run =
      RunViewer(Packview, {"--slideshow=1", "--scroll-rate=10", dir.Path()},
                "wait:2750 F1 wait:1050 F1 wait:3000 F1 wait:400 F1 wait:100 F1 Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  EXPECT_EQ(Shown(run.s[0]), "LINE 1");
  EXPECT_EQ(Shown(run.s[1]), "LINE 11");
  EXPECT_EQ(Shown(run.s[2]), "LINE 36") << "the last screenful: LINE 36 to 60";
  EXPECT_EQ(Shown(run.s[3]), "LINE 36") << "held";
  EXPECT_EQ(Shown(run.s[4]), "list");
}

TEST(Slideshow, ShuffledEachPieceOnceAndLoopedTheRoundAgain) {
  Pack pack({"a", "b", "c", "d"});
  std::string keys;
  for (int i = 0; i < 10; ++i) keys += std::string(i == 0 ? "wait:3243" : "wait:1000") + " F1 ";
  const ViewerRun run =
      RunViewer(Packview, {"--slideshow=1", "--shuffle", "--loop", pack.dir.Path()},
                keys + "wait:1 Esc Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 13u);
  for (const std::size_t round : {0u, 5u}) {
    std::set<std::string> seen;
    for (std::size_t i = round; i < round + 5; ++i) seen.insert(Shown(run.s[i]));
    EXPECT_EQ(seen, (std::set<std::string>{"piece a", "piece b", "piece c", "piece d", "piece s"}))
        << "round from snapshot " << round + 1;
  }
}

// A script used up ends the run with 124: at the list after the last
// piece, or, looping, where a round ends; there a key that follows no
// wait is taken too, and acts as the next piece arrives: Esc, the list.
TEST(Slideshow, AUsedUpScriptEndsTheRunLoopedOrNot) {
  Pack pack;
  const struct {
    std::vector<std::string> options;
    const char* keys;
    std::vector<std::string> shown;  // at each snapshot; "" for any piece
  } cases[] = {
      {{"--slideshow=1"}, "wait:3000 F1", {"piece s", "list"}},
      {{"--slideshow=1", "--loop"}, "wait:3000 F1", {"piece s", "piece b"}},
      {{"--slideshow=1", "--loop"}, "wait:3000 F1 Esc", {"piece s", "piece b", "list"}},
      {{"--slideshow=1", "--loop", "--shuffle"}, "wait:3000 F1", {"", ""}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = c.options;
    SCOPED_TRACE(arguments.back() + " " + c.keys);
    arguments.push_back(pack.dir.Path());
    const ViewerRun run = RunViewer(Packview, arguments, c.keys);
    EXPECT_EQ(run.exitCode, 124) << run.errors;
    ASSERT_EQ(run.s.size(), c.shown.size());
    EXPECT_EQ(run.s.back().reason, "exhausted");
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      if (!c.shown[i].empty()) {
        EXPECT_EQ(Shown(run.s[i]), c.shown[i]) << "snapshot " << i + 1;
      }
    }
  }
}

TEST(Slideshow, ItsOptionsNeedAPathAndTheirValuesInRange) {
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"--slideshow"}, "--slideshow shows a pack or files given as"},
      {{"--slideshow=0", "."}, "--slideshow takes a number from 1 to 86400, not"},
      {{"--slideshow=x", "."}, "--slideshow takes a number"},
      {{"--scroll-rate=0", "."}, "--scroll-rate takes a number from 1 to 1000, not"},
      {{"--scroll-rate"}, "a value must follow"},
  };
  for (const auto& c : cases) {
    const CommandResult result = RunCommand(Packview, c.arguments, {"KRV_FRONTEND=headless"});
    EXPECT_EQ(result.code, 2) << c.arguments[0];
    EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
  }
}

}  // namespace
