// Art playback: the bytes of the file's art go to the emulator. A pack's
// file is played between its six-byte header and its 129-byte trailer (end-
// of-file marker and SAUCE record), the trailer never examined; in art mode
// other files are played up to their end-of-file mark or SAUCE trailer
// (docs/quirks.md).

#include <algorithm>
#include <array>

#include "packview/ansi/ansi.h"
#include "packview/canvas/canvas.h"
#include "packview/canvas/canvas_view.h"
#include "packview/shell/art_extent.h"
#include "packview/shell/art_file_kind.h"
#include "packview/shell/art_mode.h"
#include "packview/shell/art_picture_play.h"
#include "packview/shell/art_play.h"
#include "packview/shell/play_art_file.h"
#include "packview/shell/playback_keys.h"
#include "platform/dos/dos_services.h"
#include "platform/pc/display_hardware.h"
#include "platform/pc/modem_line.h"
#include "platform/pc/text_console.h"
#include "platform/pc/virtual_pc.h"

namespace {

constexpr std::uint8_t EndOfFileMark = 26;
constexpr std::uint32_t BlockSize = 64 * 1024;
// In art mode the view follows the canvas's cursor and is shown at least
// this often, as the console shows its own output.
constexpr std::uint32_t ShownBytes = 4096;

// The report's location names the call that failed.
constexpr CodeLocation OpenSite{0x1F3A, 0x0042};
constexpr CodeLocation SeekSite{0x1F3A, 0x0067};
constexpr CodeLocation SizeSite{0x1F3A, 0x0081};
constexpr CodeLocation ReadSite{0x1F3A, 0x00A6};

// The view, with the console's cursor where the canvas's shows.
void ShowCanvas() {
  CanvasViewFollowCursor();
  DrawCanvasView();
  const CanvasView view = CurrentCanvasView();
  MoveCursor(CanvasColumn() - view.left + 1, static_cast<int>(CanvasCursorRow() - view.top) + 1);
  ConsoleOutputPoint();
}

// The bytes to the emulator: in art mode onto the piece's canvas, the
// view following the cursor.
void Play(const std::uint8_t* bytes, std::uint32_t count) {
  if (!ArtMode()) return AnsiPutBytes(bytes, count);
  while (count > 0) {
    const std::uint32_t n = std::min(count, ShownBytes);
    AnsiPutBytes(bytes, n);
    bytes += n;
    count -= n;
    ShowCanvas();
  }
}

// The art bytes from `first` on, as the modem line brings them: each frame
// the emulator takes what came in during it (docs/quirks.md). In art mode
// the keys typed meanwhile control the line after each frame, and once
// there is no line the rest comes at once.
void PlayAsTheLineBrings(const std::uint8_t* bytes, std::uint32_t count, std::uint64_t first) {
  for (std::uint32_t i = 0; i < count;) {
    if (LineBaud() == 0) return Play(bytes + i, count - i);
    const auto in = static_cast<std::uint32_t>(AwaitLine(first + count) - first);
    if (in > i) {
      Play(bytes + i, in - i);
      i = in;
    }
    if (ArtMode()) TakePlaybackKeys();
  }
}

// The block with each line feed after a carriage return, into `out`.
std::uint32_t WithCarriageReturns(const std::uint8_t* bytes, std::uint32_t count,
                                  std::uint8_t* out) {
  std::uint32_t n = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (bytes[i] == '\n') out[n++] = '\r';
    out[n++] = bytes[i];
  }
  return n;
}

}  // namespace

void PlayArtFile(CountedString<255> path) {
  // In art mode the piece is drawn on a canvas of its own, which the screen
  // shows from its first row; a file that is not art is one line saying
  // what it is (docs/quirks.md).
  if (ArtMode()) {
    StartCanvas(ArtFileWidth());
    const ArtKind kind = ArtFileKind(path);
    // Other formats than ANSI and ASCII are read whole into a picture,
    // which may bring a font of its own.
    const bool picture = kind.format != ArtFormat::NotArt && kind.format != ArtFormat::Character;
    if (picture) PlayArtPicture(path, kind);
    // The text mode has the rows the piece's font gives, or those of the
    // host's screen where it has its own (docs/quirks.md).
    SetTextRows(RowsShown());
    StartCanvasView(Pc.textRows);
    if (kind.format == ArtFormat::NotArt) AnsiEmitText(NotPlayedLine(kind));
    ShowCanvas();
    if (kind.format != ArtFormat::Character) return;
  } else {
    for (int i = 0; i < TextRows; ++i) NewLine();
  }

  // Read-only: nothing is written, so a read-only art file plays too
  // (docs/quirks.md).
  DosHandle file;
  CheckDos(DosOpen(path.View(), DosAccess::Read, file), OpenSite);
  std::uint32_t size;
  ArtExtent extent = PackFraming();
  if (ArtMode()) {
    CheckDos(DosFileSize(file, size), SizeSite);
    extent = ArtModeExtent(path, size);
  }
  std::uint32_t position;
  CheckDos(DosSeek(file, static_cast<std::int32_t>(extent.first), DosSeekFrom::Start, position),
           SeekSite);

  std::array<std::uint8_t, BlockSize> block;
  // Art from elsewhere whose lines end in a line feed alone, decided on its
  // first block, is played with carriage returns added (docs/quirks.md).
  static std::array<std::uint8_t, 2 * BlockSize> withReturns;
  bool lineFeedsAlone = false;
  std::uint64_t sent = 0;  // bytes handed to the line so far
  OpenLine();
  for (bool firstBlock = true;; firstBlock = false) {
    // The size is taken again before every block, so the range follows a
    // file that changes while it plays; the end is never passed, and a pack
    // file of 135 bytes or fewer plays nothing (docs/quirks.md).
    CheckDos(DosFileSize(file, size), SizeSite);
    const std::uint32_t last =
        std::min(extent.end, size < extent.trailer ? 0 : size - extent.trailer);
    if (position >= last) break;
    const std::uint32_t count = std::min<std::uint32_t>(block.size(), last - position);
    std::uint32_t got;
    CheckDos(DosRead(file, block.data(), count, got), ReadSite);
    // Nothing where the size promised bytes: the file is unreadable there.
    if (got == 0) RunError(DosReadFault, ReadSite);
    const std::uint8_t* mark = extent.endsAtMark
                                   ? std::find(block.data(), block.data() + got, EndOfFileMark)
                                   : block.data() + got;
    std::uint32_t played = static_cast<std::uint32_t>(mark - block.data());
    if (firstBlock && extent.endsAtMark)
      lineFeedsAlone = EndsLinesWithLineFeedsAlone(block.data(), played);
    const std::uint8_t* bytes = block.data();
    if (lineFeedsAlone) {
      played = WithCarriageReturns(block.data(), played, withReturns.data());
      bytes = withReturns.data();
    }
    if (LineBaud() == 0) {
      Play(bytes, played);
    } else {
      PlayAsTheLineBrings(bytes, played, sent);
    }
    sent += played;
    position += got;
    if (mark < block.data() + got) break;
  }
  // Opened for reading only: closing cannot lose anything.
  DosClose(file);
}
