// Art mode around each file: iCE colours chosen by the file's SAUCE record
// or for the whole run, the run's choice back after the file, and the
// width its record gives.

#include <gtest/gtest.h>

#include <string>

#include "packview/ansi/ansi_surface.h"
#include "packview/shell/art_play.h"
#include "platform/pc/display_hardware.h"
#include "tests/support/temp_drive.h"
#include "tests/support/virtual_pc_fixture.h"
#include "tools/krv_pack/krv_pack.h"

namespace {

// StartArtPlay puts the emulator on the canvas: the tests after these
// find it on the DOS screen again.
class ArtPlayTest : public VirtualPcTest {
 protected:
  void TearDown() override { AnsiUseSurface(AnsiSurfaceKind::DosScreen); }
  TempDrive drive_;
};

// A file with a record of this data type and flags byte.
std::string WithRecord(std::uint8_t dataType, std::uint8_t flags) {
  std::string record =
      SauceRecordBytes({"Piece", "Nightjar", "Korvane", "19960412", dataType, 1, {}}, 3);
  record[105] = static_cast<char>(flags);
  return "art\x1a" + record;
}

TEST_F(ArtPlayTest, IceColoursComeFromTheRecordOrTheRun) {
  struct Case {
    const char* what;
    std::string bytes;
    bool runIce;
    bool ice;
  };
  const Case cases[] = {
      {"character art with the flag", WithRecord(1, 0x01), false, true},
      {"binary text with the flag", WithRecord(5, 0x01), false, true},
      {"the flag among others", WithRecord(1, 0x13), false, true},
      {"character art without it", WithRecord(1, 0x12), false, false},
      {"a bitmap's flags mean something else", WithRecord(2, 0x01), false, false},
      {"no record", "art", false, false},
      {"no record, iCE for the run", "art", true, true},
      {"the flag off, iCE for the run", WithRecord(1, 0x00), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetIceColours(c.runIce);
    CountedString<80> mask;
    StartArtPlay(mask);
    drive_.Write("PIECE.ANS", c.bytes);
    BeforeArtFile("C:\\PIECE.ANS");
    EXPECT_EQ(IceColours(), c.ice);
    SetIceColours(!c.runIce);  // as ESC[?33h or ESC[?33l may leave it
    AfterArtFile("C:\\PIECE.ANS", mask);
    EXPECT_EQ(IceColours(), c.runIce);
  }
}

// Character art is as wide as its TInfo1, 0 and widths past the canvas's
// bound meaning 80; other data types and files without a record are 80.
TEST_F(ArtPlayTest, TheWidthComesFromTheRecordOfCharacterArt) {
  const auto withWidth = [](std::uint8_t dataType, std::uint16_t width) {
    return "art\x1a" +
           SauceRecordBytes(
               {"Piece", "Nightjar", "Korvane", "19960412", dataType, 1, {width, 25, 0, 0}}, 3);
  };
  const struct {
    const char* what;
    std::string bytes;
    int width;
  } cases[] = {
      {"160 columns", withWidth(1, 160), 160},
      {"one column", withWidth(1, 1), 1},
      {"the most", withWidth(1, 1000), 1000},
      {"0 means 80", withWidth(1, 0), 80},
      {"too wide", withWidth(1, 1001), 80},
      {"binary text's width is its own", withWidth(5, 160), 80},
      {"no record", "art", 80},
  };
  CountedString<80> mask;
  StartArtPlay(mask);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    drive_.Write("PIECE.ANS", c.bytes);
    BeforeArtFile("C:\\PIECE.ANS");
    EXPECT_EQ(ArtFileWidth(), c.width);
  }
}

}  // namespace
