// ReadSauce on real files: every way to false, and how much of the comment
// block each Comments value brings in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "packview/sauce/sauce.h"
#include "tests/support/temp_drive.h"

namespace {

// 25 letters and spaces and 10 of padding make the 35 bytes of the title field.
const std::string Title = std::string("The Long Night Of Korvane") + std::string(10, ' ');

// A record in the standard layout, every field filled so that a misplaced
// read shows.
std::string Record(int comments, const std::string& id = "SAUCE",
                   const std::string& version = "00") {
  std::string r = id + version;
  r += Title;
  r += "m0rrow              ";                              // Author, 20
  r += "KoRVaNe             ";                              // Group, 20
  r += "19960321";                                          // Date
  // The length is given because the value contains zero bytes, at which a plain literal would end.
  r += std::string("\x34\x12\x00\x00", 4);                  // FileSize
  r += '\x01';                                              // DataType
  r += '\x01';                                              // FileType
  r += std::string("\x50\x00\x19\x00\x00\x00\x00\x00", 8);  // TInfo1-4
  r += static_cast<char>(comments);
  r += '\x01';            // Flags
  // The fields above come to 106 bytes, so 22 bytes of filler follow. They are not zero, so a
  // record copied only in part differs from one that is complete.
  r.resize(128, '\xF0');  // Filler
  return r;
}

// Lines of 64 bytes, each of its own character: 'a' for the first.
std::string Lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += std::string(64, static_cast<char>('a' + i));
  return lines;
}

// The text repeats every 90 bytes, which is no divisor of 128. A slice taken at a slightly wrong
// offset therefore has different contents.
std::string Art(std::size_t size) {
  std::string art;
  for (std::size_t i = 0; i < size; ++i) art += static_cast<char>('!' + i % 90);
  return art;
}

// Art, end-of-file marker, comment block and record, as an editor saves it.
std::string ArtWithTrailer(int comments) {
  return Art(300) + "\x1A" + (comments ? "COMNT" + Lines(comments) : "") + Record(comments);
}

std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// The bytes must not be longer than size, or the subtraction wraps round to a huge count. The
// longest block in the cases is exactly 645 bytes.
std::string Padded(const std::string& bytes, std::size_t size) {
  return bytes + Zeros(size - bytes.size());
}

std::string Bytes(const auto& buffer) { return std::string(buffer.begin(), buffer.end()); }

enum class Entry { None, File, Directory };

struct SauceCase {
  const char* what;
  Entry entry;
  std::string contents;  // of the file C:\PACK\ART.KRV
  const char* name;      // passed to ReadSauce
  bool found;
  std::string record;  // SauceRecord afterwards
  std::string block;   // the start of SauceCommentBlock afterwards; zeros follow
};

// A file that cannot be opened or has fewer than 128 bytes leaves the record zeroed; otherwise its
// last 128 bytes are there, even when they are no record and the result is false. The comment
// block starts 5 + 64 * lines + 128 bytes before the end and is cut at 645. Nine lines take 581,
// so 64 bytes of the record follow. If the file is too short for the claimed lines, the block
// stays zero but the result is still true.
std::vector<SauceCase> Cases() {
  // The last 128 of the 400 bytes, which start at 272.
  const std::string last = Art(400).substr(272);
  return {
      {"an empty name", Entry::File, ArtWithTrailer(0), "", false, Zeros(128), ""},
      {"a missing file", Entry::None, "", "C:\\PACK\\ART.KRV", false, Zeros(128), ""},
      {"a directory", Entry::Directory, "", "C:\\PACK\\ART.KRV", false, Zeros(128), ""},
      {"an empty file", Entry::File, "", "C:\\PACK\\ART.KRV", false, Zeros(128), ""},
      {"127 bytes", Entry::File, Record(0).substr(0, 127), "C:\\PACK\\ART.KRV", false, Zeros(128),
       ""},
      {"exactly a record", Entry::File, Record(0), "C:\\PACK\\ART.KRV", true, Record(0), ""},
      {"a relative name", Entry::File, Record(0), "PACK\\ART.KRV", true, Record(0), ""},
      {"version 99", Entry::File, Art(50) + Record(0, "SAUCE", "99"), "C:\\PACK\\ART.KRV", true,
       Record(0, "SAUCE", "99"), ""},
      {"no record", Entry::File, Art(400), "C:\\PACK\\ART.KRV", false, last, ""},
      {"a lower-case identifier", Entry::File, Art(50) + Record(0, "sauce"), "C:\\PACK\\ART.KRV",
       false, Record(0, "sauce"), ""},
      {"a record too early", Entry::File, Record(0) + "\x1A", "C:\\PACK\\ART.KRV", false,
       Record(0).substr(1) + "\x1A", ""},
      {"no comments", Entry::File, ArtWithTrailer(0), "C:\\PACK\\ART.KRV", true, Record(0), ""},
      {"1 comment line", Entry::File, ArtWithTrailer(1), "C:\\PACK\\ART.KRV", true, Record(1),
       "COMNT" + Lines(1) + Record(1)},
      {"1 line filling the file", Entry::File, "COMNT" + Lines(1) + Record(1), "C:\\PACK\\ART.KRV",
       true, Record(1), "COMNT" + Lines(1) + Record(1)},
      {"8 comment lines", Entry::File, ArtWithTrailer(8), "C:\\PACK\\ART.KRV", true, Record(8),
       "COMNT" + Lines(8) + Record(8)},
      {"9 comment lines", Entry::File, ArtWithTrailer(9), "C:\\PACK\\ART.KRV", true, Record(9),
       "COMNT" + Lines(9) + Record(9).substr(0, 64)},
      {"10 comment lines", Entry::File, ArtWithTrailer(10), "C:\\PACK\\ART.KRV", true, Record(10),
       "COMNT" + Lines(10)},
      {"12 comment lines", Entry::File, ArtWithTrailer(12), "C:\\PACK\\ART.KRV", true, Record(12),
       "COMNT" + Lines(10)},
      // 3 lines and the record span the last 325 bytes of the 498.
      {"more lines claimed than stored", Entry::File,
       Art(300) + "\x1A" + "COMNT" + Lines(1) + Record(3), "C:\\PACK\\ART.KRV", true, Record(3),
       Art(300).substr(173) + "\x1A" + "COMNT" + Lines(1) + Record(3)},
      {"a line too many for the file", Entry::File, "COMNT" + Lines(1) + Record(2),
       "C:\\PACK\\ART.KRV", true, Record(2), ""},
      {"255 lines in a small file", Entry::File, Art(300) + "\x1A" + Record(255),
       "C:\\PACK\\ART.KRV", true, Record(255), ""},
  };
}

class ReadSauceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(drive_.Path() + "/PACK");
    // Ten lines make a block of 5 + 640 = 645 bytes, so reading this file fills both buffers to
    // the end. Whatever a later call fails to clear then shows.
    drive_.Write("FULL.KRV", ArtWithTrailer(10));
    StartSauce();
  }

  // Whatever the previous case left under the name goes first, whether file or directory. With
  // Entry::None nothing takes its place.
  void Make(const SauceCase& c) {
    std::filesystem::remove_all(drive_.Path() + "/PACK/ART.KRV");
    if (c.entry == Entry::File) drive_.Write("PACK/ART.KRV", c.contents);
    if (c.entry == Entry::Directory)
      std::filesystem::create_directory(drive_.Path() + "/PACK/ART.KRV");
  }

  TempDrive drive_;
};

TEST_F(ReadSauceTest, StartUpZeroesBothBuffers) {
  // Fills the buffers, since checking for zeros in buffers that were never used would prove
  // nothing.
  ASSERT_TRUE(ReadSauce("FULL.KRV"));
  StartSauce();
  EXPECT_EQ(Bytes(SauceRecord), Zeros(128));
  EXPECT_EQ(Bytes(SauceCommentBlock), Zeros(645));
}

TEST_F(ReadSauceTest, ResultAndBuffersForEachKindOfFile) {
  for (const SauceCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    Make(c);
    // Each call starts on buffers full from the call before; more calls than
    // there are handles, so a path that left its file open would run out.
    for (int call = 0; call < 20; ++call) {
      // Between two calls of the case under test, this refills the buffers and also shows that a
      // failed call does not spoil the next one.
      ASSERT_TRUE(ReadSauce("FULL.KRV"));
      ASSERT_EQ(ReadSauce(c.name), c.found) << "call " << call;
    }
    EXPECT_EQ(Bytes(SauceRecord), c.record);
    // The whole buffer is compared, so bytes left over from FULL.KRV behind a shorter block are
    // caught.
    EXPECT_EQ(Bytes(SauceCommentBlock), Padded(c.block, 645));
  }
}

// Every text field comes back at its full width with its padding spaces. The comment count is the
// raw byte 2 and not the digit.
TEST_F(ReadSauceTest, FieldsAreReadInPlace) {
  drive_.Write("PACK/ART.KRV", ArtWithTrailer(2));
  ASSERT_TRUE(ReadSauce("C:\\PACK\\ART.KRV"));
  EXPECT_EQ(SauceFieldBytes(SauceId), "SAUCE");
  EXPECT_EQ(SauceFieldBytes(SauceVersion), "00");
  EXPECT_EQ(SauceFieldBytes(SauceTitle), Title);
  EXPECT_EQ(SauceFieldBytes(SauceAuthor), "m0rrow              ");
  EXPECT_EQ(SauceFieldBytes(SauceGroup), "KoRVaNe             ");
  EXPECT_EQ(SauceFieldBytes(SauceDate), "19960321");
  EXPECT_EQ(SauceFieldBytes(SauceDataType), "\x01");
  EXPECT_EQ(SauceFieldBytes(SauceFileType), "\x01");
  EXPECT_EQ(SauceFieldBytes(SauceComments), "\x02");
}

}  // namespace
