// The record's fields taken apart: from bytes in memory and from the record
// ReadSauce left, on hand-made trailers and on the corpus's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "packview/sauce/sauce.h"
#include "packview/sauce/sauce_info.h"
#include "tests/support/temp_drive.h"

namespace {

namespace fs = std::filesystem;

// Views the bytes without copying them, so the string must outlive the span; the tests here pass
// named strings, not temporaries.
std::span<const std::uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Filled by brace lists in declaration order, the comment count before the flags. What a list
// leaves out keeps its default, so Record({}) is a record of type 1 that counts no comment lines.
struct RecordFields {
  std::uint8_t dataType = 1, fileType = 1;
  std::uint32_t fileSize = 0;
  std::array<std::uint16_t, 4> tInfo{};
  std::uint8_t comments = 0, flags = 0;
  std::string fontName;  // up to 22 bytes, zero-filled
};

// Lays the fields out at their fixed offsets in 128 bytes. It starts from zeros, so whatever isn't
// written, such as bytes 42 to 89, reads as zero.
std::string Record(const RecordFields& f) {
  std::string r(128, '\0');
  r.replace(0, 7, "SAUCE00");
  r.replace(7, 35, std::string(35, 'T'));
  // Low byte first: 0x01020304 is stored as 04 03 02 01 in bytes 90 to 93.
  for (int i = 0; i < 4; ++i) r[90 + i] = static_cast<char>(f.fileSize >> (8 * i));
  r[94] = static_cast<char>(f.dataType);
  r[95] = static_cast<char>(f.fileType);
  // Four 16-bit values in bytes 96 to 103, also low byte first: 160 becomes A0 00.
  for (int i = 0; i < 4; ++i) {
    r[96 + 2 * i] = static_cast<char>(f.tInfo[i] & 0xFF);
    r[97 + 2 * i] = static_cast<char>(f.tInfo[i] >> 8);
  }
  r[104] = static_cast<char>(f.comments);
  r[105] = static_cast<char>(f.flags);
  // The name runs to the end of the record: 22 bytes fill 106 to 127 exactly, while a longer one
  // would make the string grow past 128 bytes.
  r.replace(106, f.fontName.size(), f.fontName);
  return r;
}

// Sets only the count. The comment block itself is put in front by the caller, so a case can make
// the two disagree.
std::string Counting(std::uint8_t comments) {
  RecordFields f;
  f.comments = comments;
  return Record(f);
}

std::string Named(const std::string& font) {
  RecordFields f;
  f.fontName = font;
  return Record(f);
}

std::string Line(char c) { return std::string(64, c); }

// Each field gets a value that shows a mix-up: the bytes of the file size all differ, and that
// size is not the art's real 300, so it has to come from the record as stored.
TEST(SauceInfoTest, FieldsOfAHandMadeRecord) {
  const std::string art(300, 'x');
  const std::string file =
      art + "\x1A" + "COMNT" + Line('a') + Line('b') +
      Record({5, 80, 0x01020304, {160, 50, 0xFFFF, 7}, 2, 0x13, "IBM VGA50 866"});
  SauceInfo info;
  ASSERT_TRUE(ReadSauceBytes(Span(file), info));
  EXPECT_EQ(info.dataType, 5);
  EXPECT_EQ(info.fileType, 80);
  EXPECT_EQ(info.fileSize, 0x01020304u);
  EXPECT_EQ(info.tInfo, (std::array<std::uint16_t, 4>{160, 50, 0xFFFF, 7}));
  // 0x13 is binary 10011: bit 0 turns iCE on, bits 1 and 2 hold 01 for eight dots, bits 3 and 4
  // hold 10 for square.
  EXPECT_EQ(info.flags, 0x13);
  EXPECT_TRUE(SauceIce(info));
  EXPECT_EQ(SauceLetterSpacing(info), SauceSpacing::EightDots);
  EXPECT_EQ(SauceAspectRatio(info), SauceAspect::Square);
  EXPECT_EQ(info.fontName, "IBM VGA50 866");
  EXPECT_EQ(info.comments, (std::vector<std::string>{Line('a'), Line('b')}));
  // The trailer starts at COMNT, so the 0x1A mark still counts as before it: 300 + 1 = 301.
  EXPECT_EQ(info.artEnd, art.size() + 1);
}

// The three helpers need nothing but the flags byte, so no record is built. Each must look at its
// own bits alone; 0xFF also sets bits 5 to 7, which must change no answer.
TEST(SauceInfoTest, FlagsApart) {
  struct Case {
    std::uint8_t flags;
    bool ice;
    SauceSpacing spacing;
    SauceAspect aspect;
  };
  for (const Case& c :
       std::vector<Case>{{0x00, false, SauceSpacing::Unset, SauceAspect::Unset},
                         {0x01, true, SauceSpacing::Unset, SauceAspect::Unset},
                         {0x02, false, SauceSpacing::EightDots, SauceAspect::Unset},
                         {0x04, false, SauceSpacing::NineDots, SauceAspect::Unset},
                         {0x06, false, SauceSpacing::Reserved, SauceAspect::Unset},
                         {0x08, false, SauceSpacing::Unset, SauceAspect::Stretched},
                         {0x12, false, SauceSpacing::EightDots, SauceAspect::Square},
                         {0xFF, true, SauceSpacing::Reserved, SauceAspect::Reserved}}) {
    // As an int, since a std::uint8_t would be printed as a character.
    SCOPED_TRACE(int{c.flags});
    SauceInfo info;
    info.flags = c.flags;
    EXPECT_EQ(SauceIce(info), c.ice);
    EXPECT_EQ(SauceLetterSpacing(info), c.spacing);
    EXPECT_EQ(SauceAspectRatio(info), c.aspect);
  }
}

// Where the art ends and which lines count, for trailers laid out right and
// wrong.
TEST(SauceInfoTest, TrailerStartAndCommentLines) {
  struct Case {
    const char* what;
    std::string file;
    bool found;
    std::size_t artEnd;
    std::size_t lines;
  };
  const std::string art(100, 'x');
  // A comment block counts only if COMNT stands where the line count puts it. With one line
  // lacking COMNT, the 64 bytes stay part of the art and it ends at 100 + 64 = 164. Three lines
  // would take 5 + 192 = 197 bytes where only 64 precede the record, so the art keeps those 64.
  const std::vector<Case> cases{
      {"no record", art, false, 0, 0},
      {"shorter than a record", Record({}).substr(0, 127), false, 0, 0},
      {"exactly a record", Record({}), true, 0, 0},
      {"a font name of 22 bytes", art + Named(std::string(22, 'F')), true, 100, 0},
      {"no comments", art + Record({}), true, 100, 0},
      {"one line", art + "COMNT" + Line('a') + Counting(1), true, 100, 1},
      {"twelve lines, all kept", art + "COMNT" + std::string(12 * 64, 'c') + Counting(12), true,
       100, 12},
      {"a count COMNT does not confirm", art + Line('a') + Counting(1), true, 164, 0},
      {"more lines than the file holds", Line('a') + Counting(3), true, 64, 0},
      {"the block filling the file", "COMNT" + Line('a') + Counting(1), true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SauceInfo info;
    ASSERT_EQ(ReadSauceBytes(Span(c.file), info), c.found);
    // Without a record the fields are not checked, so the zeros in those cases are only fillers.
    if (!c.found) continue;
    EXPECT_EQ(info.artEnd, c.artEnd);
    EXPECT_EQ(info.comments.size(), c.lines);
  }
}

// The program-wide record gives the same fields, its lines up to the ten
// the block holds.
TEST(SauceInfoTest, RecordReadFromTheDriveAgrees) {
  TempDrive drive;
  StartSauce();
  const std::string file = std::string(200, 'x') + "\x1A" + "COMNT" + std::string(12 * 64, 'c') +
                           Record({5, 40, 999, {1, 2, 3, 4}, 12, 0x05, "IBM EGA"});
  drive.Write("ART.BIN", file);
  ASSERT_TRUE(ReadSauce("ART.BIN"));
  // ReadSauce leaves its result in the program-wide record, so this has to follow it. The file's
  // size is passed in separately.
  const SauceInfo fromDrive = SauceInfoOfRecord(file.size());
  SauceInfo fromBytes;
  ASSERT_TRUE(ReadSauceBytes(Span(file), fromBytes));
  EXPECT_EQ(fromDrive.dataType, fromBytes.dataType);
  EXPECT_EQ(fromDrive.fileType, fromBytes.fileType);
  EXPECT_EQ(fromDrive.fileSize, fromBytes.fileSize);
  EXPECT_EQ(fromDrive.tInfo, fromBytes.tInfo);
  EXPECT_EQ(fromDrive.flags, fromBytes.flags);
  EXPECT_EQ(fromDrive.fontName, "IBM EGA");
  EXPECT_EQ(fromDrive.artEnd, fromBytes.artEnd);
  // The end allows for all twelve counted lines, not just the ten kept: 1102 bytes in the file,
  // less 128 for the record and 5 + 768 for the block, is 201.
  EXPECT_EQ(fromDrive.artEnd, 201u);
  ASSERT_EQ(fromDrive.comments.size(), 10u);
  EXPECT_EQ(fromBytes.comments.size(), 12u);
  EXPECT_EQ(fromDrive.comments,
            std::vector<std::string>(fromBytes.comments.begin(), fromBytes.comments.begin() + 10));
}

// Binary mode keeps line ends and 0x1A bytes as they are. A file that can't be opened gives an
// empty string, which then reads as having no record.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Real records: known fields of a few, and for every one a trailer that
// begins before the record and lines of 64 bytes.
TEST(SauceInfoTest, CorpusRecords) {
  const fs::path corpus = KRV_CORPUS_DIR;
  // A checkout without the corpus skips the test instead of failing it.
  if (!fs::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  struct Known {
    const char* path;
    std::uint8_t dataType, fileType;
    // Counted from one, as the format names it; it is compared with tInfo[0].
    std::uint16_t tInfo1;
    std::uint8_t flags;
    const char* font;
    std::size_t lines;
  };
  for (const Known& k : std::vector<Known>{
           {"jquast__x84/x84/default/art/po-help.ans", 1, 1, 80, 0x12, "IBM VGA", 1},
           {"bricas__image-textmode/corpus/input/HU-ERMAG.BIN", 5, 101, 80, 0x01, "", 0},
           {"mkrueger__icy_tools/crates/icy_engine/benches/data/xb_compressed/AK-TORCH.XB", 6, 0,
            80, 0, "", 4},
       }) {
    SCOPED_TRACE(k.path);
    const std::string file = FileBytes(corpus / k.path);
    SauceInfo info;
    ASSERT_TRUE(ReadSauceBytes(Span(file), info));
    EXPECT_EQ(info.dataType, k.dataType);
    EXPECT_EQ(info.fileType, k.fileType);
    EXPECT_EQ(info.tInfo[0], k.tInfo1);
    EXPECT_EQ(info.flags, k.flags);
    EXPECT_EQ(info.fontName, k.font);
    EXPECT_EQ(info.comments.size(), k.lines);
  }
  int records = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    const std::string file = FileBytes(entry.path());
    SauceInfo info;
    // Files without a record are passed over and not counted.
    if (!ReadSauceBytes(Span(file), info)) continue;
    ++records;
    SCOPED_TRACE(entry.path().string());
    // A record was found, so the file has at least 128 bytes and the subtraction can't wrap. The
    // two sides are equal when no comment block precedes the record.
    EXPECT_LE(info.artEnd, file.size() - 128);
    for (const std::string& line : info.comments) EXPECT_EQ(line.size(), 64u);
  }
  // Keeps the loop from passing with little or nothing checked, as it would if records were no
  // longer recognised.
  EXPECT_GT(records, 200);
}

}  // namespace
