// The information panel beside the viewer's list, for files with and
// without a SAUCE record.

#include <gtest/gtest.h>

#include "packview/picker/file_info.h"
#include "tests/picker/picker_fixture.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

// A record with its text fields filled out to their widths, the author's
// with zeros.
std::string Record(int dataType, int fileType, const std::string& title = "Title",
                   const std::string& date = "19950305") {
  std::string r = SauceRecordBytes({title,
                                    "An Author",
                                    "KoRVaNe",
                                    date,
                                    static_cast<std::uint8_t>(dataType),
                                    static_cast<std::uint8_t>(fileType),
                                    {}},
                                   0);
  // The author's field starts at byte 42, after 5 bytes of ID, 2 of version and 35 of title. Its 9
  // letters stay and the other 11 of its 20 bytes become zeros, so the record keeps its length.
  return r.replace(42 + 9, 11, 11, '\0');
}

class FileInfo : public PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    WriteViewerPickerValues();
    // The title screen's panel: labels and value fields dark grey on
    // light grey, the border in column 65.
    const char* labels[] = {"Type  :", "Title :", "Group :", "Author:", "Date  :", "Size  :"};
    // Each label is 7 characters long, so its colon stands in column 29, and the 35 value cells
    // end in column 64, right before the border.
    for (int i = 0; i < 6; ++i) {
      WriteAt(23, 17 + i, 0x78, labels[i]);
      WriteAt(30, 17 + i, 0x78, std::string(35, ' '));
      WriteAt(65, 17 + i, 0x0F, "\xDD");
    }
  }

  // Shows the panel for a file holding these bytes.
  void Show(const std::string& bytes) {
    // The name is the same each time and the list is read again, so the file is entry 1. The
    // screen is not cleared, which lets a test see what an earlier panel left behind.
    File("ART.KRV", bytes);
    Read("C:\\", "ART.KRV");
    ShowFileInfo(1);
  }

  static std::string TypeRow() { return Cells(17, 29, 64); }
  static std::string Blanks(int n) { return std::string(n, ' '); }
};

TEST_F(FileInfo, EachTypeHasItsTextAndNoEarlierTypeStaysBehind) {
  struct Case {
    int dataType, fileType;
    std::string row;  // columns 29 to 64
  };
  // Each text follows a longer one, or one that starts further left.
  const Case cases[] = {
      {5, 0, "BinaryTxt \\" + Blanks(25)},
      {1, 0, ": ASCii" + Blanks(29)},
      {4, 9, "Sound     \\" + Blanks(25)},
      {1, 1, ": ANSi" + Blanks(30)},
      {1, 2, ": ANSiMation" + Blanks(24)},
      {1, 3, ":RiP" + Blanks(32)},
      {2, 0, "Graphics  \\" + Blanks(25)},
      {1, 4, ": PCBoard" + Blanks(27)},
      {1, 5, ": Avatar" + Blanks(28)},
      {3, 1, "Vector    \\" + Blanks(25)},
      {1, 6, ":" + Blanks(35)},
      {2, 7, "Graphics  \\" + Blanks(25)},
      {0, 1, ":" + Blanks(35)},
      {3, 0, "Vector    \\" + Blanks(25)},
      {6, 1, ":" + Blanks(35)},
  };
  for (const Case& c : cases) {
    Show("art\x1A" + Record(c.dataType, c.fileType));
    EXPECT_EQ(TypeRow(), c.row) << c.dataType << "/" << c.fileType;
    // A text without a leading colon starts in column 29, over the label's own, so the next type
    // that has one must write it again in the label's colours.
    EXPECT_EQ(AttrAt(29, 17), c.row[0] == ':' ? 0x78 : 0x7F) << "the label's own colon comes back";
    EXPECT_EQ(AttrAt(31, 17), 0x7F);
  }
}

TEST_F(FileInfo, TheFieldsStandOneByteACellAndTheDateReadsYearMonthDay) {
  const std::string title = "A Thirty-Five Character Long Title!";
  ASSERT_EQ(title.size(), 35u);
  Show(Record(1, 1, title));
  // Column 30 stays blank, so the title has the 34 cells from 31 to 64, and a 35th byte would land
  // on the border.
  EXPECT_EQ(Cells(18, 30, 65), " " + title.substr(0, 34) + "\xDD") << "the 35th byte is not shown";
  EXPECT_EQ(Cells(19, 31, 51), "KoRVaNe              ");
  EXPECT_EQ(Cells(20, 31, 51), std::string("An Author") + std::string(11, '\0') + " ")
      << "a short field shows its filling bytes";
  EXPECT_EQ(Cells(21, 30, 41), " 1995 03/05 ");
  EXPECT_EQ(AttrAt(31, 21), 0x7F);
  EXPECT_EQ(AttrAt(41, 21), 0x78);
  EXPECT_EQ(Cells(22, 30, 64), Blanks(35)) << "the size row gets nothing";
  EXPECT_EQ(AttrAt(30, 22), 0x78);
}

TEST_F(FileInfo, AFileWithoutARecordBlanksTheValuesHoweverLongTheEarlierOnes) {
  Show(Record(2, 0, std::string(35, 'T')));
  // Three ways to lack a record: too few bytes for one, a record without its first byte, and
  // enough bytes but no ID among them.
  for (const std::string& bytes :
       {std::string("no record here"), Record(1, 1).substr(1), std::string(300, 'x')}) {
    Show(Record(2, 0, std::string(35, 'T')));
    Show(bytes);
    for (int row = 17; row <= 22; ++row) {
      EXPECT_EQ(Cells(row, 30, 64), Blanks(35)) << row;
      // SetUp wrote these cells in 0x78, so 0x7F shows that the blanks were really written, even
      // on the size row, which a record leaves alone.
      EXPECT_EQ(AttrAt(30, row), 0x7F) << row;
      EXPECT_EQ(CharAt(65, row), 0xDD);
    }
    EXPECT_EQ(CharAt(29, 17), ':') << "the colon under an earlier type comes back too";
  }
}

TEST_F(FileInfo, ADirectoryEntryBlanksTheValues) {
  Show(Record(1, 1));
  Directory("SUB");
  // The viewer's values leave directories out twice, by this switch and by a mask of 0x21 without
  // the directory bit 0x10, so both are changed.
  PickerConfig.ListDirectories = true;
  PickerConfig.AttributeMask = 0x31;
  Read("C:\\", "*.*");
  ASSERT_EQ(Listed(), "SUB ART.KRV");
  ShowFileInfo(1);
  EXPECT_EQ(Cells(18, 30, 64), Blanks(35));
  ShowFileInfo(2);
  EXPECT_EQ(Cells(18, 31, 35), "Title") << "the path is the listed directory and the name";
}

}  // namespace
