// The viewer in art mode, end to end: the real binary given paths on its
// command line, under the headless front-end, read back through its
// snapshots.

#include <cstdio>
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

void Write(const fs::path& path, const std::string& bytes) { WriteFileBytes(path, bytes); }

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

constexpr char Prompt[] = "PReSS a KeY To KoNTiNuE";
constexpr std::uint8_t Highlight = 0x30;

// The list's rows, 11 to 21, as names.
std::vector<std::string> Listed(const Snapshot& s) {
  std::vector<std::string> names;
  for (int row = 11; row <= 21; ++row)
    if (const std::string name = ListedName(s, row); !name.empty()) names.push_back(name);
  return names;
}

// The row of the highlighted entry, 0 when none is.
int HighlightedRow(const Snapshot& s) {
  for (int row = 11; row <= 21; ++row)
    if (s.AttrAt(4, row) == Highlight) return row;
  return 0;
}

// The directories and the art files, in that order; Enter goes into a
// directory and out through "..", and after a file in a subdirectory the
// picker comes back there, on that file.
TEST(ArtModePack, ListsDirectoriesAndArtFilesAndComesBackOnThePlayedOne) {
  TempDir pack;
  const fs::path root = pack.Path();
  for (const char* name : {"b.asc", "A.ANS", "C.ice", "D.NFO", "E.DIZ", "F.TXT", "G.KRV", "H.PNG", "I.EXE",
                           "README", "J.AN", "K.ANSI", "SUB/X.ANS", "SUB/Y.BIN"})
    Write(root / name, "art");
  fs::create_directory(root / "EMPTY");
  const ViewerRun run = RunArtMode({pack.Path()}, "Enter Enter Down Enter Down Enter Space Up Enter Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 11u);
  // K.ANSI goes by its alias, which has the extension ANS.
  const std::vector<std::string> top = {"EMPTY", "SUB",   "A.ANS", "B.ASC", "C.ICE",  "D.NFO",
                                        "E.DIZ", "F.TXT", "G.KRV", "K~1.ANS"};
  EXPECT_EQ(Listed(run.s[0]), top);
  EXPECT_EQ(Listed(run.s[1]), std::vector<std::string>{".."}) << "EMPTY holds no art";
  EXPECT_EQ(Listed(run.s[2]), top) << "back through ..";
  EXPECT_EQ(HighlightedRow(run.s[3]), 12);
  const std::vector<std::string> sub = {"..", "X.ANS"};
  EXPECT_EQ(Listed(run.s[4]), sub);
  EXPECT_EQ(run.s[6].Row(23), "art");
  EXPECT_EQ(Listed(run.s[7]), sub) << "back in SUB";
  EXPECT_EQ(HighlightedRow(run.s[7]), 12) << "on X.ANS";
  EXPECT_EQ(Listed(run.s[9]), top);
}

// 30 pieces: the 16th is played from the list's second page, and that
// page comes back with it highlighted. Every piece is played whole, in
// colours of its own, and the prompt is light grey on black.
TEST(ArtModePack, APieceIsPlayedWholeAndThePromptIsReadable) {
  TempDir pack;
  for (int i = 1; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.ANS", i);
    Write(fs::path(pack.Path()) / name, std::string("\x1b[1;5;30;40mPIECE ") + name);
  }
  const ViewerRun run = RunArtMode({pack.Path()}, "PgDn Down Down Down Down Enter Space Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 9u);
  const Snapshot& prompt = run.s[6];
  EXPECT_EQ(prompt.Row(23), "PIECE P16.ANS");
  EXPECT_EQ(prompt.AttrAt(1, 23), 0x88) << "the art's own colours";
  EXPECT_EQ(prompt.Row(24), Prompt);
  for (int column = 1; column <= 23; ++column) EXPECT_EQ(prompt.AttrAt(column, 24), 0x07) << column;
  const Snapshot& back = run.s[7];
  EXPECT_EQ(ListedName(back, 11), "P12.ANS");
  EXPECT_EQ(ListedName(back, 21), "P22.ANS");
  EXPECT_EQ(HighlightedRow(back), 15);
  EXPECT_EQ(ListedName(back, 15), "P16.ANS");
}

// What one artist's file leaves (colours, an unfinished sequence, a saved
// cursor) is gone when the next one starts.
TEST(ArtModePack, EachFileStartsOnAFreshEmulator) {
  TempDir pack;
  Write(fs::path(pack.Path()) / "A.ANS", "\x1b[1;31m\x1b[1;1H\x1b[sRED\x1b[1;3");
  Write(fs::path(pack.Path()) / "B.ANS", "1mX\x1b[uY");
  const ViewerRun run = RunArtMode({pack.Path()}, "Enter Space Down Enter Space Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  const Snapshot& second = run.s[4];
  EXPECT_EQ(second.Row(23), "1mXY") << "ESC[u restores nothing saved";
  EXPECT_EQ(second.AttrAt(1, 23), 0x07);
  EXPECT_EQ(second.AttrAt(3, 23), 0x07);
}

}  // namespace
