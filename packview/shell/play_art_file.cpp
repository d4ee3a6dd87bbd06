// Art playback: every byte between the six-byte header and the 129-byte
// trailer (end-of-file marker and SAUCE record) goes to the emulator; the
// trailer itself is never examined (docs/quirks.md).

#include <algorithm>
#include <array>

#include "packview/ansi/ansi.h"
#include "packview/shell/play_art_file.h"
#include "platform/dos_services.h"
#include "platform/modem_line.h"
#include "platform/text_console.h"

namespace {

constexpr std::uint32_t FirstArtByte = 6;
constexpr std::uint32_t TrailerSize = 129;
constexpr int ScreenRows = 25;

// The report's location names the call that failed.
constexpr CodeLocation OpenSite{0x1F3A, 0x0042};
constexpr CodeLocation SeekSite{0x1F3A, 0x0067};
constexpr CodeLocation SizeSite{0x1F3A, 0x0081};
constexpr CodeLocation ReadSite{0x1F3A, 0x00A6};

// The art bytes from `first` on, as the modem line brings them: each frame
// the emulator takes what came in during it (docs/quirks.md).
void PlayAsTheLineBrings(const std::uint8_t* bytes, std::uint32_t count, std::uint64_t first) {
  for (std::uint32_t i = 0; i < count;) {
    const std::uint64_t in = AwaitLine(first + count) - first;
    for (; i < in; ++i) AnsiPutByte(bytes[i]);
  }
}

}  // namespace

void PlayArtFile(CountedString<255> path) {
  for (int i = 0; i < ScreenRows; ++i) NewLine();

  // Read-only: nothing is written, so a read-only art file plays too
  // (docs/quirks.md).
  DosHandle file;
  CheckDos(DosOpen(path.View(), DosAccess::Read, file), OpenSite);
  std::uint32_t position;
  CheckDos(DosSeek(file, FirstArtByte, DosSeekFrom::Start, position), SeekSite);

  std::array<std::uint8_t, 64 * 1024> block;
  OpenLine();
  for (;;) {
    // The size is taken again before every block, so the range follows a
    // file that changes while it plays; the end is never passed, and a file
    // of 135 bytes or fewer plays nothing (docs/quirks.md).
    std::uint32_t size;
    CheckDos(DosFileSize(file, size), SizeSite);
    if (size < TrailerSize || position >= size - TrailerSize) break;
    const std::uint32_t count = std::min<std::uint32_t>(block.size(), size - TrailerSize - position);
    std::uint32_t got;
    CheckDos(DosRead(file, block.data(), count, got), ReadSite);
    // Nothing where the size promised bytes: the file is unreadable there.
    if (got == 0) RunError(DosReadFault, ReadSite);
    if (LineBaud() == 0) {
      for (std::uint32_t i = 0; i < got; ++i) AnsiPutByte(block[i]);
    } else {
      PlayAsTheLineBrings(block.data(), got, position - FirstArtByte);
    }
    position += got;
  }
  // Opened for reading only: closing cannot lose anything.
  DosClose(file);
}
