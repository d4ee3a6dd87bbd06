// The pack tool: a source's fields and art escapes, the faults it must name,
// the bytes of a file with and without a record; and the demo pack in
// demo/, which must be exactly what its sources make and show what the
// viewer can do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/krv_pack/krv_pack.h"

namespace {

namespace fs = std::filesystem;

// Opened as binary so that CR LF pairs and the 0x1A byte arrive unchanged. A file that cannot be
// opened gives an empty string, which then fails the comparison with the expected bytes.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(KrvPack, ASourceGivesItsFieldsAndItsArtWithEscapesDone) {
  ArtSource source;
  std::string error;
  ASSERT_TRUE(
      ReadArtSource("# a comment\ntitle: Dusk\nauthor: Nightjar\ngroup: Korvane\ndate: 19960412\n"
                    "type: 1 2\ntinfo: 80 25\n---\n\\e[1;31m\u2588\u2591\\\nx\n\\\\ \\x07\\xfF\n\n",
                    source, error))
      << error;
  ASSERT_TRUE(source.sauce);
  EXPECT_EQ(source.sauce->title, "Dusk");
  EXPECT_EQ(source.sauce->author, "Nightjar");
  EXPECT_EQ(source.sauce->group, "Korvane");
  EXPECT_EQ(source.sauce->date, "19960412");
  EXPECT_EQ(source.sauce->dataType, 1);
  EXPECT_EQ(source.sauce->fileType, 2);
  // Only two numbers are given in the source; the other two become 0.
  EXPECT_EQ(source.sauce->tinfo, (std::array<std::uint16_t, 4>{80, 25, 0, 0}));
  // Each line of art ends in CR LF in the result, and the empty last line gives a pair of its own.
  // \e becomes 0x1B, a doubled backslash one backslash, and \xfF shows that the digits may mix
  // cases.
  EXPECT_EQ(source.art, "\x1B[1;31m\xDB\xB0x\r\n\\ \x07\xFF\r\n\r\n")
      << "a line ending in \\ joins the next";

  // The same source object is read into again, so the record and art of the first read must be
  // replaced, not kept or added to.
  ASSERT_TRUE(ReadArtSource("sauce: none\n---\nart\n", source, error)) << error;
  EXPECT_FALSE(source.sauce);
  EXPECT_EQ(source.art, "art\r\n");

  const struct {
    const char* what;
    const char* text;
    const char* error;
  } faults[] = {
      {"a title of 36", "title: 123456789012345678901234567890123456\n---\n", "line 1"},
      {"an author of 21", "\nauthor: 123456789012345678901\n---\n", "line 2"},
      {"one type only", "type: 1\n---\n", "line 1"},
      {"a type above 255", "type: 1 256\n---\n", "line 1"},
      {"five numbers of tinfo", "tinfo: 1 2 3 4 5\n---\n", "line 1"},
      {"a field unknown", "colour: red\n---\n", "line 1"},
      {"no art line", "title: x\n", "no line \"---\""},
      {"a broken escape", "---\n\\q\n", "line 2: a broken escape"},
      {"half a byte", "---\n\\x4\n", "line 2"},
      {"a join after the last line", "---\nend\\\n", "line 2"},
      {"a glyph the code page lacks", "---\n\u20AC\n", "line 2 column 1"},
  };
  for (const auto& f : faults) {
    EXPECT_FALSE(ReadArtSource(f.text, source, error)) << f.what;
    EXPECT_NE(error.find(f.error), std::string::npos) << f.what << ": " << error;
  }
}

TEST(KrvPack, AFileIsHeaderArtEndOfFileAndTheRecord) {
  ArtSource source;
  source.art = "\x1B[0mart";
  source.sauce = SauceFields{"A Title", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}};
  const std::string file = KrvFileBytes(source);
  // Six bytes of header, the art, then 129 more: the 0x1A and a record of 128.
  ASSERT_EQ(file.size(), 6 + source.art.size() + 129);
  EXPECT_EQ(file.substr(0, 6), "KRV1\r\n");
  EXPECT_EQ(file.substr(6, source.art.size()), source.art);
  EXPECT_EQ(file[6 + source.art.size()], '\x1A');

  // The record is found from the end of the file. Its fields follow each other without gaps: 7 +
  // 35 = 42, then 62, 82 and 90. Text is filled up with blanks, not zeros.
  const std::string record = file.substr(file.size() - 128);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(record.substr(7, 35), "A Title" + std::string(28, ' '));
  EXPECT_EQ(record.substr(42, 20), "Nightjar" + std::string(12, ' '));
  EXPECT_EQ(record.substr(62, 20), "Korvane" + std::string(13, ' '));
  EXPECT_EQ(record.substr(82, 8), "19960412");
  // The art is 7 bytes long, the escape counting as one, so with the header the size is 13, or
  // 0x0D, low byte first. The 0x1A is not counted.
  EXPECT_EQ(record.substr(90, 4), std::string("\x0D\0\0\0", 4)) << "the size before the trailer";
  EXPECT_EQ(record.substr(94, 2), "\x01\x01");
  // Four 16-bit numbers, low byte first: 80 is 0x50 and 25 is 0x19.
  EXPECT_EQ(record.substr(96, 8), std::string("\x50\0\x19\0\0\0\0\0", 8));
  EXPECT_EQ(record.substr(104), std::string(24, '\0')) << "no comments, flags or font";

  source.sauce.reset();
  // The file keeps its full length without a record: zeros stand in its place after the 0x1A.
  EXPECT_EQ(KrvFileBytes(source).substr(6 + source.art.size()), "\x1A" + std::string(128, '\0'))
      << "no record, but the 129 bytes the viewer never plays";
}

TEST(KrvPack, TheDemoPackIsWhatItsSourcesMakeAndShowsTheViewer) {
  const fs::path demo = KRV_DEMO_DIR;
  std::set<std::pair<int, int>> types;
  int files = 0, withoutRecord = 0, longTitles = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(demo / "source")) {
    SCOPED_TRACE(entry.path().string());
    ArtSource source;
    std::string error;
    ASSERT_TRUE(ReadArtSource(ReadBytes(entry.path()), source, error)) << error;
    // The pack file has the source's name without its extension, in capitals: a source with the
    // stem dusk must have made DUSK.KRV. The cast to unsigned char is needed because toupper is
    // undefined for negative values.
    std::string name = entry.path().stem().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Compares whole files, so a change to a source or to the tool fails here until the pack is
    // built again.
    EXPECT_EQ(ReadBytes(demo / (name + ".KRV")), KrvFileBytes(source))
        << "make it anew: cmake --build <build> --target demo_pack";
    ++files;
    if (!source.sauce) {
      ++withoutRecord;
      continue;
    }
    types.insert({source.sauce->dataType, source.sauce->fileType});
    // 35 is the full width of the title field; the comparison adds 1 or 0.
    longTitles += source.sauce->title.size() == 35;
  }
  // The loop above shows that each source has its file. Equal counts then rule out a .KRV file
  // left behind by a source that was renamed or removed.
  int krv = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(demo))
    krv += entry.path().extension() == ".KRV";
  EXPECT_EQ(krv, files) << "every file in the pack has its source";
  EXPECT_GE(files, 8);
  EXPECT_GE(withoutRecord, 1);
  EXPECT_GE(longTitles, 1);
  // Counts distinct pairs of data type and file type, taken only from sources that have a record.
  EXPECT_GE(types.size(), 3u);
}

}  // namespace
