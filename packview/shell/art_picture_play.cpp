#include "packview/shell/art_picture_play.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "packview/canvas/canvas.h"
#include "packview/formats/piece_font.h"
#include "packview/formats/read_art.h"
#include "packview/sauce/sauce_info.h"
#include "platform/dos/dos_services.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/virtual_pc.h"

// The pictures fit the canvas: the readers' bounds are its own.
static_assert(MaxArtColumns == CanvasMostColumns && MaxArtRows == CanvasMostRows);

namespace {

constexpr std::uint8_t LineAttribute = 0x07;
constexpr int StandardWidth = 80;

// The report's location names the call that failed.
constexpr CodeLocation OpenSite{0x1F3B, 0x0011};
constexpr CodeLocation SizeSite{0x1F3B, 0x0025};
constexpr CodeLocation ReadSite{0x1F3B, 0x0039};

// The colours the DAC showed before a piece loaded its own, while it shows.
std::array<PaletteEntry, 16> SavedColours;
bool PaletteLoaded = false;

// The picture of the file's `size` bytes, read whole; the bytes go once
// it is made, before the canvas takes its cells.
ArtPicture ReadPicture(DosHandle file, std::uint32_t size, const ArtKind& kind) {
  std::vector<std::uint8_t> bytes(size);
  for (std::uint32_t at = 0; at < size;) {
    std::uint32_t got;
    CheckDos(DosRead(file, bytes.data() + at, size - at, got), ReadSite);
    if (got == 0) RunError(DosReadFault, ReadSite);
    at += got;
  }
  SauceInfo sauce;
  const bool found = ReadSauceBytes(bytes, sauce);
  ArtPicture picture;
  ReadArt(kind.format, bytes, found ? &sauce : nullptr, picture);
  return picture;
}

// A line of text on the canvas, in a row of its own below what is there.
void PutLine(const std::string& text) {
  const std::size_t row = CanvasRows() == 1 && CanvasUsedRows() == 0 ? 0 : CanvasRows();
  CanvasMoveCursor(0, row);
  CanvasPutGlyphs(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), LineAttribute);
}

// Each of the text colours through the attribute controller's registers,
// as a program of the time loaded a palette (docs/quirks.md).
void LoadPalette(const ArtPalette& palette) {
  for (int colour = 0; colour < 16; ++colour) {
    const std::uint8_t index = DacIndexOfColour(colour);
    SavedColours[colour] = ReadPaletteEntry(index);
    WritePaletteEntry(index, palette[colour].red, palette[colour].green, palette[colour].blue);
  }
  PaletteLoaded = true;
}

// The picture on a canvas `width` columns wide, at least its own: the
// columns past its own blank.
void Draw(const ArtPicture& picture, int width) {
  if (picture.height == 0) return StartCanvas(width);
  const std::size_t cells = static_cast<std::size_t>(width) * picture.height;
  std::vector<std::uint8_t> chars(cells, ' '), attributes(cells, LineAttribute);
  for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row)
    for (std::size_t column = 0; column < static_cast<std::size_t>(picture.width); ++column) {
      const std::uint8_t* cell = &picture.cells[2 * (row * picture.width + column)];
      chars[row * width + column] = cell[0];
      attributes[row * width + column] = cell[1];
    }
  CanvasFill(chars.data(), attributes.data(), width, static_cast<std::size_t>(picture.height));
}

}  // namespace

void PlayArtPicture(const CountedString<255>& path, const ArtKind& kind) {
  DosHandle file;
  CheckDos(DosOpen(path.View(), DosAccess::Read, file), OpenSite);
  std::uint32_t size;
  CheckDos(DosFileSize(file, size), SizeSite);
  if (size > MostPictureBytes) {
    DosClose(file);
    StartCanvas(StandardWidth);
    return PutLine("Not played: more than " + std::to_string(MostPictureBytes) +
                   " bytes, the most a piece may.");
  }
  const ArtPicture picture = ReadPicture(file, size, kind);
  DosClose(file);
  // A damaged piece says where it stopped, on a row of its own that the
  // canvas is made wide enough for (docs/quirks.md).
  const std::string stopped =
      picture.stopped.empty() ? "" : "Not played whole: " + picture.stopped + ".";
  const int ownWidth = picture.width > 0 ? picture.width : StandardWidth;
  Draw(picture, std::min(std::max(ownWidth, static_cast<int>(stopped.size())), CanvasMostColumns));
  if (picture.palette) LoadPalette(*picture.palette);
  if (picture.iceColours) SetIceColours(true);
  // Over the record's font; AfterArtFile's standard look puts it back.
  if (picture.font) UsePieceFont(*picture.font);
  if (!stopped.empty()) PutLine(stopped);
}

void PutBackArtPalette() {
  if (!PaletteLoaded) return;
  for (int colour = 0; colour < 16; ++colour) {
    const PaletteEntry& entry = SavedColours[colour];
    WritePaletteEntry(DacIndexOfColour(colour), entry.red, entry.green, entry.blue);
  }
  PaletteLoaded = false;
}
