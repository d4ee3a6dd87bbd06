// Archives read in place: what is listed, what is unpacked, and what a
// damaged or hostile archive comes to. The archives are made here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/drives/archive_reader.h"
#include "tests/support/archive_writer.h"

namespace {

// Here bytes is the very string the reader's source reads: assigning to *bytes swaps the archive
// under an open reader.
struct Opened {
  std::shared_ptr<std::string> bytes;
  std::unique_ptr<ArchiveReader> reader;
  ArchiveOpening result;
  std::string why;
};

Opened OpenBytes(std::string bytes, const ArchiveLimits& limits = {}) {
  Opened o;
  o.bytes = std::make_shared<std::string>(std::move(bytes));
  // The bytes stay the test's, which it may change underneath.
  o.reader = std::make_unique<ArchiveReader>(MemorySource(o.bytes), limits);
  o.result = o.reader->Open(o.why);
  return o;
}

std::vector<std::string> Paths(const ArchiveReader& reader) {
  std::vector<std::string> paths;
  for (const ArchiveEntry& e : reader.Entries())
    paths.push_back(reader.Listing().PathOf(e) + (e.directory ? "/" : ""));
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string Unpacked(ArchiveReader& reader, const std::string& path) {
  const ArchiveEntry* entry = reader.Find(path);
  if (!entry) return "<none>";
  std::shared_ptr<const std::string> bytes;
  std::string why;
  return reader.Unpack(*entry, bytes, why) ? *bytes : "<" + why + ">";
}

// ART/ has an item and a time of its own, while ART/OLD/ exists only through the file in it.
// LOGO.ASC is empty, which must not be taken for a failure.
const std::vector<ArchiveItem> Pack = {
    {"README.NFO", "the info"},
    {"ART/", "", true, 946684800},
    {"ART/NEON.ANS", std::string(5000, 'n')},
    {"ART/OLD/SHADES.ANS", "shades"},
    {"LOGO.ASC", ""},
};

TEST(ArchiveReader, ListsAndUnpacksEveryFormat) {
  for (ArchiveKind kind :
       {ArchiveKind::Zip, ArchiveKind::ZipStored, ArchiveKind::SevenZip, ArchiveKind::TarGz}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Opened o = OpenBytes(ArchiveBytes(Pack, kind));
    ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
    EXPECT_EQ(Paths(*o.reader),
              (std::vector<std::string>{"ART/", "ART/NEON.ANS", "ART/OLD/", "ART/OLD/SHADES.ANS",
                                        "LOGO.ASC", "README.NFO"}));
    EXPECT_EQ(o.reader->Find("ART/NEON.ANS")->size, 5000u);
    EXPECT_EQ(o.reader->Find("ART")->modified, 946684800);
    EXPECT_EQ(o.reader->Find("ART/OLD")->modified, 820454400) << "implied by the file in it";
    EXPECT_EQ(o.reader->Find("README.NFO")->modified, 820454400);
    // Out of order, back and forth, so that the reading starts over.
    EXPECT_EQ(Unpacked(*o.reader, "ART/OLD/SHADES.ANS"), "shades");
    EXPECT_EQ(Unpacked(*o.reader, "README.NFO"), "the info");
    EXPECT_EQ(Unpacked(*o.reader, "ART/NEON.ANS"), std::string(5000, 'n'));
    EXPECT_EQ(Unpacked(*o.reader, "LOGO.ASC"), "");
    EXPECT_EQ(Unpacked(*o.reader, "README.NFO"), "the info");
    const std::optional<std::vector<std::string>> root = o.reader->Children("");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->size(), 3u);
    EXPECT_EQ(o.reader->Children("ART/OLD")->size(), 1u);
  }
}

// A zip name without the UTF-8 flag is code page 437, as DOS wrote it.
TEST(ArchiveReader, NamesComeInUtf8) {
  Opened o = OpenBytes(ArchiveBytes({{"\x8E"
                                      "RT.ANS",
                                      "cp437"},
                                     {"\xC3\x84"
                                      "RT2.ANS",
                                      "utf8", false, 820454400, false, true}}));
  ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
  EXPECT_EQ(Unpacked(*o.reader, "\xC3\x84RT.ANS"), "cp437");
  EXPECT_EQ(Unpacked(*o.reader, "\xC3\x84RT2.ANS"), "utf8");
}

// No name leads outside the archive: every path stays below its root.
TEST(ArchiveReader, NamesAreMadeSafePathsInside) {
  Opened o = OpenBytes(ArchiveBytes({
      {"../../etc/passwd", "up"},
      {"/abs/y.ans", "absolute"},
      {"a\x01"
       "b\x1b[2J.ans",
       "control"},
      {"dir\\sub\\z.ans", "backslashes"},
      {"./x/./y.ans", "dots"},
      {"q/../../../r.ans", "climbing"},
      {"..", "nothing left"},
      {"LINK.ANS", "/etc/passwd", false, 820454400, true},
      {"r.ans", "a second r.ans"},
  }));
  ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
  EXPECT_EQ(Paths(*o.reader), (std::vector<std::string>{"a_b_[2J.ans", "abs/", "abs/y.ans", "dir/",
                                                        "dir/sub/", "dir/sub/z.ans", "etc/",
                                                        "etc/passwd", "r.ans", "x/", "x/y.ans"}));
  EXPECT_EQ(Unpacked(*o.reader, "etc/passwd"), "up");
  EXPECT_EQ(Unpacked(*o.reader, "r.ans"), "a second r.ans") << "the last of a name is listed";
}

// A file where a directory would be keeps its name; what would lie below
// it is left out.
TEST(ArchiveReader, AFileAndADirectoryOfOneName) {
  Opened o = OpenBytes(
      ArchiveBytes({{"ART", "a file"}, {"ART/IN.ANS", "below"}, {"B/", "", true}, {"B", "file"}}));
  ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
  EXPECT_EQ(Paths(*o.reader), (std::vector<std::string>{"ART", "B/"}));
}

// Names are one whatever their case, as on DOS: a name given again is one
// entry, the last file of it being the one listed under the first
// spelling, and folders spelt two ways are one folder holding everything.
TEST(ArchiveReader, ANameGivenAgainInAnyCaseIsOneEntryTheLastFileWinning) {
  Opened o = OpenBytes(ArchiveBytes({
      {"A.ANS", "first", false, 820454400},
      {"Art/X.ANS", "x"},
      {"A.ANS", "second", false, 820454400},
      {"ART/Y.ANS", "y"},
      {"a.ans", std::string(1234, 'c'), false, 946684800},
      {"art/", "", true, 946684800},
      {"ART/x.ans", "x again"},
  }));
  ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
  EXPECT_EQ(Paths(*o.reader),
            (std::vector<std::string>{"A.ANS", "Art/", "Art/X.ANS", "Art/Y.ANS"}));
  EXPECT_EQ(o.reader->Children("")->size(), 2u);
  EXPECT_EQ(*o.reader->Children("art"), (std::vector<std::string>{"X.ANS", "Y.ANS"}));
  const ArchiveEntry* a = o.reader->Find("a.ANS");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->size, 1234u);
  EXPECT_EQ(a->modified, 946684800);
  EXPECT_EQ(o.reader->Find("ART")->modified, 946684800)
      << "the folder's own entry, after what it holds";
  EXPECT_EQ(Unpacked(*o.reader, "A.ANS"), std::string(1234, 'c'));
  EXPECT_EQ(Unpacked(*o.reader, "Art/X.ANS"), "x again");
  EXPECT_EQ(Unpacked(*o.reader, "art/y.ans"), "y");
}

TEST(ArchiveReader, FilesOverTheLimitsAreListedButNeverUnpacked) {
  ArchiveLimits limits;
  limits.entryBytes = 1000;
  limits.totalBytes = 2500;
  limits.keptBytes = 1500;
  Opened o = OpenBytes(ArchiveBytes({{"A.ANS", std::string(1000, 'a')},
                                     {"BIG.ANS", std::string(1001, 'b')},
                                     {"C.ANS", std::string(1000, 'c')},
                                     {"D.ANS", std::string(1000, 'd')},
                                     {"E.ANS", ""}}),
                       limits);
  ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
  EXPECT_EQ(o.reader->Find("BIG.ANS")->size, 1001u);
  EXPECT_EQ(Unpacked(*o.reader, "A.ANS"), std::string(1000, 'a'));
  EXPECT_EQ(Unpacked(*o.reader, "C.ANS"), std::string(1000, 'c'))
      << "the refused one counts nothing";
  EXPECT_EQ(Unpacked(*o.reader, "E.ANS"), "");
  for (const char* refused : {"BIG.ANS", "D.ANS"}) {
    SCOPED_TRACE(refused);
    const std::string shown = Unpacked(*o.reader, refused);
    EXPECT_EQ(shown.rfind("<Not played: ", 0), 0u) << shown;
    EXPECT_LE(shown.size(), 81u);
    EXPECT_EQ(shown.find_first_of("\r\n\x1b"), std::string::npos);
  }
  EXPECT_NE(Unpacked(*o.reader, "BIG.ANS").find("1000"), std::string::npos);
  EXPECT_EQ(Unpacked(*o.reader, "A.ANS"), std::string(1000, 'a'))
      << "after being pushed out of what is kept";
}

// The limits at their exact bounds, as they are: a file of exactly 16 MiB
// and files of exactly 256 MiB in all are unpacked, a byte more is not.
TEST(ArchiveReader, TheSizeLimitsHoldAtTheirExactBounds) {
  const std::uint64_t mib16 = 16u << 20;
  const struct {
    const char* name;
    std::vector<std::uint64_t> sizes;
    std::vector<bool> refused;
  } cases[] = {
      {"a file of the most a file may", {mib16}, {false}},
      {"a file a byte more", {mib16 + 1}, {true}},
      {"256 MiB in all, then nothing",
       {mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16,
        mib16, mib16, mib16, 0},
       {false, false, false, false, false, false, false, false, false, false, false, false, false,
        false, false, false, false}},
      {"256 MiB in all, then a byte",
       {mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16, mib16,
        mib16, mib16, mib16 - 1, 1, 1},
       {false, false, false, false, false, false, false, false, false, false, false, false, false,
        false, false, false, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ArchiveItem> items;
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
      items.push_back({std::to_string(i) + ".ANS", "", false, 820454400, false, false, c.sizes[i]});
    const Opened o = OpenBytes(ArchiveBytes(items));
    ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
      const ArchiveEntry* entry = o.reader->Find(std::to_string(i) + ".ANS");
      ASSERT_NE(entry, nullptr) << i;
      EXPECT_EQ(entry->size, c.sizes[i]);
      EXPECT_EQ(!entry->refusal.empty(), c.refused[i]) << i << ": " << entry->refusal;
    }
  }
}

// A path of 4096 bytes or 64 levels is listed; a byte or a level more is
// left out, and the listing's note says so once.
TEST(ArchiveReader, PathsAtTheirBounds) {
  const auto levels = [](int n) {
    std::string path;
    for (int i = 1; i < n; ++i) path += "d/";
    return path + "f.ans";
  };
  const auto bytes = [](std::size_t n) { return "d/" + std::string(n - 2, 'f'); };
  const struct {
    std::string name;
    bool listed;
  } cases[] = {
      {levels(64), true},
      {levels(65), false},
      {bytes(4096), true},
      {bytes(4097), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    const Opened o = OpenBytes(ArchiveBytes({{c.name, "x"}, {"OK.ANS", "ok"}}));
    ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
    EXPECT_EQ(o.reader->Find(c.name) != nullptr, c.listed);
    const ArchiveEntry* note = o.reader->Find("TOO-DEEP.TXT");
    EXPECT_EQ(note == nullptr, c.listed);
    if (note) {
      EXPECT_EQ(Unpacked(*o.reader, "TOO-DEEP.TXT"),
                "<Left out: names over 4096 bytes or 64 folders deep.>");
    }
  }
}

// What the listing passes over in a compressed stream, and what reaching a
// file unpacks before it in a solid archive, is bounded, at the exact
// bound too.
TEST(ArchiveReader, DataPassedOverIsBoundedAtItsExactBound) {
  ArchiveLimits limits;
  limits.passBytes = 100000;
  const auto items = [](std::uint64_t hidden) {
    return std::vector<ArchiveItem>{{"HIDDEN.BIN", "", false, 820454400, false, false, hidden},
                                    {"AFTER.ANS", "after"}};
  };
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over);
    // The listing passes over both files' data, "after" too, to find
    // whether anything follows.
    Opened tar =
        OpenBytes(ArchiveBytes(items(limits.passBytes - 5 + over), ArchiveKind::TarGz), limits);
    ASSERT_EQ(tar.result, ArchiveOpening::Opened) << tar.why;
    EXPECT_EQ(Unpacked(*tar.reader, "AFTER.ANS"), "after");
    EXPECT_EQ(tar.reader->Find("LIST-CUT.TXT") != nullptr, over);
    // Reaching "after" unpacks what lies before it.
    Opened solid =
        OpenBytes(ArchiveBytes(items(limits.passBytes + over), ArchiveKind::SevenZipDeflated),
                  limits);
    ASSERT_EQ(solid.result, ArchiveOpening::Opened) << solid.why;
    EXPECT_EQ(Unpacked(*solid.reader, "AFTER.ANS"),
              over ? "<Not played: the archive unpacks more than 100000 bytes before it.>"
                   : "after");
    EXPECT_EQ(solid.reader->Find("LIST-CUT.TXT"), nullptr)
        << "its listing passes over without unpacking";
    Opened zip = OpenBytes(ArchiveBytes(items(limits.passBytes + over)), limits);
    EXPECT_EQ(Unpacked(*zip.reader, "AFTER.ANS"), "after")
        << "a zip's files are found through its directory";
  }
}

TEST(ArchiveReader, TooManyEntriesRefuseTheArchive) {
  ArchiveLimits limits;
  // Exactly three entries still open. The fourth is a directory, which shows that folders count
  // towards the limit as files do.
  limits.entries = 3;
  std::vector<ArchiveItem> items = {{"1.ANS", "1"}, {"2.ANS", "2"}, {"3.ANS", "3"}};
  EXPECT_EQ(OpenBytes(ArchiveBytes(items), limits).result, ArchiveOpening::Opened);
  items.push_back({"4/", "", true});
  const Opened o = OpenBytes(ArchiveBytes(items), limits);
  EXPECT_EQ(o.result, ArchiveOpening::OverLimit);
  EXPECT_EQ(o.why, "more than 3 entries");
}

TEST(ArchiveReader, WhatIsNoArchiveIsSaidSo) {
  for (const std::string& bytes : {std::string(), std::string("\x1b[1;31mart\x1a"),
                                   std::string(4000, 'x'), std::string("PK")}) {
    const Opened o = OpenBytes(bytes);
    EXPECT_EQ(o.result, ArchiveOpening::NotAnArchive) << bytes.size() << " " << o.why;
  }
}

// Cut short or spoilt, an archive is refused at once, lists what it can,
// or says on opening a file that it is damaged there; it never crashes.
TEST(ArchiveReader, ADamagedArchiveGivesWhatItCan) {
  const std::string zip = ArchiveBytes(Pack);
  {
    const Opened o = OpenBytes(zip.substr(0, 20));
    EXPECT_EQ(o.result, ArchiveOpening::Damaged);
    EXPECT_FALSE(o.why.empty());
  }
  {
    // No central directory: the files whose local headers are whole.
    Opened o = OpenBytes(zip.substr(0, zip.find("ART/NEON.ANS") + 200));
    ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
    EXPECT_LT(o.reader->Entries().size(), 6u);
    EXPECT_EQ(Unpacked(*o.reader, "README.NFO"), "the info");
  }
  {
    // The deflated bytes of NEON.ANS spoilt.
    std::string spoilt = zip;
    const std::size_t data = spoilt.find("ART/NEON.ANS") + 12 + 40;
    for (std::size_t i = data; i < data + 8; ++i) spoilt[i] = static_cast<char>(spoilt[i] ^ 0x5A);
    Opened o = OpenBytes(spoilt);
    ASSERT_EQ(o.result, ArchiveOpening::Opened) << o.why;
    const std::string shown = Unpacked(*o.reader, "ART/NEON.ANS");
    EXPECT_EQ(shown.rfind("<Not played: the archive is damaged here", 0), 0u)
        << shown.substr(0, 100);
    EXPECT_EQ(Unpacked(*o.reader, "README.NFO"), "the info");
  }
  for (std::size_t cut : {10u, 100u, 300u}) {
    const std::string tgz = ArchiveBytes(Pack, ArchiveKind::TarGz);
    Opened o = OpenBytes(tgz.substr(0, std::min(cut, tgz.size() - 1)));
    if (o.result == ArchiveOpening::Opened)
      for (const ArchiveEntry& e : o.reader->Entries())
        Unpacked(*o.reader, o.reader->Listing().PathOf(e));
  }
}

// Every byte of a small zip spoilt in turn: whatever comes of it, the
// reader lists and unpacks without a fault.
TEST(ArchiveReader, EveryByteSpoiltInTurn) {
  const std::string zip = ArchiveBytes({{"A.ANS", "first"}, {"SUB/B.ANS", std::string(300, 'b')}});
  for (std::size_t i = 0; i < zip.size(); ++i) {
    std::string spoilt = zip;
    spoilt[i] = static_cast<char>(spoilt[i] ^ 0xFF);
    Opened o = OpenBytes(spoilt);
    if (o.result != ArchiveOpening::Opened) continue;
    for (const ArchiveEntry& e : o.reader->Entries())
      if (!e.directory) Unpacked(*o.reader, o.reader->Listing().PathOf(e));
  }
}

TEST(ArchiveReader, AnArchiveChangedAfterItWasListed) {
  Opened o = OpenBytes(ArchiveBytes(Pack));
  ASSERT_EQ(o.result, ArchiveOpening::Opened);
  *o.bytes = ArchiveBytes({{"OTHER.ANS", "other"}, {"X.ANS", "x"}, {"Y.ANS", "y"}});
  // The listing is from the opening, so the entry is still found, but its file is no longer there.
  // The reader must refuse rather than hand out another file's bytes. Nothing was unpacked before
  // the change, so no kept copy can answer.
  EXPECT_EQ(Unpacked(*o.reader, "ART/NEON.ANS").rfind("<Not played: ", 0), 0u);
  *o.bytes = "not an archive at all";
  EXPECT_EQ(Unpacked(*o.reader, "README.NFO").rfind("<Not played: ", 0), 0u);
}

}  // namespace
