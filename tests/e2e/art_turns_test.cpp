// One piece after another in art mode, end to end: N and P at the prompt
// through a pack's directory and through the files of a command line, the
// list back at once without fades, and I switching a piece between iCE
// colours and blink; the real binary under the headless front-end.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"
#include "tests/support/snapshot_reader.h"
#include "tests/support/viewer_run.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

// What a snapshot shows: "piece X" for a piece, "list X" for the list with
// X's panel.
std::string Shown(const Snapshot& s) {
  if (s.Row(1).rfind("piece ", 0) == 0) return s.Row(1);
  std::string name = s.Row(16).substr(30, 34);
  name.erase(name.find_last_not_of(' ') + 1);
  return "list " + name;
}

// A folder, which N and P pass over, and three pieces.
struct Pack {
  TempDir dir;
  Pack() {
    fs::create_directory(fs::path(dir.Path()) / "folder");
    for (const char* name : {"a", "b", "c"})
      WriteFileBytes(fs::path(dir.Path()) / (std::string(name) + ".ans"),
                     std::string("piece ") + name);
  }
};

TEST(NextAndPrevious, NAndPStepThroughTheDirectorysFilesAtThePrompt) {
  const struct {
    const char* key;
    const char* shown;  // after the key
  } steps[] = {
      {"Down", "list a.ans"}, {"Enter", "piece a"},    {"\"n\"", "piece b"},
      {"\"N\"", "piece c"},   {"\"N\"", "list c.ans"},  // after the last: the list, on the last piece
      {"Enter", "piece c"},   {"\"P\"", "piece b"},    {"\"p\"", "piece a"},
      {"\"P\"", "piece a"},  // the first: nothing
      {"Right", "piece a"},  // Left and Right only move the view
      {"F1", "list a.ans"},  // any other key: the list
  };
  Pack pack;
  std::string keys;
  for (const auto& step : steps) keys += std::string(step.key) + " ";
  const ViewerRun run = RunViewer(Packview, {pack.dir.Path()}, keys + "Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 2);
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(Shown(run.s[i + 1]), steps[i].shown) << "after key " << i + 1 << ", " << steps[i].key;
  // From the prompt to the next piece and back to the list no virtual time
  // passes: no title screen, no fade.
  EXPECT_EQ(run.s[3].timeMs, run.s[2].timeMs);
  EXPECT_EQ(run.s[5].timeMs, run.s[4].timeMs) << "the list back at once";
}

TEST(NextAndPrevious, InFilesModeTheFilesOfTheCommandLine) {
  Pack pack;
  const fs::path dir = pack.dir.Path();
  const struct {
    const char* key;
    const char* shown;
  } steps[] = {
      {"\"N\"", "piece b"}, {"\"P\"", "piece a"}, {"\"P\"", "piece a"},
      {"Space", "piece b"}, {"\"n\"", "piece c"},
  };
  std::string keys;
  for (const auto& step : steps) keys += std::string(step.key) + " ";
  const ViewerRun run =
      RunViewer(Packview,
                {(dir / "a.ans").string(), (dir / "b.ans").string(), (dir / "c.ans").string()},
                keys + "\"N\"");
  EXPECT_EQ(run.exitCode, 0) << "N after the last ends the run: " << run.errors;
  ASSERT_EQ(run.s.size(), std::size(steps) + 2);
  EXPECT_EQ(Shown(run.s[0]), "piece a");
  for (std::size_t i = 0; i < std::size(steps); ++i)
    EXPECT_EQ(Shown(run.s[i + 1]), steps[i].shown) << "after key " << i + 1 << ", " << steps[i].key;
}

// A blinking cell on red, in the picture: red while the attribute blinks,
// light red in iCE colours.
std::uint32_t CellColour(const std::string& pictures, int snapshot) {
  std::string error;
  char name[16];
  std::snprintf(name, sizeof name, "/%04d.png", snapshot);
  const std::optional<ScreenPicture> picture = ReadPng(pictures + name, error);
  EXPECT_TRUE(picture) << error;
  if (!picture) return 0;
  const int cellWidth = picture->width / 80, cellHeight = picture->height / 25;
  return picture->pixels[(cellHeight / 2) * picture->width + cellWidth / 2];
}

TEST(IceAtThePrompt, ISwitchesThePieceBetweenIceColoursAndBlinkForItAlone) {
  if (!fs::exists("/usr/share/consolefonts/default8x16.psf.gz")) GTEST_SKIP() << "no console font";
  TempDir dir, pictures;
  WriteFileBytes(fs::path(dir.Path()) / "a.ans", "\x1b[5;41m  ");
  WriteFileBytes(fs::path(dir.Path()) / "b.ans", "\x1b[5;41m  ");
  const ViewerRun run = RunViewer(Packview,
                                  {(fs::path(dir.Path()) / "a.ans").string(),
                                   (fs::path(dir.Path()) / "b.ans").string()},
                                  "\"i\" \"I\" \"I\" Space Esc", ".", {}, pictures.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 6u);
  const std::uint32_t red = CellColour(pictures.Path(), 1);
  const std::uint32_t lightRed = CellColour(pictures.Path(), 2);
  EXPECT_NE(red, lightRed);
  EXPECT_EQ(CellColour(pictures.Path(), 3), red);
  EXPECT_EQ(CellColour(pictures.Path(), 4), lightRed);
  EXPECT_EQ(run.s[3].Row(2), "PReSS a KeY To KoNTiNuE") << "I does not end the prompt";
  EXPECT_EQ(CellColour(pictures.Path(), 5), red) << "the next piece in the run's colours";
}

}  // namespace
