// What a file is: from its record, its first bytes, its extension, its text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packview/formats/art_kind.h"
#include "tests/formats/format_bytes.h"

namespace {

// A table of small files runs through IdentifyArt, and the format and description that come back
// are checked for each. A row gives a name, the first bytes and, where dataType is not negative, a
// record's two type numbers; the loop turns these into the three arguments of the call. Many rows
// make the sources disagree, such as an ANSI record on a name ending in .XB, so the table also
// fixes which source wins: the record, then marks at the start, then the extension, then the bytes
// as text. Both results matter, since Character stands for ANSI and ASCII alike and NotArt for
// pictures, archives and programs.
struct Case {
  const char* what;
  const char* name;
  // Heads with zero bytes inside are built with an explicit length, as a plain literal would end
  // at the first zero.
  std::string head;
  // Zero is a record that names no type, which is not the same as having no record, so absence
  // needs a value below zero.
  int dataType = -1;  // no record
  int fileType = 0;
  ArtFormat format;
  const char* description;
};

TEST(ArtKindTest, EachWayToTell) {
  const std::string ansi = "\x1B[0;1;34mHello\r\n";
  // The last rows weigh zero bytes: three in six bytes without an escape sequence make binary
  // data, while four in fourteen after a colour sequence stay ANSI and two in twelve among letters
  // stay ASCII.
  const std::vector<Case> cases{
      // The record first.
      {"an ANSI record", "PIECE.XB", ansi, 1, 1, ArtFormat::Character, "ANSI"},
      {"a PCBoard record", "PIECE.ANS", "@X0Fhi", 1, 4, ArtFormat::PcBoard, "PCBoard"},
      {"an Avatar record", "PIECE.ANS", "hi", 1, 5, ArtFormat::Avatar, "Avatar"},
      {"a Tundra record", "PIECE.ANS", "hi", 1, 8, ArtFormat::Tundra, "Tundra Draw"},
      {"a RIPscrip record", "PIECE.RIP", "!|1K", 1, 3, ArtFormat::NotArt, "RIPscrip graphics"},
      {"a binary text record", "PIECE.DAT", "A\x07", 5, 80, ArtFormat::BinaryText, "binary text"},
      {"an XBin record", "PIECE.DAT", "", 6, 0, ArtFormat::XBin, "XBin"},
      {"a GIF record", "PIECE.DAT", "", 2, 0, ArtFormat::NotArt, "GIF picture"},
      {"a PNG record", "PIECE.DAT", "", 2, 10, ArtFormat::NotArt, "PNG picture"},
      {"an unknown picture", "PIECE.DAT", "", 2, 99, ArtFormat::NotArt, "picture"},
      {"an ARJ record", "PIECE.DAT", "", 7, 1, ArtFormat::NotArt, "ARJ archive"},
      {"a program's record", "PIECE.DAT", "", 8, 0, ArtFormat::NotArt, "program"},
      {"a sound's record", "PIECE.DAT", "", 4, 0, ArtFormat::NotArt, "sound"},
      // A record of plain ASCII, or none, says nothing.
      {"ASCII on an Artworx file", "PIECE.ADF", "\x01", 1, 0, ArtFormat::Artworx, "Artworx"},
      {"no type on an XBin", "PIECE.DAT", std::string("XBIN\x1A", 5), 0, 0, ArtFormat::XBin,
       "XBin"},
      // Marks at the start.
      {"an XBin header", "PIECE", std::string("XBIN\x1A\x50\x00", 7), -1, 0, ArtFormat::XBin,
       "XBin"},
      {"a Tundra header", "PIECE", "\x18TUNDRA24", -1, 0, ArtFormat::Tundra, "Tundra Draw"},
      {"an iCE Draw header", "PIECE",
       std::string("\x04"
                   "1.4\x00\x00",
                   6),
       -1, 0, ArtFormat::IceDraw, "iCE Draw"},
      {"a PNG", "PIECE.ANS", "\x89PNG\r\n\x1A\n", -1, 0, ArtFormat::NotArt, "PNG picture"},
      {"a GIF", "PIECE", "GIF89a", -1, 0, ArtFormat::NotArt, "GIF picture"},
      {"a JPEG", "PIECE", "\xFF\xD8\xFF\xE0", -1, 0, ArtFormat::NotArt, "JPEG picture"},
      {"a ZIP", "PIECE.ANS", "PK\x03\x04", -1, 0, ArtFormat::NotArt, "ZIP archive"},
      {"a RAR", "PIECE", "Rar!\x1A\x07\x00", -1, 0, ArtFormat::NotArt, "RAR archive"},
      {"an ARJ", "PIECE", "\x60\xEA", -1, 0, ArtFormat::NotArt, "ARJ archive"},
      {"an LHA", "PIECE", "\x20\x10-lh5-", -1, 0, ArtFormat::NotArt, "LHA archive"},
      {"a DOS program", "PIECE", "MZ\x90\x00", -1, 0, ArtFormat::NotArt, "DOS program"},
      // The extension, any case.
      {"a .BIN", "PACK/PIECE.BIN", "A\x07", -1, 0, ArtFormat::BinaryText, "binary text"},
      {"a .bin", "piece.bin", "A\x07", -1, 0, ArtFormat::BinaryText, "binary text"},
      {"an .adf", "piece.adf", "\x01", -1, 0, ArtFormat::Artworx, "Artworx"},
      {"a .PCB", "PIECE.PCB", "hi", -1, 0, ArtFormat::PcBoard, "PCBoard"},
      {"an .AVT", "PIECE.AVT", "hi", -1, 0, ArtFormat::Avatar, "Avatar"},
      {"an .XB without its header", "PIECE.XB", "hi", -1, 0, ArtFormat::XBin, "XBin"},
      {"a .COM", "PIECE.COM", "\xB4\x09", -1, 0, ArtFormat::NotArt, "DOS program"},
      {"a dot in a folder's name", "PACK.BIN/PIECE", ansi, -1, 0, ArtFormat::Character, "ANSI"},
      // The bytes as text.
      {"PCBoard codes", "PIECE.CIA", "hi @X1Fthere", -1, 0, ArtFormat::PcBoard, "PCBoard"},
      {"not a PCBoard code", "PIECE.CIA", "mail@Xeno.net", -1, 0, ArtFormat::Character, "ASCII"},
      {"Avatar commands", "PIECE.LGO", "\x16\x01\x0Fhi", -1, 0, ArtFormat::Avatar, "Avatar"},
      {"ANSI under a group's extension", "PIECE.ICE", ansi, -1, 0, ArtFormat::Character, "ANSI"},
      {"plain text", "FILE_ID.DIZ", "A piece of text\r\n", -1, 0, ArtFormat::Character, "ASCII"},
      {"no extension", "README", "text", -1, 0, ArtFormat::Character, "ASCII"},
      {"an empty file", "EMPTY.ANS", "", -1, 0, ArtFormat::Character, "ASCII"},
      {"binary data", "PIECE.DAT", std::string("\x00\x01\x02\x00\x00\x05", 6), -1, 0,
       ArtFormat::NotArt, "binary data"},
      {"ANSI with zero bytes for blanks", "PIECE.ANS",
       std::string("\x1B[0;41;30m\x00\x00\x00\x00", 14), -1, 0, ArtFormat::Character, "ANSI"},
      {"text with a few zero bytes", "PIECE.ASC", std::string("abc\0def\0ghij", 12), -1, 0,
       ArtFormat::Character, "ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SauceInfo sauce;
    // A row without a record turns its -1 into 255 here, which does no harm because the record is
    // then not passed on.
    sauce.dataType = static_cast<std::uint8_t>(c.dataType);
    sauce.fileType = static_cast<std::uint8_t>(c.fileType);
    // The test is for 0 or more, so the rows with dataType 0 do hand over a record and check that
    // it leaves the decision to the other sources.
    const ArtKind kind = IdentifyArt(c.name, Bytes(c.head), c.dataType >= 0 ? &sauce : nullptr);
    EXPECT_EQ(kind.format, c.format);
    EXPECT_EQ(kind.description, c.description);
  }
}

}  // namespace
