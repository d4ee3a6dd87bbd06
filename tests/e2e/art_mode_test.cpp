// The viewer in art mode, end to end: the real binary given paths on its
// command line, under the headless front-end, read back through its
// snapshots.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/archive_writer.h"
#include "tests/support/command_run.h"
#include "tests/support/png_reader.h"
#include "tests/support/program_run.h"
#include "platform/pc/virtual_pc.h"
#include "tests/support/snapshot_reader.h"
#include "tests/support/viewer_run.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

const std::string Packview = PACKVIEW;

void Write(const fs::path& path, const std::string& bytes) { WriteFileBytes(path, bytes); }

std::string KrvFile(const std::string& art, const std::string& title) {
  return KrvFileBytes(
      {SauceFields{title, "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}}, art});
}

// The name on a row of the list, as the picker shows it from column 4.
std::string ListedName(const Snapshot& s, int row) {
  const std::string name = s.Row(row).substr(3, 12);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

TEST(ArtModeCommandLine, ADirectoryIsDriveC) {
  TempDir pack, elsewhere;
  Write(fs::path(pack.Path()) / "PIECE.KRV", KrvFile("Hello", "Piece"));
  const ViewerRun run = RunViewer(Packview, {pack.Path()}, "Esc", elsewhere.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_FALSE(run.s.empty());
  EXPECT_EQ(ListedName(run.s.front(), 11), "PIECE.KRV") << run.s.front().Row(11);
}

// Relative paths in the settings lead from where the viewer was started,
// whatever the pack is: the records land there, the key script and the font
// are found there, and nothing is written into the pack.
TEST(ArtModeCommandLine, SettingsPathsLeadFromTheStartDirectory) {
  const fs::path font = "/usr/share/consolefonts/default8x16.psf.gz";
  for (const std::string pack : {"pack", "pack.zip", "pack/PIECE.KRV"}) {
    SCOPED_TRACE(pack);
    TempDir start;
    const fs::path here = start.Path();
    Write(here / "pack" / "PIECE.KRV", KrvFile("Hello", "Piece"));
    Write(here / "pack.zip", ArchiveBytes({{"PIECE.ANS", "Hello"}}));
    Write(here / "keys.txt", "Space Esc");
    std::vector<std::string> env = {"KRV_FRONTEND=headless", "KRV_KEYS_FILE=keys.txt",
                                    "KRV_SNAPSHOTS=sc"};
    if (fs::exists(font)) {
      fs::copy_file(font, here / "rel.psf.gz");
      env.insert(env.end(), {"KRV_SNAPSHOT_PNG=1", "KRV_FONT=rel.psf.gz"});
    }
    const CommandResult run = RunCommand(Packview, {pack}, env, start.Path());
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_FALSE(ReadSnapshots((here / "sc").string()).empty());
    EXPECT_EQ(fs::exists(here / "sc" / "0001.png"), fs::exists(font));
    EXPECT_FALSE(fs::exists(here / "pack" / "sc"));
  }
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
    const CommandResult run =
        RunCommand(Packview, c.arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"});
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

// The directories and every file, in that order; Enter goes into a
// directory and out through "..", and after a file in a subdirectory the
// picker comes back there, on that file.
TEST(ArtModePack, ListsDirectoriesAndEveryFileAndComesBackOnThePlayedOne) {
  TempDir pack;
  const fs::path root = pack.Path();
  for (const char* name : {"b.asc", "A.ANS", "C.ice", "D.NFO", "E.DIZ", "F.TXT", "G.KRV", "H.PNG",
                           "I.EXE", "README", "J.AN", "K.ANSI", "SUB/X.ANS", "SUB/Y.BIN"})
    Write(root / name, "art");
  fs::create_directory(root / "EMPTY");
  const ViewerRun run =
      RunViewer(Packview, {pack.Path()}, "Enter Enter Down Enter Down Enter Space Up Enter Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 11u);
  // The first eleven of 14: K.ANSI goes by its alias, which has the
  // extension ANS.
  const std::vector<std::string> top = {"EMPTY", "SUB",   "A.ANS", "B.ASC", "C.ICE", "D.NFO",
                                        "E.DIZ", "F.TXT", "G.KRV", "H.PNG", "I.EXE"};
  EXPECT_EQ(Listed(run.s[0]), top);
  EXPECT_EQ(Listed(run.s[1]), std::vector<std::string>{".."}) << "EMPTY holds nothing";
  EXPECT_EQ(Listed(run.s[2]), top) << "back through ..";
  EXPECT_EQ(HighlightedRow(run.s[3]), 12);
  const std::vector<std::string> sub = {"..", "X.ANS", "Y.BIN"};
  EXPECT_EQ(Listed(run.s[4]), sub);
  EXPECT_EQ(run.s[6].Row(1), "art");
  EXPECT_EQ(Listed(run.s[7]), sub) << "back in SUB";
  EXPECT_EQ(HighlightedRow(run.s[7]), 12) << "on X.ANS";
  EXPECT_EQ(Listed(run.s[9]), top);
}

// A file that is not art is listed and opens as one line saying what it
// is; an archive's file too large to unpack says so whatever its name.
TEST(ArtModePack, AFileThatIsNotArtSaysWhatItIs) {
  TempDir dir;
  const fs::path pack = fs::path(dir.Path()) / "PACK";
  fs::create_directory(pack);
  Write(pack / "LOGO.PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  Write(pack / "SETUP.EXE", std::string("MZ\x90\0\3\0", 6));
  Write(pack / "NESTED.ZIP", ArchiveBytes({{"A.ANS", "a"}}));
  const ViewerRun run = RunViewer(Packview, {pack.string()},
                                  "Enter Space Down Enter Space Down Enter Space Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 10u);
  EXPECT_EQ(Listed(run.s[0]), (std::vector<std::string>{"LOGO.PNG", "NESTED.ZIP", "SETUP.EXE"}));
  EXPECT_EQ(run.s[1].Row(1), "Not played: PNG picture, not art.");
  EXPECT_EQ(run.s[1].Row(2), Prompt);
  EXPECT_EQ(run.s[4].Row(1), "Not played: ZIP archive, not art.");
  EXPECT_EQ(run.s[7].Row(1), "Not played: DOS program, not art.");

  const fs::path zip = fs::path(dir.Path()) / "BIG.ZIP";
  Write(zip, ArchiveBytes({{"HUGE.BIN", std::string((16u << 20) + 1, 'x')}}));
  const ViewerRun big = RunViewer(Packview, {zip.string()}, "Enter Space Esc", dir.Path());
  ASSERT_EQ(big.s.size(), 4u) << big.errors;
  EXPECT_EQ(big.s[1].Row(1),
            "Not played: it unpacks to more than 16777216 bytes, the most a file may.");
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
  const ViewerRun run =
      RunViewer(Packview, {pack.Path()}, "PgDn Down Down Down Down Enter Space Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 9u);
  const Snapshot& prompt = run.s[6];
  EXPECT_EQ(prompt.Row(1), "PIECE P16.ANS");
  EXPECT_EQ(prompt.AttrAt(1, 1), 0x88) << "the art's own colours";
  EXPECT_EQ(prompt.Row(2), Prompt);
  for (int column = 1; column <= 23; ++column) EXPECT_EQ(prompt.AttrAt(column, 2), 0x07) << column;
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
  const ViewerRun run = RunViewer(Packview, {pack.Path()}, "Enter Space Down Enter Space Esc");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  const Snapshot& second = run.s[4];
  EXPECT_EQ(second.Row(1), "1mXY") << "ESC[u restores nothing saved";
  EXPECT_EQ(second.AttrAt(1, 1), 0x07);
  EXPECT_EQ(second.AttrAt(3, 1), 0x07);
}


void WriteBytes(const fs::path& path, const std::string& bytes) { Write(path, bytes); }

// The value column of the information panel, row by row from 17.
std::string PanelRow(const Snapshot& s, int row) {
  const std::string text = s.Row(row);
  return text.size() > 30 ? text.substr(30) : "";
}

std::string SauceTitled(const std::string& art, const std::string& title) {
  return art + "\x1a" +
         SauceRecordBytes({title, "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}},
                          art.size());
}

// A zip is known by its bytes: its name says nothing.
TEST(ArtModeArchive, AZipIsBrowsedInPlace) {
  TempDir dir;
  const fs::path zip = fs::path(dir.Path()) / "pack.dat";
  WriteBytes(zip, ArchiveBytes({
                      {"NEON.ANS", SauceTitled("\x1b[1;33mneon lights", "Neon Lights")},
                      {"Docs/", "", true},
                      {"Docs/README.NFO", "the info file"},
                      {"LOGO.PNG", "not art"},
                      {"long name piece.ans", "a long name"},
                  }));
  const ViewerRun run =
      RunViewer(Packview, {zip.string()},
                "Enter Down Enter Space Up Enter Down Down Down Enter Space Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 13u);
  const std::vector<std::string> root = {"DOCS", "LOGO.PNG", "LONGNA~1.ANS", "NEON.ANS"};
  EXPECT_EQ(Listed(run.s[0]), root);
  EXPECT_EQ(Listed(run.s[1]), (std::vector<std::string>{"..", "README.NFO"}));
  EXPECT_EQ(run.s[3].Row(1), "the info file");
  EXPECT_EQ(Listed(run.s[4]), (std::vector<std::string>{"..", "README.NFO"}));
  EXPECT_EQ(HighlightedRow(run.s[4]), 12);
  EXPECT_EQ(Listed(run.s[6]), root);
  EXPECT_EQ(HighlightedRow(run.s[9]), 14);
  EXPECT_EQ(PanelRow(run.s[9], 18).substr(0, 11), "Neon Lights")
      << "the panel reads the record in the archive";
  EXPECT_EQ(run.s[10].Row(1), "neon lights");
  EXPECT_EQ(run.s[10].AttrAt(1, 1), 0x0E);
  EXPECT_EQ(HighlightedRow(run.s[11]), 14);
  // Nothing was unpacked beside the archive.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The long list shows an entry's size and its stamp in the archive.
TEST(ArtModeArchive, EntriesKeepTheirSizesAndStamps) {
  TempDir dir;
  const fs::path zip = fs::path(dir.Path()) / "PACK.ZIP";
  WriteBytes(zip, ArchiveBytes({{"A.ANS", std::string(1234, 'a'), false, 836472600}}));
  const ViewerRun run = RunViewer(Packview, {zip.string()}, "Space Esc", dir.Path(), {"TZ=UTC"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 3u);
  EXPECT_EQ(run.s[1].Row(11).substr(3, 51), "A.ANS                  1234 Jul 04,1996  9:30a R  A");
}

// Refused files stay in the list and say why where they would play.
TEST(ArtModeArchive, AFileOverTheLimitSaysWhyInOneLine) {
  TempDir dir;
  const fs::path zip = fs::path(dir.Path()) / "BOMB.ZIP";
  WriteBytes(zip, ArchiveBytes({{"BIG.ANS", std::string(17u << 20, 'z')}, {"SMALL.ANS", "small"}}));
  const ViewerRun run =
      RunViewer(Packview, {zip.string()}, "Enter Space Down Enter Space Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 7u);
  EXPECT_EQ(Listed(run.s[0]), (std::vector<std::string>{"BIG.ANS", "SMALL.ANS"}));
  const Snapshot& refused = run.s[1];
  EXPECT_EQ(refused.Row(1).rfind("Not played: it unpacks to more than 16777216 bytes", 0), 0u)
      << refused.Row(1);
  EXPECT_EQ(refused.Row(22), "");
  EXPECT_EQ(refused.Row(2), Prompt);
  EXPECT_EQ(run.s[4].Row(1), "small");
}

// An archive of too many entries is refused as being over the limit, not as
// damaged.
TEST(ArtModeArchive, TooManyEntriesAreOverTheLimit) {
  TempDir dir;
  std::vector<ArchiveItem> items;
  for (int i = 0; i <= 16384; ++i) items.push_back({std::to_string(i) + ".ANS", ""});
  const std::string zip = dir.Path() + "/MANY.ZIP";
  WriteBytes(zip, ArchiveBytes(items));
  const CommandResult run = RunCommand(Packview, {zip}, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.errors, "packview: cannot open \"" + zip +
                            "\" (an archive over the limit: more than 16384 entries)\n");
}

// A file packed again under one name, in any case, is listed once, and
// plays as it was packed last.
TEST(ArtModeArchive, AFilePackedAgainIsListedOnceAsItCameLast) {
  TempDir dir;
  const fs::path zip = fs::path(dir.Path()) / "AGAIN.ZIP";
  WriteBytes(zip,
             ArchiveBytes(
                 {{"A.ANS", "first"}, {"A.ANS", "second"}, {"a.ans", "third"}, {"B.ANS", "b"}}));
  const ViewerRun run = RunViewer(Packview, {zip.string()}, "Enter Space Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_EQ(Listed(run.s[0]), (std::vector<std::string>{"A.ANS", "B.ANS"}));
  EXPECT_EQ(run.s[1].Row(1), "third");
}

TEST(ArtModeArchive, ADamagedArchiveIsRefusedOrListedShort) {
  TempDir dir;
  const std::string zip =
      ArchiveBytes({{"A.ANS", "first"}, {"B.ANS", std::string(4000, 'b')}, {"C.ANS", "third"}});
  WriteBytes(fs::path(dir.Path()) / "CUT.ZIP", zip.substr(0, 20));
  const CommandResult refused =
      RunCommand(Packview, {dir.Path() + "/CUT.ZIP"}, {"KRV_FRONTEND=headless"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.errors.rfind("packview: cannot open \"" + dir.Path() +
                                     "/CUT.ZIP\" (a damaged archive: ",
                                 0),
            0u)
      << refused.errors;
  EXPECT_EQ(refused.errors.find('\n'), refused.errors.size() - 1);
  // Without its central directory: the files before the damage.
  WriteBytes(fs::path(dir.Path()) / "HALF.ZIP", zip.substr(0, zip.find("C.ANS") - 10));
  const ViewerRun run =
      RunViewer(Packview, {dir.Path() + "/HALF.ZIP"}, "Enter Space Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_EQ(Listed(run.s[0]), (std::vector<std::string>{"A.ANS", "B.ANS"}));
  EXPECT_EQ(run.s[1].Row(1), "first");
}

// Other formats the library reads come the same way.
TEST(ArtModeArchive, SevenZipAndTarToo) {
  for (ArchiveKind kind : {ArchiveKind::SevenZip, ArchiveKind::TarGz}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempDir dir;
    const fs::path pack = fs::path(dir.Path()) / "PACK";
    WriteBytes(pack, ArchiveBytes({{"ART/PIECE.ANS", "piece"}}, kind));
    const ViewerRun run =
        RunViewer(Packview, {pack.string()}, "Enter Down Enter Space Esc", dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 6u);
    EXPECT_EQ(run.s[3].Row(1), "piece");
  }
}

// The viewer under a cap of a gigabyte of address space, where the build
// allows one (the sanitizers reserve more than that for themselves).
ViewerRun RunCapped(const std::string& pack, const std::string& keys,
                    const std::string& directory) {
  TempDir snaps;
  const std::string cap = KRV_SANITIZED ? "" : "ulimit -v 1048576; ";
  const CommandResult result =
      RunCommand("/bin/sh", {"-c", cap + "exec \"$0\" \"$1\"", Packview, pack},
                 {"KRV_FRONTEND=headless", "KRV_KEYS=" + keys, "KRV_SNAPSHOTS=" + snaps.Path()},
                 directory);
  return {result.code, result.errors, ReadSnapshots(snaps.Path())};
}

std::string DeepName(std::size_t bytes) {
  std::string name;
  while (name.size() + 6 < bytes) name += "a/";
  return name + "x.ans";
}

// Paths far past the bounds are left out before anything is made of them,
// and the listing says so once: four 64 KB names in a zip, a 400 KB pax
// path in a tar.
TEST(ArtModeArchiveBounds, DeepPathsAreLeftOutAndTheListingSaysSo) {
  const struct {
    const char* name;
    std::vector<ArchiveItem> items;
    ArchiveKind kind;
  } cases[] = {
      {"zip",
       {{DeepName(65536), "1"},
        {DeepName(65530), "2"},
        {DeepName(65520), "3"},
        {DeepName(65510), "4"},
        {"OK.ANS", "ok"}},
       ArchiveKind::Zip},
      {"tar.gz", {{DeepName(400000), "deep"}, {"OK.ANS", "ok"}}, ArchiveKind::TarGz},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string pack = dir.Path() + "/DEEP.PAK";
    WriteBytes(pack, ArchiveBytes(c.items, c.kind));
    const ViewerRun run = RunCapped(pack, "Esc", dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 2u);
    EXPECT_EQ(Listed(run.s[0]), (std::vector<std::string>{"OK.ANS", "TOO-DEEP.TXT"}));
    const ViewerRun note = RunCapped(pack, "Down Enter Space Esc", dir.Path());
    ASSERT_EQ(note.s.size(), 5u) << note.errors;
    EXPECT_EQ(note.s[2].Row(1), "Left out: names over 4096 bytes or 64 folders deep.");
  }
}

// What passing over an entry unpacks is bounded: in a compressed tar the
// listing stops after 256 MiB of it, with a line; in a solid 7z a file
// behind 256 MiB of other files is not unpacked, and says why.
TEST(ArtModeArchiveBounds, DataPassedOverIsBounded) {
  TempDir dir;
  const std::vector<ArchiveItem> items = {{"HIDDEN.BIN", "", false, 820454400, false, false,
                                           (256u << 20) + 1},
                                          {"AFTER.ANS", "after"}};
  const std::string tar = dir.Path() + "/PACK.TGZ";
  WriteBytes(tar, ArchiveBytes(items, ArchiveKind::TarGz));
  const ViewerRun listed = RunViewer(Packview, {tar}, "Down Enter Space Esc", dir.Path());
  EXPECT_EQ(listed.exitCode, 0) << listed.errors;
  ASSERT_EQ(listed.s.size(), 5u);
  EXPECT_EQ(Listed(listed.s[0]), (std::vector<std::string>{"HIDDEN.BIN", "LIST-CUT.TXT"}));
  EXPECT_EQ(listed.s[2].Row(1),
            "Listing cut: the archive unpacks more than 268435456 bytes before the rest.");

  const std::string solid = dir.Path() + "/PACK.7Z";
  WriteBytes(solid, ArchiveBytes(items, ArchiveKind::SevenZipDeflated));
  const ViewerRun opened = RunViewer(Packview, {solid}, "Enter Space Esc", dir.Path());
  EXPECT_EQ(opened.exitCode, 0) << opened.errors;
  ASSERT_EQ(opened.s.size(), 4u);
  EXPECT_EQ(Listed(opened.s[0]), (std::vector<std::string>{"AFTER.ANS", "HIDDEN.BIN"}));
  EXPECT_EQ(opened.s[1].Row(1),
            "Not played: the archive unpacks more than 268435456 bytes before it.");
}

// Files on the command line are played in turn, each with its prompt, and
// the viewer ends after the last: no title screen, no list.
TEST(ArtModeFiles, EachFileIsPlayedInTurn) {
  TempDir dir;
  const fs::path a = fs::path(dir.Path()) / "first.ans";
  const fs::path b = fs::path(dir.Path()) / "sub" / "SECOND.KRV";
  const fs::path c = fs::path(dir.Path()) / "sub" / "first.ans";
  WriteBytes(a, "\x1b[31mthe first");
  WriteBytes(b, KrvFile("the second", "Second"));
  WriteBytes(c, "a namesake");
  // A function key at a prompt is one key: it ends that prompt, not the
  // next (the arrows move the view there instead).
  const ViewerRun run =
      RunViewer(Packview, {a.string(), b.string(), c.string()}, "F1 Space Enter", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 4u);
  EXPECT_EQ(run.s[0].Row(1), "the first");
  EXPECT_EQ(run.s[0].AttrAt(1, 1), 0x04);
  EXPECT_EQ(run.s[0].Row(2), Prompt);
  EXPECT_EQ(run.s[1].Row(1), "the second") << "a .KRV file keeps its framing";
  EXPECT_EQ(run.s[2].Row(1), "a namesake");
  const Snapshot& end = run.s[3];
  EXPECT_EQ(end.reason, "exit");
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(end.Row(row), "") << "the screen as found, row " << row;
}

std::string Word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// A small file of each format drawn as cells, and what it shows: its first
// row, the attribute of its first cell, the red of colour 1 while it shows.
struct FormatFile {
  std::string name, bytes;
  const char* row;
  std::uint8_t attribute, red1;
};

std::vector<FormatFile> FormatFiles() {
  std::string palette(48, '\0');
  palette[3] = 63;  // colour 1 is red
  const std::string font(4096, '\0');
  const std::vector<std::pair<std::string, std::string>> files = {
      {"a.bin",
       "B\x1F"
       "I\x1F"
       "N\x1F"},
      {"b.xb", std::string("XBIN\x1A", 5) + Word(2) + Word(1) + "\x10\x01" + palette +
                   "X\x01"
                   "B\x01"},
      {"c.adf", "\x01" + palette + std::string(144, '\0') + font +
                    "A\x09"
                    "D\x09"
                    "F\x09"},
      {"d.idf", std::string("\x04"
                            "1.4",
                            4) +
                    Word(0) + Word(0) + Word(2) + Word(0) +
                    "I\x70"
                    "D\x70"
                    "F\x70" +
                    font + palette},
      {"e.tnd", std::string("\x18TUNDRA24\x02T\x00\xFF\xFF\x55", 15) + "ND"},
      {"f.pcb", "@X1FPCB"},
      {"g.avt",
       "\x16\x01\x1E"
       "AVT"},
      {"h.xb", std::string("XBIN\x1A", 5) + Word(2) + Word(2) + std::string("\x10\x00", 2) +
                   "C\x07"
                   "U\x07"},
  };
  const std::tuple<const char*, std::uint8_t, std::uint8_t> shown[] = {
      {"BIN", 0x1F, 0}, {"XB", 0x01, 63}, {"ADF", 0x09, 63}, {"IDF", 0x70, 63},
      {"TND", 0x0E, 0}, {"PCB", 0x1F, 0}, {"AVT", 0x1E, 0},  {"CU", 0x07, 0}};
  std::vector<FormatFile> made;
  for (std::size_t i = 0; i < files.size(); ++i)
    made.push_back({files[i].first, files[i].second, std::get<0>(shown[i]), std::get<1>(shown[i]),
                    std::get<2>(shown[i])});
  return made;
}

void ExpectShown(const Snapshot& s, const FormatFile& file) {
  SCOPED_TRACE(file.name);
  EXPECT_EQ(s.Row(1), file.row);
  EXPECT_EQ(s.AttrAt(1, 1), file.attribute);
  EXPECT_EQ(s.dac[DacIndexOfColour(1)][0], file.red1);
}

// Each shows from the first row in its own colours, in its own palette
// while it shows, the standard one put back after it; a damaged one says
// where it stopped.
TEST(ArtModeFiles, EveryFormatIsDrawn) {
  TempDir dir;
  const std::vector<FormatFile> files = FormatFiles();
  std::vector<std::string> paths;
  for (const FormatFile& file : files) {
    WriteBytes(fs::path(dir.Path()) / file.name, file.bytes);
    paths.push_back(dir.Path() + "/" + file.name);
  }
  const ViewerRun run =
      RunViewer(Packview, paths, "Space Space Space Space Space Space Space Space", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 9u);
  for (std::size_t i = 0; i < files.size(); ++i) ExpectShown(run.s[i], files[i]);
  EXPECT_EQ(run.s[2].dac[DacIndexOfColour(9)][0], 0) << "Artworx's colour 9 is its EGA entry 57";
  EXPECT_EQ(run.s[7].Row(2), "Not played whole: cells end at row 1 of 2.");
  EXPECT_EQ(run.s[7].Row(3), Prompt);
}

// A pack zip with a file of each format in a folder: listed whole, and
// every file plays from the list.
TEST(ArtModeArchive, APackOfEveryFormatIsListedWholeAndPlays) {
  TempDir dir;
  const std::vector<FormatFile> files = FormatFiles();
  std::vector<ArchiveItem> items = {{"ART/", "", true}};
  std::string keys = "Enter ";
  std::vector<std::string> listed = {".."};
  for (const FormatFile& file : files) {
    items.push_back({"ART/" + file.name, file.bytes});
    keys += "Down Enter Space ";
    std::string upper = file.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    listed.push_back(upper);
  }
  const fs::path zip = fs::path(dir.Path()) / "PACK.ZIP";
  WriteBytes(zip, ArchiveBytes(items));
  const ViewerRun run = RunViewer(Packview, {zip.string()}, keys + "Esc", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 3 + 3 * files.size());
  EXPECT_EQ(Listed(run.s[0]), std::vector<std::string>{"ART"});
  EXPECT_EQ(Listed(run.s[1]), listed);
  for (std::size_t i = 0; i < files.size(); ++i) ExpectShown(run.s[3 + 3 * i], files[i]);
}

// Esc at a prompt leaves the files still to come, as Esc leaves a list.
TEST(ArtModeFiles, EscAtAPromptEndsTheRun) {
  TempDir dir;
  std::vector<std::string> files;
  for (const char* name : {"one.ans", "two.ans", "three.ans"}) {
    WriteBytes(fs::path(dir.Path()) / name, std::string("the file ") + name);
    files.push_back(dir.Path() + "/" + name);
  }
  const ViewerRun run = RunViewer(Packview, files, "Space Esc Space", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 3u) << "the last key is never read";
  EXPECT_EQ(run.s[0].Row(1), "the file one.ans");
  EXPECT_EQ(run.s[1].Row(1), "the file two.ans");
  EXPECT_EQ(run.s[2].reason, "exit");
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(run.s[2].Row(row), "") << "the screen as found, row " << row;
}

// The emulator's art rules are on: sequences of other tools are consumed.
TEST(ArtModeFiles, SequencesOfOtherToolsPrintNothing) {
  TempDir dir;
  WriteBytes(fs::path(dir.Path()) / "MODES.ANS",
             "\x1b[?7hA\x1b[7hB\x1b[1;255;0;0tC\x1b[?33lD\x1b[=5hE");
  const ViewerRun run = RunViewer(Packview, {dir.Path() + "/MODES.ANS"}, "Space", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 2u);
  EXPECT_EQ(run.s[0].Row(1), "ABCDE");
}

// Text whose lines end in a line feed alone starts each line in the first
// column; a file that ends its lines with CR LF keeps a lone line feed as
// the PC has it, and so does a pack's own file.
TEST(ArtModeFiles, LinesEndedByALineFeedAloneStartInTheFirstColumn) {
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;  // from row 1 down to the prompt's row
  };
  const Case cases[] = {
      {"line feeds alone", "UNIX.TXT", "one\ntwo\nthree\n", {"one", "two", "three", Prompt}},
      {"CR LF", "DOS.TXT", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three", Prompt}},
      {"a lone line feed among CR LF", "MIXED.ANS", "a\r\nb\nc", {"a", "b", " c", Prompt}},
      {"a pack's file", "PACK.KRV", KrvFile("one\ntwo", "Lines"), {"one", "   two", Prompt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteBytes(fs::path(dir.Path()) / c.name, c.bytes);
    const ViewerRun run = RunViewer(Packview, {dir.Path() + "/" + c.name}, "Space", dir.Path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 2u);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(run.s[0].Row(1 + static_cast<int>(i)), c.rows[i]) << i;
  }
}

// A name that is no archive's bytes is a file to play.
TEST(ArtModeFiles, AFileNamedLikeAnArchiveIsPlayed) {
  TempDir dir;
  WriteBytes(fs::path(dir.Path()) / "PACK.ZIP", "\x1b[1mnot a zip at all");
  const ViewerRun run = RunViewer(Packview, {dir.Path() + "/PACK.ZIP"}, "Space", dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.s.size(), 2u);
  EXPECT_EQ(run.s[0].Row(1), "not a zip at all");
}

TEST(ArtModeOptions, BadOptionsAreRefusedInOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  const Case cases[] = {
      {{"--baud"}, "--baud"},       {{"--baud", "299"}, "299"}, {{"--baud=115201"}, "115201"},
      {{"--baud", "fast"}, "fast"}, {{"--baud="}, ""},          {{"--bauds"}, "--bauds"},
      {{"--ice=1"}, "--ice=1"},     {{"--window", "-x"}, "-x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const CommandResult run =
        RunCommand(Packview, c.arguments, {"KRV_FRONTEND=headless", "KRV_KEYS=Esc"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("\"" + c.named + "\""), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
  }
}

// --baud stands for KRV_BAUD and wins over it: 30 bytes at 300 baud take
// a second.
TEST(ArtModeOptions, BaudWinsOverItsVariable) {
  TempDir dir;
  const fs::path piece = fs::path(dir.Path()) / "PIECE.ANS";
  WriteBytes(piece, std::string(30, 'x'));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--baud", "300", piece.string()},
        {"--baud=300", piece.string()}}) {
    const ViewerRun run =
        RunViewer(Packview, arguments, "Space", dir.Path(), {"KRV_BAUD=nonsense"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.s.size(), 2u);
    EXPECT_GE(run.s[0].timeMs, 1000u);
    EXPECT_LT(run.s[0].timeMs, 1100u);
  }
}

// The command line as GNU tools read it: "--" ends the options, so a path
// may begin with "-"; an option may follow a path, unless POSIXLY_CORRECT
// is set, where every argument after the first path is a path.
TEST(ArtModeOptions, OptionsAndPathsMixAsWithEveryGnuTool) {
  TempDir dir;
  WriteBytes(fs::path(dir.Path()) / "-odd.ans", "odd");
  WriteBytes(fs::path(dir.Path()) / "PIECE.ANS", std::string(30, 'x'));
  const ViewerRun dashed = RunViewer(Packview, {"--", "-odd.ans"}, "Space", dir.Path());
  EXPECT_EQ(dashed.exitCode, 0) << dashed.errors;
  ASSERT_EQ(dashed.s.size(), 2u);
  EXPECT_EQ(dashed.s[0].Row(1), "odd");

  const ViewerRun after = RunViewer(Packview, {"PIECE.ANS", "--baud", "300"}, "Space", dir.Path());
  EXPECT_EQ(after.exitCode, 0) << after.errors;
  ASSERT_EQ(after.s.size(), 2u);
  EXPECT_GE(after.s[0].timeMs, 1000u) << "played at 300 baud";

  const ViewerRun posix =
      RunViewer(Packview, {"PIECE.ANS", "--ice"}, "Space", dir.Path(), {"POSIXLY_CORRECT=1"});
  EXPECT_EQ(posix.exitCode, 2);
  EXPECT_NE(posix.errors.find("\"--ice\""), std::string::npos) << "a path: " << posix.errors;
}

// --window stands for KRV_FRONTEND=window: without a display it cannot
// start.
TEST(ArtModeOptions, WindowAsksForTheWindow) {
  TempDir dir;
  const fs::path piece = fs::path(dir.Path()) / "PIECE.ANS";
  WriteBytes(piece, "x");
  const CommandResult run =
      RunCommand(Packview, {"--window", piece.string()}, {"KRV_FRONTEND=headless"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.errors.find("display"), std::string::npos) << run.errors;
}

// A KRV_ICE that is neither 1 nor 0 (nor empty) ends the start in one line,
// with or without paths; --ice sets it to 1 and so wins over a bad one.
TEST(ArtModeOptions, AnIceSettingOtherThanOneOrZeroIsRefusedAtTheStart) {
  TempDir dir;
  const std::string piece = (fs::path(dir.Path()) / "PIECE.ANS").string();
  WriteBytes(piece, "x");
  for (const std::string setting : {"yes", "2", "on", " 1"}) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {piece}}) {
      SCOPED_TRACE(setting + (arguments.empty() ? " without paths" : " with a path"));
      const ViewerRun run =
          RunViewer(Packview, arguments, "Space Esc", dir.Path(), {"KRV_ICE=" + setting});
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.errors, "packview: KRV_ICE is \"" + setting + "\": 1 or 0\n");
      EXPECT_TRUE(run.s.empty()) << "no snapshot: the run never started";
    }
    const ViewerRun chosen =
        RunViewer(Packview, {"--ice", piece}, "Space", dir.Path(), {"KRV_ICE=" + setting});
    EXPECT_EQ(chosen.exitCode, 0) << chosen.errors;
  }
  for (const std::string setting : {"", "0"}) {
    const ViewerRun run = RunViewer(Packview, {piece}, "Space", dir.Path(), {"KRV_ICE=" + setting});
    EXPECT_EQ(run.exitCode, 0) << setting << ": " << run.errors;
  }
}

// A cell of blinking text on red, at the prompt, in the picture of the
// snapshot: red, or light red in iCE colours.
std::uint32_t RedCell(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& env, const std::string& directory) {
  TempDir pictures;
  const ViewerRun run = RunViewer(Packview, arguments, "Space", directory, env, pictures.Path());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::string error;
  const std::optional<ScreenPicture> picture = ReadPng(pictures.Path() + "/0001.png", error);
  EXPECT_TRUE(picture) << error;
  if (!picture) return 0;
  const int cellWidth = picture->width / 80, cellHeight = picture->height / 25;
  return picture->pixels[(cellHeight / 2) * picture->width + cellWidth / 2];
}

TEST(ArtModeOptions, IceColoursFromTheOptionTheVariableOrTheRecord) {
  if (!fs::exists("/usr/share/consolefonts/default8x16.psf.gz")) GTEST_SKIP() << "no console font";
  TempDir dir;
  const std::string plain = (fs::path(dir.Path()) / "PLAIN.ANS").string();
  const std::string flagged = (fs::path(dir.Path()) / "FLAGGED.ANS").string();
  const std::string art = "\x1b[5;41m  ";
  WriteBytes(plain, art);
  std::string record =
      SauceRecordBytes({"Iced", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}},
                       art.size());
  record[105] = 0x01;
  WriteBytes(flagged, art + "\x1a" + record);
  const std::uint32_t red = RedCell({plain}, {}, dir.Path());
  const std::uint32_t lightRed = RedCell({"--ice", plain}, {}, dir.Path());
  EXPECT_NE(red, lightRed);
  EXPECT_EQ(RedCell({plain}, {"KRV_ICE=1"}, dir.Path()), lightRed);
  EXPECT_EQ(RedCell({"--ice", plain}, {"KRV_ICE=0"}, dir.Path()), lightRed) << "the option wins";
  EXPECT_EQ(RedCell({flagged}, {}, dir.Path()), lightRed) << "the record's flag";
}

}  // namespace
