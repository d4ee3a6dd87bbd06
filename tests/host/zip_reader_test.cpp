// The zip reader that needs no library (the web page's) beside the
// library's reader: the same archive lists the same entries, with the same
// sizes, stamps and refusals, and unpacks to the same bytes; and what its
// own parsing meets in a damaged zip.

#include "platform/host/drives/zip_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos_services.h"
#include "platform/host/drives/archive_drive.h"
#include "platform/host/drives/archive_reader.h"
#include "tests/support/archive_writer.h"
#include "tests/support/virtual_pc_fixture.h"

namespace {

// Raw deflate data inflated through zlib, as the page's browser does it.
bool Inflate(std::string_view packed, std::uint64_t most, std::string& out, std::string& why) {
  // The output buffer is one byte larger than the limit, so data that unpack to more than `most`
  // bytes come out longer than `most`, and the caller can tell them from data that end exactly at
  // it.
  z_stream z{};
  // Negative window bits tell zlib to expect bare deflate data with no zlib header or trailer,
  // which is how a zip stores its entries; 15 allows the full 32 KB window.
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  out.assign(most + 1, '\0');
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  // With Z_FINISH, Z_BUF_ERROR means that the output room or the input ran out before the stream
  // ended. It is not reported here: `out` holds what came out so far, and its length is left to
  // tell the caller. Since the result is read from `why`, that string has to be empty on entry.
  if (result != Z_STREAM_END && result != Z_BUF_ERROR) why = "its data are damaged.";
  return why.empty();
}

// Opens the same bytes with either reader behind the common PackReader interface. The reader is
// returned even when the archive did not open, so callers must look at `opening` before they use
// its entries.
std::unique_ptr<PackReader> ReaderOf(bool zipReader, const std::string& bytes,
                                     const ArchiveLimits& limits, ArchiveOpening& opening,
                                     std::string& why) {
  // The source gets a copy of its own, because callers often pass a temporary string that is gone
  // once this function returns.
  auto source = MemorySource(std::make_shared<const std::string>(bytes));
  std::unique_ptr<PackReader> reader;
  if (zipReader)
    reader = std::make_unique<ZipReader>(std::move(source), Inflate, limits);
  else
    reader = std::make_unique<ArchiveReader>(std::move(source), limits);
  opening = reader->Open(why);
  return reader;
}

// Everything the listing says of each entry, and each file's bytes or line.
std::vector<std::string> Described(PackReader& reader) {
  std::vector<std::string> lines;
  for (const ArchiveEntry& e : reader.Entries()) {
    const std::string path = reader.Listing().PathOf(e);
    std::string line = path + (e.directory ? "/ " : " ") + std::to_string(e.size) + " " +
                       std::to_string(e.modified);
    if (!e.directory) {
      std::shared_ptr<const std::string> bytes;
      std::string why;
      // Only the first 40 bytes of a file go into the line, so two readers are compared on the
      // start of the contents and on the listed size. A file that is refused shows its reason in
      // angle brackets instead, so the wording of refusals is compared too.
      line += reader.Unpack(e, bytes, why) ? " = " + bytes->substr(0, 40) : " <" + why + ">";
    }
    std::vector<std::string> names;
    if (e.directory && reader.Listing().Children(path, names))
      for (const std::string& name : names) line += " [" + name + "]";
    lines.push_back(line);
  }
  return lines;
}

// Builds a path of `levels` nested folders: Deep(2, "x.ans") is "d/d/x.ans", which has three
// levels when the file itself is counted.
std::string Deep(int levels, const std::string& leaf) {
  std::string name;
  for (int i = 0; i < levels; ++i) name += "d/";
  return name + leaf;
}

TEST(ZipReader, ListsAndUnpacksAsTheLibrarysReaderDoes) {
  ArchiveLimits small;
  // The cases stand on either side of these limits. Deep(7, ...) makes 8 levels and Deep(8, ...)
  // 9, both far below 40 bytes; the name of 41 letters is one byte too long. A.ANS with 1000 bytes
  // is at the entry limit and BIG.ANS one past it, while A.ANS and C.ANS together make 1600, over
  // the total of 1500.
  small.entryBytes = 1000;
  small.totalBytes = 1500;
  small.pathBytes = 40;
  small.pathLevels = 8;
  const struct {
    const char* name;
    std::vector<ArchiveItem> items;
    ArchiveKind kind;
    ArchiveLimits limits;
  } cases[] = {
      {"names that meet in any case, and one that climbs",
       {{"ART/ONE.ANS", "one"},
        {"art/one.ans", "one again"},
        {"sub/../TWO.ANS", "two"},
        {"THREE.ANS", "three"}},
       ArchiveKind::Zip,
       {}},
      {"folders of their own and implied, stored",
       {{"README.NFO", "the info"},
        {"ART/", "", true, 946684800},
        {"ART/NEON.ANS", std::string(900, 'n')},
        {"ART/OLD/SHADES.ANS", "shades"},
        {"LOGO.ASC", ""},
        {"LINK.ANS", "/etc/passwd", false, 820454400, true}},
       ArchiveKind::ZipStored,
       {}},
      {"names past the limits of length and depth",
       {{Deep(8, "x.ans"), "too deep"},
        {Deep(7, "x.ans"), "deep enough"},
        {std::string(41, 'n'), "too long"},
        {"OK.ANS", "ok"}},
       ArchiveKind::Zip,
       small},
      {"files past the size limits",
       {{"A.ANS", std::string(1000, 'a')},
        {"BIG.ANS", std::string(1001, 'b')},
        {"C.ANS", std::string(600, 'c')}},
       ArchiveKind::Zip,
       small},
      {"a name in code page 437 and one in UTF-8",
       {{"\x8E"
         "RT.ANS",
         "cp437"},
        {"\xC3\x84"
         "RT2.ANS",
         "utf8", false, 820454400, false, true}},
       ArchiveKind::Zip,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string zip = ArchiveBytes(c.items, c.kind);
    std::vector<std::string> listed[2];
    // The flag is also the index: listed[0] is the library's listing and listed[1] the zip
    // reader's.
    for (const bool zipReader : {false, true}) {
      ArchiveOpening opening;
      std::string why;
      std::unique_ptr<PackReader> reader = ReaderOf(zipReader, zip, c.limits, opening, why);
      // Both readers must open every case; what they refuse, they refuse entry by entry, and that
      // shows in the described lines.
      ASSERT_EQ(opening, ArchiveOpening::Opened) << why;
      listed[zipReader] = Described(*reader);
    }
    // This shows only that the readers agree, including the order of entries. What a right listing
    // looks like is fixed by the tests that follow.
    EXPECT_EQ(listed[1], listed[0]);
  }
}

// Names that meet in any case or climb out of a folder: each rule of the
// listing shows in the names of the root and of the folder.
TEST(ZipReader, NamesThatMeetAreListedOnce) {
  ArchiveOpening opening;
  std::string why;
  std::unique_ptr<PackReader> reader = ReaderOf(true,
                                                ArchiveBytes({{"ART/ONE.ANS", "one"},
                                                              {"art/one.ans", "again"},
                                                              {"sub/../TWO.ANS", "two"},
                                                              {"THREE.ANS", "3"}}),
                                                {}, opening, why);
  ASSERT_EQ(opening, ArchiveOpening::Opened) << why;
  // ART has no entry of its own and is implied by the file in it. The climbing name ends up in the
  // root as TWO.ANS, without a folder "sub", and the names keep the archive's order.
  EXPECT_EQ(*reader->Children(""), (std::vector<std::string>{"ART", "TWO.ANS", "THREE.ANS"}));
  // The folder is found in lower case too, and the first spelling of the file is the one kept.
  EXPECT_EQ(*reader->Children("art"), (std::vector<std::string>{"ONE.ANS"}));
}

std::string Shown(PackReader& reader, const std::string& path) {
  const ArchiveEntry* entry = reader.Find(path);
  if (!entry) return "<none>";
  std::shared_ptr<const std::string> bytes;
  std::string why;
  return reader.Unpack(*entry, bytes, why) ? *bytes : why;
}

TEST(ZipReader, WhatIsDamagedSaysSoAndTheRestIsRead) {
  // The files are stored rather than deflated, so the letters of A.ANS stand in the archive as
  // they are and can be found and changed.
  const std::string zip =
      ArchiveBytes({{"A.ANS", std::string(300, 'a')}, {"B.ANS", "second"}}, ArchiveKind::ZipStored);
  const std::size_t data = zip.find("aaaa");
  // The signature of a central directory record; its first occurrence is the record of A.ANS.
  const std::size_t directory = zip.find("PK\x01\x02");
  std::string spoilt = zip;
  // One letter replaced by another leaves every size as it was, so only the check sum can notice.
  spoilt[data + 10] = 'x';
  std::string cutDirectory = zip;
  cutDirectory[directory] = 'Q';
  std::string header = zip;
  // The archive begins with the local header of A.ANS, so this breaks that header's signature and
  // leaves the directory whole.
  header[0] = 'Q';
  std::string longer = zip;
  // The packed size is four bytes, lowest first, from offset 20 of the record, so offset 23 is its
  // highest byte: 300 (0x12C) becomes 0x7F00012C.
  longer[directory + 23] = '\x7F';  // its packed size past the archive's end
  const struct {
    const char* name;
    std::string bytes;
    ArchiveOpening opening;
    std::string a;
  } cases[] = {
      {"a byte of its data changed", spoilt, ArchiveOpening::Opened,
       "Not played: the archive is damaged here: its check sum is wrong."},
      {"its local header spoilt", header, ArchiveOpening::Opened,
       "Not played: the archive is damaged here: its header is damaged."},
      {"its data said to run past the end", longer, ArchiveOpening::Opened,
       "Not played: the archive is damaged here: it is cut short."},
      {"the directory spoilt", cutDirectory, ArchiveOpening::Damaged, ""},
      {"no end record", zip.substr(0, directory), ArchiveOpening::NotAnArchive, ""},
      {"nothing", "", ArchiveOpening::NotAnArchive, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArchiveOpening opening;
    std::string why;
    std::unique_ptr<PackReader> reader = ReaderOf(true, c.bytes, {}, opening, why);
    EXPECT_EQ(opening, c.opening) << why;
    // An archive that did not open has no entries to look at.
    if (opening != ArchiveOpening::Opened) continue;
    const std::string a = Shown(*reader, "A.ANS");
    if (!c.a.empty()) {
      EXPECT_EQ(a, c.a);
    }
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(a.rfind("Not played: the archive is damaged here: ", 0), 0u) << a;
  }
}

TEST(ZipReader, TooManyEntriesRefuseTheArchive) {
  ArchiveLimits limits;
  limits.entries = 3;
  std::vector<ArchiveItem> items = {{"1.ANS", "1"}, {"2.ANS", "2"}, {"3.ANS", "3"}};
  ArchiveOpening opening;
  std::string why;
  ReaderOf(true, ArchiveBytes(items), limits, opening, why);
  EXPECT_EQ(opening, ArchiveOpening::Opened);
  // Three entries are exactly the limit and still open. The fourth is an empty folder, which shows
  // that folders count as well as files.
  items.push_back({"4/", "", true});
  ReaderOf(true, ArchiveBytes(items), limits, opening, why);
  EXPECT_EQ(opening, ArchiveOpening::OverLimit);
  EXPECT_EQ(why, "more than 3 entries");
}

// Through the DOS services: a file that is never unpacked is listed at its
// own size and reads as the line in its place.
class ZipDriveTest : public VirtualPcTest {};

TEST_F(ZipDriveTest, AFileNeverUnpackedIsListedAtItsSizeAndReadsAsItsLine) {
  ArchiveLimits limits;
  limits.entryBytes = 1000;
  ArchiveOpening opening;
  std::string why;
  // The reader is opened while the drive is being constructed, so `opening` can be checked only
  // after this statement.
  ArchiveDrive drive(
      ReaderOf(true, ArchiveBytes({{"BIG.ANS", std::string(17000, 'b')}, {"A.ANS", "art"}}), limits,
               opening, why));
  ASSERT_EQ(opening, ArchiveOpening::Opened) << why;
  UseDrive(drive);
  StartDos();
  DosSearch search;
  ASSERT_EQ(DosFindFirst("BIG.ANS", 0, search), DosOk);
  EXPECT_EQ(search.found.size, 17000u);
  DosHandle handle;
  ASSERT_EQ(DosOpen("BIG.ANS", DosAccess::Read, handle), DosOk);
  // The buffer is longer than the line of 68 characters, so the read comes back short and `got`
  // marks where the text ends, not the 17000 bytes that the search reports.
  std::string text(100, '\0');
  std::uint32_t got = 0;
  ASSERT_EQ(DosRead(handle, text.data(), 100, got), DosOk);
  EXPECT_EQ(text.substr(0, got),
            "Not played: it unpacks to more than 1000 bytes, the most a file may.");
  EXPECT_EQ(DosClose(handle), DosOk);
  // A.ANS is well within the size limit, so the refusal comes from opening for writing and not
  // from the file's size.
  EXPECT_EQ(DosOpen("A.ANS", DosAccess::Write, handle), DosAccessDenied);
}

}  // namespace
