// What art mode plays of a file: the pack's framing for .KRV files, and
// for other art everything before its end-of-file mark or SAUCE trailer.

#include <gtest/gtest.h>

#include <string>

#include "packview/ansi/ansi.h"
#include "packview/ansi/ansi_surface.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/play_art_file.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

const SauceFields Fields{"Piece", "Nightjar", "Korvane", "19960412", 1, 1, {80, 25, 0, 0}};

// A record for `size` bytes before it, counting `lines` comment lines.
std::string Record(std::uint32_t size, std::uint8_t lines = 0) {
  std::string record = SauceRecordBytes(Fields, size);
  record[104] = static_cast<char>(lines);
  return record;
}

std::string Comments(int lines) { return "COMNT" + std::string(64 * lines, 'c'); }

class ArtModeExtentTest : public VirtualPcTest {
 protected:
  void SetUp() override {
    VirtualPcTest::SetUp();
    StartArtMode(true);
    AnsiUseSurface(AnsiSurfaceKind::Canvas);
  }
  void TearDown() override {
    StartArtMode(false);
    AnsiUseSurface(AnsiSurfaceKind::DosScreen);
  }

  // What shows after playing `bytes` under `name`: the text runs on from
  // column 1 of the canvas's first row, 80 to a row.
  std::string Played(const std::string& name, const std::string& bytes) {
    Start("");
    AnsiReset();
    drive_.Write(name, bytes);
    PlayArtFile(CountedString<255>(name));
    std::string text;
    for (int row = 1; row <= 25; ++row) text += (RowText(row) + std::string(80, ' ')).substr(0, 80);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
  }

  TempDrive drive_;
};

TEST_F(ArtModeExtentTest, ArtEndsAtItsMarkItsTrailerOrTheFile) {
  const std::string art = "HEADER art of the piece";
  struct Case {
    const char* what;
    std::string bytes;
    std::string shown;
  };
  const Case cases[] = {
      {"no trailer", art, art},
      {"an empty file", "", ""},
      {"a mark and a record", art + "\x1a" + Record(art.size()), art},
      {"a mark and bytes after it", art + "\x1a" + "after", art},
      {"a mark as the first byte", "\x1a" + art, ""},
      {"a record without a mark", art + Record(art.size()), art},
      {"a record alone", Record(0), ""},
      {"a comment block without a mark", art + Comments(2) + Record(art.size(), 2), art},
      {"a comment block with a mark", art + "\x1a" + Comments(1) + Record(art.size(), 1), art},
      {"lines counted but no COMNT", art + std::string(64, 'c') + Record(art.size(), 1),
       art + std::string(64, 'c')},
      {"more lines counted than the file holds", "ab" + Record(2, 200), "ab"},
      {"a record's ID alone, too short to be one", art + "SAUCE", art + "SAUCE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Played("PIECE.ANS", c.bytes), c.shown);
  }
}

// Whatever their case, .KRV files are the pack's: six bytes and 129 off.
TEST_F(ArtModeExtentTest, PackFilesKeepTheirFraming) {
  const std::string file = KrvFileBytes({Fields, "art\x1a with a mark inside"});
  for (const char* name : {"PIECE.KRV", "piece.krv", "Piece.Krv"}) {
    SCOPED_TRACE(name);
    // The mark is played: on the canvas byte 26 draws nothing.
    EXPECT_EQ(Played(name, file), "art with a mark inside");
  }
}

// Past the first block of 64 KiB the mark still ends the art.
TEST_F(ArtModeExtentTest, AMarkFarIntoALargeFileEndsIt) {
  std::string art;
  for (int i = 0; i < 70000; ++i) art.push_back(static_cast<char>('a' + i % 26));
  const std::string shown = art.substr(art.size() - art.size() % 80 - 24 * 80);
  EXPECT_EQ(Played("BIG.ANS", art + "\x1a" + "after the mark" + Record(art.size())), shown);
}

}  // namespace
